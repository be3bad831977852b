// SPDX-License-Identifier: MIT
// CFindInLibCmp: point search by name or code.
#include "FindInLibCmp.h"

#include "LibCmp.h"

CFindInLibCmp::~CFindInLibCmp() = default;

int CFindInLibCmp::TrovaPunLocal(const std::string& text, int mode, int job, int station, int& point) const
{
    if (!Lib || (mode & (TROVA_NOME | TROVA_CODE)) == 0)
        return -1;
    const int n = Lib->GetPunArSize(job, station);
    for (int k = point < 0 ? 0 : point; k < n; ++k) {
        const CPun* p = Lib->GetPunAt(job, station, k);
        if (((mode & TROVA_NOME) && p->NomeRef() == text) || ((mode & TROVA_CODE) && p->SecScriRef() == text)) {
            point = k;
            return k;
        }
    }
    return -1;
}

int CFindInLibCmp::TrovaPunGlobal(const std::string& text, int mode, int& job, int& station, int& point) const
{
    if (!Lib)
        return -1;
    const int nJob = Lib->GetJobArSize();
    // The book in reading order: stations by job, then by index. The start is
    // a place in that order even when no station is there: past the last
    // station of a job the search goes on with the next job, past the last job
    // it wraps to the first station; a negative job or station is before the
    // first station.
    int sj = job, si = station;
    if (sj < 0 || si < 0)
        sj = 0, si = -1;
    const auto atOrPastStart = [&](int j, int i) { return j > sj || (j == sj && i >= si); };
    int cj = sj, ci = si, ck = point < 0 ? 0 : point;
    bool wrapped = false;
    // Every station is visited at most once, the starting one twice (from
    // the starting point, then after the wrap from its first point).
    for (;;) {
        if (cj < nJob && ci >= 0 && ci < Lib->GetStaArSize(cj)) {
            int k = ck;
            const int r = TrovaPunLocal(text, mode, cj, ci, k);
            if (r >= 0) {
                job = cj;
                station = ci;
                point = k;
                return r;
            }
        }
        if (wrapped && cj == sj && ci == si)
            return -1;
        ++ci;
        while (cj < nJob && ci >= Lib->GetStaArSize(cj)) {
            ++cj;
            ci = 0;
        }
        if (cj >= nJob) {
            if (wrapped)
                return -1;
            wrapped = true;
            cj = 0;
            ci = 0;
            while (cj < nJob && Lib->GetStaArSize(cj) == 0)
                ++cj;
            if (cj >= nJob)
                return -1;   // no station in the whole book
        }
        ck = 0;
        // Back past the start after the wrap: everything has been seen.
        if (wrapped && atOrPastStart(cj, ci) && !(cj == sj && ci == si))
            return -1;
    }
}
