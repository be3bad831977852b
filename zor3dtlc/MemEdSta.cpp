// SPDX-License-Identifier: MIT
// CMemEdSta: entries, lookups and the file block.
#include "MemEdSta.h"

#include "LibCmp.h"

#include <fpstream.h>

// Every change of the memory ends here. Dropping the index makes the next DimenticaSta rebuild it
// from the current lists. A memory with no book (Lib null) only drops the index.
void CMemEdSta::Cambiato()
{
    Indice.Invalida();
    if (Lib)
        Lib->SetModifiedFlag(true);
}

int CMemEdSta::AddArInfOr(const TInfEdStaOr& e)
{
    Or.push_back(e);
    Cambiato();
    // The new entry is last, so its index is the new size minus one: with 3 entries before, it
    // returns 3.
    return GetNuArInfOr() - 1;
}

int CMemEdSta::AddArInfQu(const TInfEdStaQu& e)
{
    Qu.push_back(e);
    Cambiato();
    return GetNuArInfQu() - 1;
}

void CMemEdSta::DelInfStaOr(int i)
{
    if (i >= 0 && i < GetNuArInfOr())
        Or.erase(Or.begin() + i);
    // An index out of range deletes nothing but still counts as a change.
    Cambiato();
}

void CMemEdSta::DelInfStaQu(int i)
{
    if (i >= 0 && i < GetNuArInfQu())
        Qu.erase(Qu.begin() + i);
    Cambiato();
}

CMemEdSta::TInfEdStaOr* CMemEdSta::GetInfStaOr(int i)
{
    // The caller may change the entry's station through the pointer, so the index is dropped even
    // on a read; the book is not marked modified.
    Indice.Invalida();
    return memrif::Elem(Or, i);
}

CMemEdSta::TInfEdStaQu* CMemEdSta::GetInfStaQu(int i)
{
    Indice.Invalida();
    return memrif::Elem(Qu, i);
}

bool CMemEdSta::ConfrontoOr(const TInfEdStaOr& e, int& i) const
{
    // Only the station pointer is compared and the values are ignored; a null station matches the
    // first entry whose station is also null.
    for (size_t a = 0; a < Or.size(); ++a)
        if (Or[a].Sta == e.Sta) {
            i = static_cast<int>(a);
            return true;
        }
    i = -1;
    return false;
}

bool CMemEdSta::ConfrontoQu(const TInfEdStaQu& e, int& i) const
{
    for (size_t a = 0; a < Qu.size(); ++a)
        if (Qu[a].Sta == e.Sta) {
            i = static_cast<int>(a);
            return true;
        }
    i = -1;
    return false;
}

bool CMemEdSta::ConfrontaEtAggOr(const TInfEdStaOr& e, int& i)
{
    if (ConfrontoOr(e, i)) {
        // All three values are replaced; the station and the entry's position stay.
        for (int k = 0; k < 3; ++k)
            Or[static_cast<size_t>(i)].Val[k] = e.Val[k];
        Cambiato();
        return true;
    }
    // When no entry has the station, it is appended, i receives its new index and the result is
    // false.
    i = AddArInfOr(e);
    return false;
}

bool CMemEdSta::ConfrontaEtAggQu(const TInfEdStaQu& e, int& i)
{
    if (ConfrontoQu(e, i)) {
        Qu[static_cast<size_t>(i)].Val = e.Val;
        Cambiato();
        return true;
    }
    i = AddArInfQu(e);
    return false;
}

void CMemEdSta::CostruisciIndice()
{
    Indice.Inizia();
    for (size_t a = 0; a < Or.size(); ++a)
        Indice.Aggiungi(Or[a].Sta, {0, static_cast<int32_t>(a), 0, 0});
    for (size_t a = 0; a < Qu.size(); ++a)
        Indice.Aggiungi(Qu[a].Sta, {1, static_cast<int32_t>(a), 0, 0});
}

void CMemEdSta::DimenticaSta(const CSta* sta)
{
    // Built only when needed: after a change, the first deletion pays for the full scan, and later
    // ones reuse the index until the next change.
    if (!Indice.Valido())
        CostruisciIndice();
    // Entries stay in their lists and Cambiato is not called, so indices held by callers still
    // reach the same entries.
    for (const auto& p : Indice.Estrai(sta)) {
        if (p[0] == 0) {
            if (auto* e = memrif::Elem(Or, p[1]))
                memrif::Annulla(e->Sta, sta);
        } else if (auto* e = memrif::Elem(Qu, p[1])) {
            memrif::Annulla(e->Sta, sta);
        }
    }
}

bool CMemEdSta::SalvaInFile(ofpstream& out, short v) const
{
    // Positions are taken from the book that owns this memory.
    return SalvaInFile(out, v, CPosizioniRif(Lib));
}

bool CMemEdSta::SalvaInFile(ofpstream& out, short v, const CPosizioniRif& pos) const
{
    // Before version 661 the block does not exist; nothing is written and the result is the
    // stream's state.
    if (v < 661)
        return out.good();
    out.WriteInt32(GetNuArInfOr());
    for (const auto& e : Or) {
        memrif::SalvaRifSta(out, pos, e.Sta);
        for (double d : e.Val)
            out.WriteDouble(d);
    }
    out.WriteInt32(GetNuArInfQu());
    for (const auto& e : Qu) {
        memrif::SalvaRifSta(out, pos, e.Sta);
        out.WriteDouble(e.Val);
    }
    return out.good();
}

bool CMemEdSta::LeggeDaFile(ifpstream& in, bool load, short v)
{
    // Without a book there is nothing to resolve references against, so the read fails before
    // consuming anything.
    if (!Lib)
        return false;
    return LeggeDaFile(in, load, v, CRisolviRifLib(*Lib));
}

bool CMemEdSta::LeggeDaFile(ifpstream& in, bool load, short v, const IRisolviRif& ris)
{
    if (v < 661)
        return in.good();
    std::vector<TInfEdStaOr> orv;
    std::vector<TInfEdStaQu> quv;
    int32_t n = 0;
    // The smallest entry size is passed: a station reference plus three 8-byte doubles.
    if (!memrif::LeggeConta(in, memrif::DIM_RIF_STA + 3 * 8, n))
        return false;
    orv.resize(static_cast<size_t>(n));
    for (auto& e : orv)
        if (!memrif::LeggeRifSta(in, ris, e.Sta) || !in.ReadDouble(e.Val[0]) || !in.ReadDouble(e.Val[1]) ||
            !in.ReadDouble(e.Val[2]))
            return false;
    if (!memrif::LeggeConta(in, memrif::DIM_RIF_STA + 8, n))
        return false;
    quv.resize(static_cast<size_t>(n));
    for (auto& e : quv)
        if (!memrif::LeggeRifSta(in, ris, e.Sta) || !in.ReadDouble(e.Val))
            return false;
    // Without load the block is still read through, so the stream stays at the start of the next
    // block; both lists stay as they were.
    if (load) {
        Or = std::move(orv);
        Qu = std::move(quv);
        Indice.Invalida();
    }
    return true;
}
