// SPDX-License-Identifier: MIT
// CMemOrSta: entries, lookups and the file block.
#include "MemOrSta.h"

#include "LibCmp.h"

#include <fpstream.h>

// Every change ends here: the index is dropped so the next Dimentica rebuilds it, and the book,
// when there is one, is marked modified.
void CMemOrSta::Cambiato()
{
    Indice.Invalida();
    if (Lib)
        Lib->SetModifiedFlag(true);
}

int CMemOrSta::AddArInf(const TInfOrSta& e)
{
    Inf.push_back(e);
    Cambiato();
    return GetNuArInf() - 1;
}

void CMemOrSta::DelInfSta(int i)
{
    if (i >= 0 && i < GetNuArInf())
        Inf.erase(Inf.begin() + i);
    // An index out of range deletes nothing but still counts as a change.
    Cambiato();
}

CMemOrSta::TInfOrSta* CMemOrSta::GetInfSta(int i)
{
    // Pointer access drops the index. AddCombPerSta, DelCombPerSta and GetCombPerSta go through
    // here, so they drop it too.
    Indice.Invalida();
    return memrif::Elem(Inf, i);
}

int CMemOrSta::AddCombPerSta(int i, const TInfCombPt& c)
{
    TInfOrSta* e = GetInfSta(i);
    // Returns -1 when there is no entry i.
    if (!e)
        return -1;
    e->Comb.push_back(c);
    Cambiato();
    return static_cast<int>(e->Comb.size()) - 1;
}

void CMemOrSta::DelCombPerSta(int i)
{
    if (TInfOrSta* e = GetInfSta(i)) {
        // Removes every combination of entry i. A missing entry changes nothing and does not mark
        // the book.
        e->Comb.clear();
        Cambiato();
    }
}

int CMemOrSta::GetNuCombPerSta(int i) const
{
    // A const read hands out no pointer, so the index is kept; out of range gives 0.
    return (i >= 0 && i < GetNuArInf()) ? static_cast<int>(Inf[static_cast<size_t>(i)].Comb.size()) : 0;
}

CMemOrSta::TInfCombPt* CMemOrSta::GetCombPerSta(int i, int k)
{
    TInfOrSta* e = GetInfSta(i);
    if (!e || k < 0 || static_cast<size_t>(k) >= e->Comb.size())
        return nullptr;
    return &e->Comb[static_cast<size_t>(k)];
}

bool CMemOrSta::Confronto(const TInfOrSta& e, int& i) const
{
    // A match needs the same station, the same number of combinations and the same three points in
    // the same order; Val is ignored. For example, (A,B,C) and (A,C,B) differ. Unlike the editing
    // memory, i is left untouched when nothing matches.
    for (size_t a = 0; a < Inf.size(); ++a) {
        const TInfOrSta& s = Inf[a];
        if (s.Sta != e.Sta || s.Comb.size() != e.Comb.size())
            continue;
        bool same = true;
        for (size_t c = 0; c < s.Comb.size() && same; ++c)
            for (int p = 0; p < 3; ++p)
                if (s.Comb[c].Pun[p] != e.Comb[c].Pun[p])
                    same = false;
        if (same) {
            i = static_cast<int>(a);
            return true;
        }
    }
    return false;
}

bool CMemOrSta::ConfrontaEtAgg(const TInfOrSta& e, int& i)
{
    if (Confronto(e, i)) {
        auto& stored = Inf[static_cast<size_t>(i)].Comb;
        for (size_t c = 0; c < stored.size(); ++c)
            stored[c].Val = e.Comb[c].Val;
        Cambiato();
        return true;
    }
    // When nothing matches, the entry is appended with its combinations, i receives its index and
    // the result is false.
    i = AddArInf(e);
    return false;
}

void CMemOrSta::CostruisciIndice()
{
    Indice.Inizia();
    for (size_t a = 0; a < Inf.size(); ++a) {
        const auto ia = static_cast<int32_t>(a);
        // A second number of -1 marks the entry's own station. Points are keyed by entry,
        // combination and slot 0 to 2.
        Indice.Aggiungi(Inf[a].Sta, {ia, -1, 0, 0});
        for (size_t c = 0; c < Inf[a].Comb.size(); ++c)
            for (int32_t p = 0; p < 3; ++p)
                Indice.Aggiungi(Inf[a].Comb[c].Pun[p], {ia, static_cast<int32_t>(c), p, 0});
    }
}

// Stations and points share one index keyed by address, so one pass serves both DimenticaSta and
// DimenticaPun.
void CMemOrSta::Dimentica(const void* item)
{
    if (!Indice.Valido())
        CostruisciIndice();
    for (const auto& p : Indice.Estrai(item)) {
        TInfOrSta* e = memrif::Elem(Inf, p[0]);
        if (!e)
            continue;
        // A negative combination position means the entry's station; otherwise the combination and
        // the slot are checked before the point is cleared.
        if (p[1] < 0)
            memrif::Annulla(e->Sta, item);
        else if (TInfCombPt* c = memrif::Elem(e->Comb, p[1]); c && p[2] >= 0 && p[2] < 3)
            memrif::Annulla(c->Pun[p[2]], item);
    }
}

void CMemOrSta::DimenticaSta(const CSta* sta)
{
    Dimentica(sta);
}

void CMemOrSta::DimenticaPun(const CPun* pun)
{
    Dimentica(pun);
}

bool CMemOrSta::SalvaInFile(ofpstream& out, short v) const
{
    return SalvaInFile(out, v, CPosizioniRif(Lib));
}

bool CMemOrSta::SalvaInFile(ofpstream& out, short v, const CPosizioniRif& pos) const
{
    // Before version 661 the block does not exist, so nothing is written.
    if (v < 661)
        return out.good();
    out.WriteInt32(GetNuArInf());
    for (const auto& e : Inf) {
        memrif::SalvaRifSta(out, pos, e.Sta);
        out.WriteInt32(static_cast<int32_t>(e.Comb.size()));
        for (const auto& c : e.Comb) {
            for (const CPun* p : c.Pun)
                memrif::SalvaRifPun(out, pos, p);
            // Val is written as a 32-bit integer and read back the same way.
            out.WriteInt32(c.Val);
        }
    }
    return out.good();
}

bool CMemOrSta::LeggeDaFile(ifpstream& in, bool load, short v)
{
    if (!Lib)
        return false;
    return LeggeDaFile(in, load, v, CRisolviRifLib(*Lib));
}

bool CMemOrSta::LeggeDaFile(ifpstream& in, bool load, short v, const IRisolviRif& ris)
{
    if (v < 661)
        return in.good();
    int32_t n = 0;
    // The smallest entry is a station reference plus its 4-byte combination count.
    if (!memrif::LeggeConta(in, memrif::DIM_RIF_STA + 4, n))
        return false;
    std::vector<TInfOrSta> inf(static_cast<size_t>(n));
    for (auto& e : inf) {
        int32_t nc = 0;
        // The smallest combination is three point references plus its 4-byte value.
        if (!memrif::LeggeRifSta(in, ris, e.Sta) || !memrif::LeggeConta(in, 3 * memrif::DIM_RIF_PUN + 4, nc))
            return false;
        e.Comb.resize(static_cast<size_t>(nc));
        for (auto& c : e.Comb) {
            for (CPun*& p : c.Pun)
                if (!memrif::LeggeRifPun(in, ris, p))
                    return false;
            int32_t val = 0;
            if (!in.ReadInt32(val))
                return false;
            c.Val = val;
        }
    }
    // Without load the block is read through and discarded, which keeps the stream aligned; the
    // entries stay as they were.
    if (load) {
        Inf = std::move(inf);
        Indice.Invalida();
    }
    return true;
}
