// SPDX-License-Identifier: MIT
// CFindInLibGps: finds GPS points by name or by description, within one group
// or across the whole book, wrapping around once.
#pragma once

#include "zor3dtgp_export.h"

#include <string>

class CLibGps;

class ZOR3DTGP_API CFindInLibGps {
public:
    enum { TROVA_NOME = 1, TROVA_CODE = 2 };

    explicit CFindInLibGps(CLibGps* lib) : Lib(lib) {}

    // The first point of group g from position i on whose name (mode bit 0)
    // or description (bit 1) equals text: its position, also left in i; -1
    // with i unchanged when none matches or i is outside the group.
    int TrovaPunLocal(const std::string& text, int mode, int g, int& i) const;
    // Group g from i, the following groups, then group 0 up to group g again
    // from its first point. Found: the position, with g and i set; otherwise
    // -1 and g, i unchanged. A start outside the book searches it once from
    // its first group; every book is looked at a bounded number of times.
    int TrovaPunGlobal(const std::string& text, int mode, int& g, int& i) const;

private:
    CLibGps* Lib;
};
