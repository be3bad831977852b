// SPDX-License-Identifier: MIT
// CStatoLibretto: giving a book back as it was before an import.
#include "StatoLibretto.h"

#include <LibCmp.h>

// Records the count of orientation points, and for each job its station count and each station's
// point count, to compare against in Ripristina.
CStatoLibretto::CStatoLibretto(CLibCmp& lib) : m_pLib(&lib), m_NuOri(lib.GetOriArSize())
{
    const int jobs = lib.GetJobArSize();
    m_NuSta.resize(static_cast<size_t>(jobs));
    m_NuPun.resize(static_cast<size_t>(jobs));
    for (int j = 0; j < jobs; ++j) {
        const int stazioni = lib.GetStaArSize(j);
        m_NuSta[static_cast<size_t>(j)] = stazioni;
        auto& pun = m_NuPun[static_cast<size_t>(j)];
        pun.resize(static_cast<size_t>(stazioni));
        for (int i = 0; i < stazioni; ++i)
            pun[static_cast<size_t>(i)] = lib.GetPunArSize(j, i);
    }
}

void CStatoLibretto::Ripristina()
{
    CLibCmp& lib = *m_pLib;
    // Deleting only from the end works because an import only appends, and it leaves the indices
    // of earlier items unchanged.
    while (lib.GetOriArSize() > m_NuOri)
        lib.DelOriAt(lib.GetOriArSize() - 1);
    const int jobs = static_cast<int>(m_NuSta.size());
    while (lib.GetJobArSize() > jobs)
        lib.DelJobAt(lib.GetJobArSize() - 1);
    // The loop is bounded by both counts in case the book now has fewer jobs than recorded;
    // nothing is added back.
    for (int j = 0; j < jobs && j < lib.GetJobArSize(); ++j) {
        const auto& pun = m_NuPun[static_cast<size_t>(j)];
        while (lib.GetStaArSize(j) > m_NuSta[static_cast<size_t>(j)])
            lib.DelStaAt(j, lib.GetStaArSize(j) - 1);
        // Stations appended since construction are already gone, so points are trimmed only in the
        // recorded stations.
        for (int i = 0; i < lib.GetStaArSize(j) && i < static_cast<int>(pun.size()); ++i)
            while (lib.GetPunArSize(j, i) > pun[static_cast<size_t>(i)])
                lib.DelPunAt(j, i, lib.GetPunArSize(j, i) - 1);
    }
}
