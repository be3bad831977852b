// SPDX-License-Identifier: MIT
// RW5 files of field collectors: one record a line, fields separated by
// commas, each field a two-letter tag and its value; "--" starts a note that
// runs to the end of the line (a record "--..." is a note alone).
//
//   JB  job: NM name, DT date, TM time
//   MO  units: UN0 feet, UN1 metres, UN2 US survey feet; AU0 DDD.MMSS, AU1 gon
//       (a note "--MO,..." gives the units while the file has no MO record);
//       any other value of UN or AU refuses the file, naming its line
//   OC  set-up: OP the station; N, E (EL) its coordinates, a known point of
//       the book named after the station
//   BK  the set-up's backsight: OP the station, BP the back point, BC the
//       circle reading on it, BS its azimuth. It becomes the set-up's first
//       observation: point BP, horizontal reading BC, no distance or zenith
//       angle, the azimuth in its note (in gon)
//   LS  HI instrument height, HR target height
//   SS TR BD BR FD FR  observations: FP the point, AR horizontal reading, ZE
//       zenith angle, SD slope distance; the note is the point's code
//   SP  a point of coordinates (PN, N, E, EL): a known point of the book
//
// A station is added with its first observation (its backsight first), at
// the instrument height then in force, or at the next set-up, job or the end
// of the file when it has a backsight and nothing else; a new height under
// the same set-up after observations opens a new station of the same name.
// Any other record is reported as skipped.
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
    // False, with the reason kept, for a unit value that is not known.
    bool Unita();
    void Stazione();
    void Riferimento();
    // Adds the set-up's station (and its backsight) when still pending.
    void AggiungeStaSospesa();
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
    // The backsight of the pending set-up (BK), added with its station.
    bool m_bRif = false;
    std::string m_NomeRif, m_CodiceRif, m_NotaRif;
    double m_HzRif = 0.0;
    std::string m_Rifiuto;      // why the file is refused (a unit not known)
    double m_AltStr = 0.0;      // in metres
    double m_AltPri = 0.0;
};
