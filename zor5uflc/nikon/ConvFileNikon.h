// SPDX-License-Identifier: MIT
// Nikon RAW files (V2.00): one record a line, fields separated by commas.
//
//   CO  comment; "Dist Units:" (Metres, Feet, US Feet), "Angle Units:" (Gons,
//       DDDMMSS, Degrees), "Zero VA:" (Zenith, Horizon), "Coord Order:" (NEZ,
//       ENZ) give the units of what follows; "NAME <JOB> Created date" a job
//   ST  station: name, code, backsight, backsight code, instrument height, ...
//   SS F1 F2  observation: name, target height, slope distance, horizontal
//       reading, vertical angle, time, code
//   SO  stake-out observation: name, design point, then as SS
//   MP UP  point of coordinates (name, code, two coordinates in the order
//       stated, height, code): a known point of the book
//
// A record starting with "*" was replaced in the field and is not imported;
// an observation without a name is skipped; a Ctrl-Z ends the file. Without
// comments stating them the file is in metres, gon, zenith angles and NEZ;
// a comment that states a value of these not known refuses the file, naming
// its line (what follows would be read in the wrong units).
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"
#include "UnitaStrum.h"

#include <string>
#include <string_view>
#include <vector>

class ZOR5UFLC_API CConvFileNikon : public CConvGen {
public:
    CConvFileNikon(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    void ConvertiRiga();
    void Commento(std::string_view testo);
    void Stazione();
    void Osservazione(size_t primo);
    void Coordinate();
    // Field i of the record, trimmed; empty past the last.
    std::string_view Campo(size_t i) const;
    double Lunghezza(std::string_view testo) const;
    double Angolo(std::string_view testo) const;

    CLettoreRighe m_File;
    std::vector<std::string_view> m_Campi;
    std::string m_Nome, m_Codice;
    double m_Metri = 1.0;       // metres per unit of length
    TUniAng m_UniAng = TUniAng::Gon;
    bool m_bDaOrizzonte = false;
    bool m_bEstPrima = false;   // coordinates in the order E, N
    bool m_bFine = false;       // Ctrl-Z read
    std::string m_Rifiuto;      // why the file is refused (a unit not known)
};
