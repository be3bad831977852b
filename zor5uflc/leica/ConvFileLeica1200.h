// CConvFileLeica1200: the text export of a Leica System 1200 instrument
// (format `leica1200`): sections ("Points", "Lines", "TPS Station",
// "TPS Measurements") each under a heading line of its columns.
//   Points / Lines: Point ID, E, N, H, Class, Point Code (Lines: then Line
//     ID, Line Code): each row a known point (east, north, height).
//   TPS Station: Station ID, E, N, H, hi: the station's place, a known point.
//   TPS Measurements: Point ID, Hz, V, SD, HD, dH, hr: the file does not say
//     the unit of its angles; they are not read, and each row is reported.
// A point met again takes its last coordinates.
#pragma once

#include "ConvRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileLeica1200 : public CConvRighe {
public:
    CConvFileLeica1200(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    enum class TSezione { Nessuna, Punti, Linee, Stazioni, Misure };
    TSezione m_Sezione = TSezione::Nessuna;
};
