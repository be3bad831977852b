// SPDX-License-Identifier: MIT
#include "indice_oggetti.h"

size_t CIndiceOggetti::Inizio(const void* p) const
{
    // Objects are aligned, so the low bits say nothing: a multiplicative
    // hash takes the high bits of the product.
    const auto k = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>((k * 0x9E3779B97F4A7C15ULL) >> 20) & (voci_.size() - 1);
}

// Where p is, or the empty entry where it would go.
size_t CIndiceOggetti::Posto(const void* p) const
{
    const size_t maschera = voci_.size() - 1;
    size_t i = Inizio(p);
    while (voci_[i].p && voci_[i].p != p)
        i = (i + 1) & maschera;
    return i;
}

int CIndiceOggetti::Trova(const void* p) const
{
    if (num_ == 0 || !p)
        return 0;
    return voci_[Posto(p)].h;
}

void CIndiceOggetti::Imposta(const void* p, int h)
{
    if (!p)
        return;
    if (2 * (num_ + 1) > voci_.size())
        Ingrandisce();
    Voce& v = voci_[Posto(p)];
    if (!v.p) {
        v.p = p;
        ++num_;
    }
    v.h = h;
}

void CIndiceOggetti::Toglie(const void* p)
{
    if (num_ == 0 || !p)
        return;
    const size_t maschera = voci_.size() - 1;
    size_t i = Posto(p);
    if (!voci_[i].p)
        return;
    // Every entry after the hole that could not sit where it wanted to,
    // because the hole was taken, moves back into it.
    for (size_t j = (i + 1) & maschera; voci_[j].p; j = (j + 1) & maschera) {
        const size_t k = Inizio(voci_[j].p);
        // j's wanted place k lies cyclically in (i, j]: it stays.
        const bool resta = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (!resta) {
            voci_[i] = voci_[j];
            i = j;
        }
    }
    voci_[i] = Voce();
    --num_;
}

void CIndiceOggetti::Svuota()
{
    voci_.clear();
    num_ = 0;
}

void CIndiceOggetti::Ingrandisce()
{
    std::vector<Voce> vecchie(voci_.empty() ? 64 : 2 * voci_.size());
    vecchie.swap(voci_);
    const size_t maschera = voci_.size() - 1;
    for (const Voce& v : vecchie) {
        if (!v.p)
            continue;
        size_t i = Inizio(v.p);
        while (voci_[i].p)
            i = (i + 1) & maschera;
        voci_[i] = v;
    }
}
