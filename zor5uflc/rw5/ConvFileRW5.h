// RW5 files of field collectors: one record a line, fields separated by
// commas, each field a two-letter tag and its value; "--" starts a note that
// runs to the end of the line (a record "--..." is a note alone).
//
//   JB  job: NM name, DT date, TM time
//   MO  units: UN0 feet, UN1 metres, UN2 US survey feet; AU0 DDD.MMSS, AU1 gon
//       (a note "--MO,..." gives the units while the file has no MO record)
//   OC  set-up: OP the station (N, E, EL its coordinates)
//   BK  the set-up's backsight (OP, BP, BS, BC): part of the set-up, no point
//   LS  HI instrument height, HR target height
//   SS TR BD BR FD FR  observations: FP the point, AR horizontal reading, ZE
//       zenith angle, SD slope distance; the note is the point's code
//   SP  a point of coordinates (PN, N, E, EL): a known point of the book
//
// A station is added with its first observation, at the instrument height
// then in force; a new height under the same set-up after observations opens
// a new station of the same name. Any other record is reported as skipped.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileRW5 : public CConvGen {
public:
    CConvFileRW5(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    void ConvertiRiga();
    // The value of the field `tag` of the record (trimmed); `trovato` false
    // when the record has no such field.
    std::string_view Campo(std::string_view tag, bool* trovato = nullptr) const;
    void Unita();
    void Stazione();
    void Altezze();
    void Osservazione();
    void Coordinate();
    double Angolo(std::string_view testo) const;
    double Lunghezza(std::string_view testo) const;

    CLettoreRighe m_File;
    std::string_view m_Campi;   // the record's fields after its code, before the note
    std::string_view m_Nota;    // the note, without "--", trimmed
    std::string m_Nome, m_Codice;
    std::string m_NomeSta, m_IdenSta;
    double m_Metri = 0.3048;    // metres per unit of length
    bool m_bGon = false;
    bool m_bMO = false;         // a MO record was read
    bool m_bStaSospesa = false; // a set-up whose station is not yet added
    bool m_bStaConPunti = false;
    double m_AltStr = 0.0;      // in metres
    double m_AltPri = 0.0;
};
