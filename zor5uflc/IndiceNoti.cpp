// SPDX-License-Identifier: MIT
// CIndiceNoti: linear probing over a table kept at most half full.
#include "IndiceNoti.h"

#include <Ori.h>

#include <functional>

// Clearing the slots as well as the count returns the table to its unallocated state, so the next
// Aggiunge starts again from 64 slots.
void CIndiceNoti::Svuota()
{
    m_Voci.clear();
    m_Num = 0;
}

size_t CIndiceNoti::Posto(std::string_view nome, size_t hash) const
{
    // The slot count is a power of two, so masking with size minus one wraps the probe. The loop
    // ends because the table is kept at most half full, so a free slot always exists.
    const size_t maschera = m_Voci.size() - 1;
    size_t i = hash & maschera;
    while (m_Voci[i].ori && (m_Voci[i].hash != hash || m_Voci[i].ori->NomeRef() != nome))
        i = (i + 1) & maschera;
    return i;
}

COri* CIndiceNoti::Trova(std::string_view nome) const
{
    // Without this test, a table with no slots would give a mask of size minus one wrapping
    // around, and Posto would index out of range.
    if (m_Num == 0)
        return nullptr;
    return m_Voci[Posto(nome, std::hash<std::string_view>{}(nome))].ori;
}

void CIndiceNoti::Aggiunge(COri* ori)
{
    if (!ori)
        return;
    // Growing before the insert keeps at most half the slots in use. For example, with 32 points
    // in 64 slots, the 33rd point doubles the table to 128.
    if (2 * (m_Num + 1) > m_Voci.size())
        Ingrandisce();
    const std::string_view nome = ori->NomeRef();
    const size_t hash = std::hash<std::string_view>{}(nome);
    TVoce& voce = m_Voci[Posto(nome, hash)];
    // A point of that name is already indexed, so the first point of a name stays.
    if (voce.ori)
        return;
    voce = {hash, ori};
    ++m_Num;
}

void CIndiceNoti::Ingrandisce()
{
    // The first growth gives 64 slots and each later one doubles the count, so the size stays a
    // power of two.
    std::vector<TVoce> vecchie(m_Voci.empty() ? 64 : 2 * m_Voci.size());
    vecchie.swap(m_Voci);
    const size_t maschera = m_Voci.size() - 1;
    for (const TVoce& v : vecchie) {
        if (!v.ori)
            continue;
        // The stored hash is reused and names are not compared, since the old table holds no
        // duplicates. Only a free slot is searched for.
        size_t i = v.hash & maschera;
        while (m_Voci[i].ori)
            i = (i + 1) & maschera;
        m_Voci[i] = v;
    }
}
