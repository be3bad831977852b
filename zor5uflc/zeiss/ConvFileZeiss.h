// SPDX-License-Identifier: MIT
// CConvFileZeiss: coordinate records of the Zeiss Elta recorders, format
// `zeiss`: the REC 500 fixed columns and the R4 / R5 field-label lines.
//
// REC 500: lines of 80 columns; the address (four digits) in columns 4-7,
// the point number right-aligned in 9-27 (or a record word, left-aligned:
// "OR.COOR", "POLAR", "INPUT"), its code in 28-32, then three labelled
// values from columns 37, 52 and 68 ("X 58.670"); "END" closes the data.
// R4: "For R4|" and R5: "For R5|Adr 0001|" then the record block ("KR"
// point, "TR" text; the point's code in its characters 4-6 and its number in
// 7-10) and three labelled values ("X 21.259 m", "Om 21.9645 grd").
// A point with X and Y is a known point (X north, Y east, Z its height, in
// metres or feet as its unit says). Text records (orientation, scale,
// heights typed in) hold no point; a point with no X and Y (a station's
// height alone) and records of other kinds are skipped and reported.
#pragma once

#include "ConvRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileZeiss : public CConvRighe {
public:
    CConvFileZeiss(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void RigaRec500(std::string_view riga);
    void RigaR4R5(std::string_view riga);
    // A labelled value ("X 21.259 m") into the point being read.
    void Valore(std::string_view campo);
    void Punto(std::string_view riga, std::string_view nome, std::string_view code);

    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Z = 0.0;
};
