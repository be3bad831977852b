// SPDX-License-Identifier: MIT
// CLibGps: groups and points by position.
#include "LibGps.h"

#include <fpstream.h>

#include <utility>

// Versione starts at the current version; SalvaInFile and LeggeDaFile overwrite it.
CLibGps::CLibGps(COpzListDisEgn* commonDrawingList, COriData* oriData, CLibMap* archivio)
    : CLibConOri(oriData), OpzDis(commonDrawingList), Archivio(archivio), Versione(VERSIONE_CORRENTE)
{
}

CLibGps::~CLibGps()
{
    // Deleting from the last group erases at the vector's end each time, and each DelGrpAt empties
    // the group and keeps both counters in step.
    while (!GrpAr.empty())
        DelGrpAt(static_cast<int>(GrpAr.size()) - 1);
}

CGrpGps* CLibGps::Grp(int g) const
{
    // This is the single bounds check behind every positional accessor: a negative index or one
    // past the end gives null.
    return (g >= 0 && static_cast<size_t>(g) < GrpAr.size()) ? GrpAr[static_cast<size_t>(g)].get() : nullptr;
}

CGrpGps* CLibGps::AddGrp()
{
    GrpAr.push_back(std::make_unique<CGrpGps>(Archivio));
    // NuTotGrp is kept by hand next to GrpAr.size(); every add, insert, delete and read adjusts
    // it.
    ++NuTotGrp;
    return GrpAr.back().get();
}

CGrpGps* CLibGps::InsGrpAt(int i)
{
    // i equal to the size is allowed and inserts at the end, like AddGrp.
    if (i < 0 || static_cast<size_t>(i) > GrpAr.size())
        return nullptr;
    auto it = GrpAr.insert(GrpAr.begin() + i, std::make_unique<CGrpGps>(Archivio));
    ++NuTotGrp;
    return it->get();
}

void CLibGps::SvuotaGrp(CGrpGps& g)
{
    // The indexes are cleared first because they hold raw pointers to the points that pop_back
    // destroys.
    g.AzzeraPunSet();
    while (!g.PunAr.empty()) {
        // Points are popped one at a time so NuTotPun drops by one each: a group of 5 points
        // lowers it by 5.
        g.PunAr.pop_back();
        --NuTotPun;
    }
}

void CLibGps::DelGrpAt(int i)
{
    CGrpGps* g = Grp(i);
    if (!g)
        return;
    SvuotaGrp(*g);
    GrpAr.erase(GrpAr.begin() + i);
    --NuTotGrp;
}

CGrpGps* CLibGps::GetGrpAt(int i) const
{
    return Grp(i);
}

void CLibGps::GrpArReserve(int n)
{
    if (n > 0)
        GrpAr.reserve(static_cast<size_t>(n));
}

// n is returned as given, even when it is zero or negative and nothing was reserved.
int CLibGps::GrpArAddReserve(int n)
{
    if (n > 0)
        GrpAr.reserve(GrpAr.size() + static_cast<size_t>(n));
    return n;
}

// The search is a linear scan by pointer identity; i is left untouched when the group is not
// found.
bool CLibGps::GetIndiciDiGrp(const CGrpGps* grp, int& i) const
{
    if (!grp)
        return false;
    for (size_t k = 0; k < GrpAr.size(); ++k)
        if (GrpAr[k].get() == grp) {
            i = static_cast<int>(k);
            return true;
        }
    return false;
}

void CLibGps::GrpGpsSwap(int i, int j)
{
    // Swapping the owning pointers leaves the CGrpGps objects where they are. Pointers to them,
    // including the points' back pointers, stay valid; only positions change.
    if (Grp(i) && Grp(j))
        std::swap(GrpAr[static_cast<size_t>(i)], GrpAr[static_cast<size_t>(j)]);
}

CPunGps* CLibGps::AddPun(int g)
{
    CGrpGps* grp = Grp(g);
    if (!grp)
        return nullptr;
    // The new point gets a back pointer to its group, which GetIndiciDiPun follows.
    grp->PunAr.push_back(std::make_unique<CPunGps>(grp));
    ++NuTotPun;
    return grp->PunAr.back().get();
}

CPunGps* CLibGps::InsPunAt(int g, int i)
{
    CGrpGps* grp = Grp(g);
    // i equal to the size inserts at the end.
    if (!grp || i < 0 || static_cast<size_t>(i) > grp->PunAr.size())
        return nullptr;
    auto it = grp->PunAr.insert(grp->PunAr.begin() + i, std::make_unique<CPunGps>(grp));
    ++NuTotPun;
    return it->get();
}

void CLibGps::DelPunAt(int g, int i)
{
    CGrpGps* grp = Grp(g);
    CPunGps* p = GetPunAt(g, i);
    if (!p)
        return;
    // grp is non-null because p was found. The point leaves both name indexes before erase
    // destroys it, so they never hold its pointer.
    grp->TolDaPunSet(p);
    grp->PunAr.erase(grp->PunAr.begin() + i);
    --NuTotPun;
}

CPunGps* CLibGps::GetPunAt(int g, int i) const
{
    const CGrpGps* grp = Grp(g);
    if (!grp || i < 0 || static_cast<size_t>(i) >= grp->PunAr.size())
        return nullptr;
    return grp->PunAr[static_cast<size_t>(i)].get();
}

int CLibGps::GetPunArSize(int g) const
{
    const CGrpGps* grp = Grp(g);
    return grp ? static_cast<int>(grp->PunAr.size()) : 0;
}

void CLibGps::PunArReserve(int g, int n)
{
    if (CGrpGps* grp = Grp(g); grp && n > 0)
        grp->PunAr.reserve(static_cast<size_t>(n));
}

int CLibGps::PunArAddReserve(int g, int n)
{
    if (CGrpGps* grp = Grp(g); grp && n > 0)
        grp->PunAr.reserve(grp->PunAr.size() + static_cast<size_t>(n));
    return n;
}

bool CLibGps::GetIndiciDiPun(const CPunGps* pt, int& g, int& i) const
{
    if (!pt)
        return false;
    int gg = 0;
    // The group is found through the point's back pointer, so a point whose group is null or not
    // in this book gives false.
    if (!GetIndiciDiGrp(pt->GetGrp(), gg))
        return false;
    const auto& ar = GrpAr[static_cast<size_t>(gg)]->PunAr;
    for (size_t k = 0; k < ar.size(); ++k)
        if (ar[k].get() == pt) {
            g = gg;
            i = static_cast<int>(k);
            return true;
        }
    return false;
}

void CLibGps::PunGpsSwap(int g, int i, int j)
{
    // Both positions are checked; i equal to j swaps a pointer with itself and changes nothing.
    if (GetPunAt(g, i) && GetPunAt(g, j)) {
        auto& ar = GrpAr[static_cast<size_t>(g)]->PunAr;
        std::swap(ar[static_cast<size_t>(i)], ar[static_cast<size_t>(j)]);
    }
}
