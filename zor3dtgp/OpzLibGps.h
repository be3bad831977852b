// SPDX-License-Identifier: MIT
// COpzLibGps: the GPS book's options (section "OPZ-GPS-VAR").
#pragma once

#include "zor3dtgp_export.h"

#include <cstdint>

class ofpstream;
class ifpstream;

class ZOR3DTGP_API COpzLibGps {
public:
    COpzLibGps();   // File2Do3D from the settings, the rest 0/false
    void GetDaIni();
    bool SetInIni() const;

    // short CdElab, then File2Do3D and the two flags as int32 0/1 (read as
    // true when > 0). Reading changes the options only when the whole record
    // was read and load is true.
    bool SalvaInFile(ofpstream& out) const;
    bool LeggeDaFile(ifpstream& in, bool load);
    static constexpr uint64_t DimRecord() { return 2 + 3 * 4; }

    int16_t CdElab = 0;
    bool File2Do3D = true;
    bool Flag2 = false;
    bool Flag3 = false;
};
