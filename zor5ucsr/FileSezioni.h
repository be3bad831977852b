// SPDX-License-Identifier: MIT
// The sections file: sections with their formation line, for the volumes.
//
//   # comment                   blank-separated fields, '#' starts a comment
//   SEZ NAME STATION            a section at its progressive distance
//   OFFSET DIFFERENCE           its formation points, left to right: offset
//                               (negative left) and project − ground; "*" for
//                               a difference that is not defined
//   PRG OFFSET HEIGHT           (optional) a vertex of the section's formation
//   CAS OFFSET HEIGHT           (optional) a vertex of the section's road-bed box
//   ASSE STATION HEIGHT         (optional, anywhere) a vertex of the road's grade line
//
// Stations must increase from section to section, offsets must not decrease.
#pragma once

#include "CalcVolCass.h"
#include "CalcVolStra.h"
#include "zor5ucsr_export.h"

#include <string>
#include <string_view>
#include <vector>

struct TFileSezioni {
    std::vector<TSezVol> sezioni;
    std::vector<TSezCass> cassonetti;   // one for each section
    std::vector<TPtQuota> asse;         // the road's grade line
};

// Reads a sections file held in memory; false with an Italian message naming
// the line on anything it does not accept (the result is then empty).
ZOR5UCSR_API bool LeggeTestoSezioni(std::string_view testo, TFileSezioni& out, std::string& errore);
ZOR5UCSR_API bool LeggeFileSezioni(const std::string& path, TFileSezioni& out, std::string& errore);
