// SPDX-License-Identifier: MIT
// CConvFileLeica1200: the text export of a Leica System 1200 instrument
// (format `leica1200`): sections ("Points", "Lines", "TPS Station",
// "TPS Measurements") each under a heading line of its columns.
//   Points / Lines: Point ID, E, N, H, Class, Point Code (Lines: then Line
//     ID, Line Code): each row a known point (east, north, height).
//   TPS Station: Station ID, E, N, H, hi: the station's place, a known
//     point; the last row is the set-up of the measurements that follow.
//   TPS Measurements: Point ID, Hz, V, SD, HD, dH, hr: observations of the
//     set-up (slope distance 0: none). The file does not state the unit of
//     its angles: it is the one (DDD.MMSS, gon or degrees) in which the
//     row's zenith angle gives its HD = SD |sin V| and dH = SD cos V + hi - hr
//     (within their printed rounding), found on the first row that allows
//     one unit only and kept for the file. Rows before it, and rows that
//     agree with no unit or another one, are reported, not read.
// Job: rows "label : value", Job the job's name, Creator its operator,
//   Date/Time its date, Instrument Type and Serial No. its instrument; a
//   row of another label is reported as skipped.
// A point met again takes its last coordinates. Rows outside a section, and
// rows of a section that hold no data it defines, are reported as skipped.
#pragma once

#include "ConvRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileLeica1200 : public CConvRighe {
public:
    CConvFileLeica1200(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void Misura(std::string_view riga, std::string_view t);
    void DatoLavoro(std::string_view riga, std::string_view t);

    enum class TSezione { Nessuna, Lavoro, Punti, Linee, Stazioni, Misure };
    TSezione m_Sezione = TSezione::Nessuna;
    std::string m_NomeSta;          // the set-up: the last TPS Station row
    double m_AltSta;                // its hi
    bool m_bStaAggiunta = true;     // its station is in the book
    int m_iUnita = -1;              // the angle unit found (index), -1 none yet
};
