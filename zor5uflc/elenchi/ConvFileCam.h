// SPDX-License-Identifier: MIT
// CConvFileCam: converter of comma-field lines, format 13.
//
// A file named "*.cam" (in any case) has "M1" lines (station identifier
// after its first character, point, slope distance, horizontal reading,
// zenith angle, instrument height, target height, code) and "M3" lines
// (station, point, horizontal distance, horizontal reading, height
// difference, instrument height, target height, code; the slope distance and
// zenith angle are computed, corrected by the two heights). Any other file
// has plain lines: station, instrument height, target height, point, slope
// distance, horizontal reading, zenith angle, code.
#pragma once

#include "elenchi/ConvElenco.h"

class ZOR5UFLC_API CConvFileCam : public CConvElenco {
public:
    // The rules of the lines come from the file name's extension, unless
    // `regoleCam` says which to use.
    CConvFileCam(CLibCmp& lib, std::string* nomeFile);
    CConvFileCam(CLibCmp& lib, std::string* nomeFile, bool regoleCam);
    ~CConvFileCam() override;

    bool GetRegoleCam() const { return m_bCam; }

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    bool RigaCam(const std::string& riga);
    void RigaSemplice(const std::string& riga);

    bool m_bCam;
};
