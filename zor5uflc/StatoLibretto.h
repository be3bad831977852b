// SPDX-License-Identifier: MIT
// CStatoLibretto: what a field book held before an import, so that a failed
// import can give the book back exactly as it was. An import only appends:
// jobs after the last, stations after the last of each job, points after the
// last of each station, orientation points after the last.
#pragma once

#include "zor5uflc_export.h"

#include <vector>

class CLibCmp;

class ZOR5UFLC_API CStatoLibretto {
public:
    explicit CStatoLibretto(CLibCmp& lib);

    // Removes everything appended to the book since the construction.
    void Ripristina();

private:
    CLibCmp* m_pLib;
    int m_NuOri = 0;
    std::vector<int> m_NuSta;                // per job
    std::vector<std::vector<int>> m_NuPun;   // per job, per station
};
