// SPDX-License-Identifier: MIT
// CFindInLibGps: point search.
#include "FindInLibGps.h"

#include "LibGps.h"

namespace {
// Mode bits combine with OR, so mode 3 matches on either field and mode 0 never matches. Both
// comparisons are exact std::string equality, with no case folding and no trimming.
bool Corrisponde(const CPunGps& p, const std::string& text, int mode)
{
    return ((mode & CFindInLibGps::TROVA_NOME) && p.NomeRef() == text) ||
           ((mode & CFindInLibGps::TROVA_CODE) && p.SecScriRef() == text);
}
}  // namespace

int CFindInLibGps::TrovaPunLocal(const std::string& text, int mode, int g, int& i) const
{
    // A negative start gives -1 before the loop. A start at or past the group's size also gives
    // -1, because the loop never runs.
    if (!Lib || i < 0)
        return -1;
    // GetPunArSize gives 0 for a group outside the book, so a bad g finds nothing.
    const int n = Lib->GetPunArSize(g);
    for (int k = i; k < n; ++k)
        if (Corrisponde(*Lib->GetPunAt(g, k), text, mode)) {
            i = k;
            return k;
        }
    return -1;
}

int CFindInLibGps::TrovaPunGlobal(const std::string& text, int mode, int& g, int& i) const
{
    if (!Lib)
        return -1;
    const int nGrp = Lib->GetGrpArSize();
    int g0 = g, i0 = i;
    // A start group outside the book restarts the search at group 0, point 0, and drops the given
    // i.
    if (g0 < 0 || g0 >= nGrp) {
        g0 = 0;
        i0 = 0;
    }
    if (i0 < 0)
        i0 = 0;
    // nGrp + 1 steps: the start group, the others, the start group again from 0.
    for (int step = 0; step <= nGrp && nGrp > 0; ++step) {
        // Example with nGrp = 3 and g0 = 1: steps 0 to 3 visit group 1 from i0, then group 2, then
        // group 0, then group 1 again from its first point.
        const int gg = (g0 + step) % nGrp;
        // k is a local copy, so the caller's i changes only on a match.
        int k = step == 0 ? i0 : 0;
        if (TrovaPunLocal(text, mode, gg, k) >= 0) {
            g = gg;
            i = k;
            return k;
        }
    }
    return -1;
}
