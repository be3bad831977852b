// SPDX-License-Identifier: MIT
// Previews of road templates, ditches and walls, into model space or a block.
#include "zor5dssp.h"

#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgpf.h>

CDisElemStraBase::CDisElemStraBase(const CElementiStrada& el, CLumaEng& eng) : el_(el), eng_(eng)
{
    const int cont = eng_.GetLineTypeContinuous();
    for (int i = 0; i < 7; ++i) {
        layer_[i] = eng_.SetOrAddLayer(DgpfGetString(11614) + StringDaDouble(i, 0, 0), cont, static_cast<short>(i + 1),
                                       true, false, false);
        eng_.SetLayerPrivate(layer_[i], true);
    }
}

bool CDisElemStraBase::DisAllEntDis(bool inBlocco)
{
    inBlocco_ = inBlocco;
    if (inBlocco_ && !eng_.HasBlock(blocco_))
        return false;
    eng_.BeginEvent();
    const bool ok = Disegna();
    eng_.EndEvent();
    return ok;
}

void CDisElemStraBase::DelAllEntDis()
{
    // A preview keeps no list of what it drew: the block it is drawn into is emptied, or the
    // drawing replaced, by whoever shows it.
}

bool CDisElemStraBase::RicreaAllEntDis(bool inBlocco)
{
    DelAllEntDis();
    return DisAllEntDis(inBlocco);
}

void CDisElemStraBase::DisLine(double x1, double y1, double x2, double y2, int layer)
{
    const int e = eng_.CreateLine(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), {x1, y1, 0}, {x2, y2, 0});
    if (!e)
        return;
    if (inBlocco_) {
        eng_.SetUserInfoToEnt(e, 0, 0);
        eng_.AddEntToBlock(e, blocco_);
    } else {
        eng_.SetUserInfoToEnt(e, 1, 1);
        eng_.AddEntToList(e);
    }
}

void CDisElemStraBase::DisContorno(const std::vector<TPtSez>& pts, int layer)
{
    for (std::size_t i = 1; i < pts.size(); ++i)
        DisLine(pts[i - 1].o, pts[i - 1].q, pts[i].o, pts[i].q, layer);
}

void CDisElemStraBase::DisVector(double x0, double y0, const std::vector<TPtSez>& pts, int layer)
{
    double x = x0, y = y0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        DisLine(x, y, pts[i].o, pts[i].q, layer);
        x = pts[i].o;
        y = pts[i].q;
    }
}

bool CDisSagomeStra::Disegna()
{
    DisSagoma(0);
    DisSagoma(1);
    return true;
}

void CDisSagomeStra::DisSagoma(int k)
{
    // k = 0 in fill 2 m below the ground, k = 1 in cut 2 m above it; the slopes reach 2 m
    // beyond the core's edges.
    const double quota = k == 0 ? -2.0 : 2.0;
    const bool riporto = k == 0;
    const std::vector<TPtSez> sx = s_.GetVrtSagmComplSx(quota, riporto, 2.0, 3.0);
    const std::vector<TPtSez> dx = s_.GetVrtSagmComplDx(quota, riporto, 2.0, 3.0);
    const std::vector<TPtSez> nucleo = s_.GetVrtSagmCentr(quota);
    if (nucleo.empty())
        return;
    std::vector<TPtSez> tutta(sx.rbegin(), sx.rend());
    if (!tutta.empty())
        tutta.pop_back();   // the core's edge comes with the core
    tutta.insert(tutta.end(), nucleo.begin(), nucleo.end());
    if (!dx.empty())
        tutta.insert(tutta.end(), dx.begin() + 1, dx.end());
    DisContorno(tutta, layer_[0]);
    DisContorno(nucleo, layer_[2]);
    // The template's walls and ditches on each side. A wall stands at the core's edge: in fill
    // its top is the edge (it holds the fill up), in cut its foot is (it holds the bank back).
    // A ditch runs along the foot of the side: at the core's edge in cut, at the slope's toe in
    // fill.
    for (const int lato : {-1, 1}) {
        const TPtSez bordo = lato < 0 ? nucleo.front() : nucleo.back();
        if (const CMuri* m = lato < 0 ? el_.GetMuroSx(s_) : el_.GetMuroDx(s_)) {
            const double alt = m->altezza > 0 ? m->altezza : 0.0;
            DisContorno(m->GetContorno(bordo.o, riporto ? bordo.q : bordo.q + alt, lato, lato < 0, 0.0), layer_[0]);
        }
        if (const CFossi* f = el_.GetFosso(lato < 0 ? s_.fossoSx : s_.fossoDx)) {
            const std::vector<TPtSez>& lat = lato < 0 ? sx : dx;
            const TPtSez piede = riporto && !lat.empty() ? lat.back() : bordo;
            const std::vector<TPtSez> c = f->GetContorno(piede.o, piede.q, lato, false);
            if (!c.empty())
                DisContorno(c, layer_[0]);
            else
                DisVector(piede.o, piede.q, f->GetBasamento(piede.o, piede.q, lato, false), layer_[0]);
        }
    }
}

bool CDisFossi::Disegna()
{
    const std::vector<TPtSez> c = f_.GetContorno(0.0, 0.0, 1, false);
    if (!c.empty()) {
        DisContorno(c, layer_[0]);
        return true;
    }
    DisVector(0.0, 0.0, f_.GetBasamento(0.0, 0.0, 1, false), layer_[0]);
    return true;
}

bool CDisMuri::Disegna()
{
    DisContorno(m_.GetContorno(0.0, 0.0, 1, false, 3.0), layer_[0]);
    return true;
}
