// SPDX-License-Identifier: MIT
// Serial downloads of the older total stations: the group stream of the SCR
// recordings (scr/ConvFileSCR.h) as text, without the header block, either
// as one unframed line or in blocks framed by STX and ETX:
//
//   STX, 128 characters of the stream, the last digit of the block's number
//   (from 0), a three-digit check (the XOR of those 129 characters), ETX
//
// (the last block padded with blanks, EOT after it; line ends between
// blocks). A block whose number or check is wrong, or that is not closed,
// makes the file unreadable. Heights are in metres as written; sexagesimal
// angles are DDDMMSS up to their "d". A target-height group belongs to the
// point before it (the groups of a point: name, measurement, code, height).
#pragma once

#include "scr/ConvFileSCR.h"

#include <fstream>
#include <string>

// The longest text between STX and ETX that is still a block.
inline constexpr size_t kMaxBloccoGTS = 1024;

class ZOR5UFLC_API CConvFileGTS : public CConvFileSCR {
public:
    CConvFileGTS(CLibCmp& lib, std::string* nomeFile);

    // The check of a block: XOR of its characters (data and number digit).
    static int ControlloBlocco(std::string_view testo);

private:
    bool ApreSorgente(const std::string& path) override;
    bool LeggeBlocco(std::string& out) override;
    bool ChiudeSorgente(std::string& perche) override;
    bool LeggeIncorniciato(std::string& out);

    std::ifstream m_In;
    std::string m_Blocco;
    bool m_bCornice = false;   // blocks framed by STX/ETX
    int m_NuBlocco = 0;        // number of the next framed block
    bool m_bErrore = false;
    std::string m_Perche;
};
