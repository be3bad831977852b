// SPDX-License-Identifier: MIT
// Template fitting on one section.
#include "CalcSngSezStra.h"

#include <zor0util.h>
#include <zor4ucpf.h>

#include <algorithm>
#include <cmath>

namespace {

// The extension of a slope line measured up to its end: a slope of 1000 m
// bounds the search for the ground.
constexpr double kEstensioneMax = 1000.0;
// A slope end closer than this to the ground height has reached it.
constexpr double kTollTerreno = 0.0005;

// Intersection of segments a–b and c–d: the parameter along a–b.
bool IntersSegmenti(TPtSez a, TPtSez b, TPtSez c, TPtSez d, double& u)
{
    const double rx = b.o - a.o, ry = b.q - a.q, sx = d.o - c.o, sy = d.q - c.q;
    const double den = rx * sy - ry * sx;
    if (den == 0.0)
        return false;
    const double qx = c.o - a.o, qy = c.q - a.q;
    u = (qx * sy - qy * sx) / den;
    const double w = (qx * ry - qy * rx) / den;
    return u >= 0.0 && u <= 1.0 && w >= 0.0 && w <= 1.0;
}

}  // namespace

CCalcSngSezStra::CCalcSngSezStra(const CElementiStrada& elementi, const CSagomaStra& sagoma, const CSngPrfl& strada,
                                 CSngPrfl& sez)
    : elementi_(elementi), sagoma_(sagoma), strada_(strada), sez_(sez)
{
    for (std::size_t i = 0; i < sez_.vrt.size(); ++i)
        if (EstValido(sez_.vrt[i].z)) {
            if (!terreno_)
                primoValido_ = i;
            ultimoValido_ = i;
            terreno_ = true;
        }
}

bool CCalcSngSezStra::CercaIntersezConTerreno(TPtSez p0, TPtSez p1, int lato, TPtSez& h) const
{
    if (!terreno_) {
        h = p0;
        return false;
    }
    double uBest = 2.0;
    for (std::size_t i = primoValido_; i < ultimoValido_; ++i) {
        const TVrtPrfl& a = sez_.vrt[i];
        const TVrtPrfl& b = sez_.vrt[i + 1];
        if (!EstValido(a.z) || !EstValido(b.z))
            continue;
        double u = 0.0;
        if (IntersSegmenti(p0, p1, {a.dist, a.z}, {b.dist, b.z}, u) && u < uBest)
            uBest = u;
    }
    if (uBest <= 1.0) {
        h = {p0.o + uBest * (p1.o - p0.o), p0.q + uBest * (p1.q - p0.q)};
        return true;
    }
    const TVrtPrfl& v = lato < 0 ? sez_.vrt[primoValido_] : sez_.vrt[ultimoValido_];
    h = {v.dist, v.z};
    return false;
}

// The slope's end `estensione` metres beyond `da`, with the template's slope
// of that side: the slope as the template gives it from the core's edge,
// moved to start at `da` (the edge itself, or the end of a wall).
TPtSez CCalcSngSezStra::FineScarpa(double quota, int lato, bool riporto, TPtSez da, double estensione) const
{
    const std::vector<TPtSez> v = sagoma_.GetVrtSagmCompl(quota, lato, riporto, estensione, 1.0);
    if (v.size() < 2)
        return da;
    return {da.o + v.back().o - v.front().o, da.q + v.back().q - v.front().q};
}

// A slope from `da` towards the ground: the line P0–P1000 (extensions 0 and
// 1000 from `da`) meets the ground at H nearest to P0, and the extension is
// 1000·|P0 H|/|P0 P1000|; without a hit, the same with the horizontal offsets
// of the last ground vertex on that side; 0 when the two ends coincide.
void CCalcSngSezStra::CalcolaScarpa(double quota, int lato, TPtSez da, TLatoSagoma& l) const
{
    const TPtSez p0 = da, p1 = FineScarpa(quota, lato, l.riporto, da, kEstensioneMax);
    TPtSez h{};
    l.terreno = CercaIntersezConTerreno(p0, p1, lato, h);
    const double tutta = l.terreno ? Distanza2pt(p0.o, p0.q, p1.o, p1.q) : std::fabs(p1.o - p0.o);
    const double parte = l.terreno ? Distanza2pt(p0.o, p0.q, h.o, h.q) : std::fabs(h.o - p0.o);
    l.estensione = tutta > 0.0 ? kEstensioneMax * parte / tutta : 0.0;
    // Without a hit the slope runs to the last ground vertex on its side only
    // when that vertex lies beyond the slope's start.
    if (!l.terreno && (h.o - p0.o) * lato <= 0.0)
        l.estensione = 0.0;
}

// A side with a retaining wall. The wall stands at the core's edge, away from
// the road: in fill its face goes down from the edge to hold the fill, in cut
// up from the edge to hold the bank, leaning outwards by the wall's batter.
// - Variable height: the face, taken 1000 m long, is cut where it meets the
//   ground, and the wall's height is the height of that hit above or below the
//   edge; a face that meets no ground gives no wall, and the side falls back to
//   a slope from the edge.
// - Fixed height: the face is as tall as the wall; when the ground lies within
//   it, the wall stops at the ground, height interpolated as above; otherwise
//   the side has no wall and falls back to a slope from the edge.
// A side without a wall gets a slope from the edge.
TLatoSagoma CCalcSngSezStra::CalcolaLato(double quota, int lato, bool riporto) const
{
    TLatoSagoma l;
    l.riporto = riporto;
    const std::vector<TPtSez> nucleo = sagoma_.GetVrtSagmCentr(quota);
    if (nucleo.empty())
        return l;
    const TPtSez bordo = lato < 0 ? nucleo.front() : nucleo.back();
    const CMuri* muro = lato < 0 ? elementi_.GetMuroSx(sagoma_) : elementi_.GetMuroDx(sagoma_);
    if (muro != nullptr) {
        const bool variabile = muro->tipo == 1;
        const double alt = variabile ? kEstensioneMax : muro->altezza;
        if (EstValido(alt) && alt > 0.0) {
            const double scarpa = EstValido(muro->scarpa) ? std::max(0.0, muro->scarpa) : 0.0;
            const TPtSez piede{bordo.o + lato * scarpa * alt, bordo.q + (riporto ? -alt : alt)};
            TPtSez h{};
            if (CercaIntersezConTerreno(bordo, piede, lato, h)) {
                const double tutta = Distanza2pt(bordo.o, bordo.q, piede.o, piede.q);
                l.altMuro = alt * Distanza2pt(bordo.o, bordo.q, h.o, h.q) / tutta;
                l.terreno = true;
                return l;
            }
        }
    }
    CalcolaScarpa(quota, lato, bordo, l);
    return l;
}

std::vector<TPtSez> CCalcSngSezStra::PuntiLato(double quota, int lato, const TLatoSagoma& l) const
{
    std::vector<TPtSez> out;
    const std::vector<TPtSez> nucleo = sagoma_.GetVrtSagmCentr(quota);
    if (nucleo.empty())
        return out;
    TPtSez p = lato < 0 ? nucleo.front() : nucleo.back();
    out.push_back(p);
    if (l.altMuro > 0.0) {
        const CMuri* muro = lato < 0 ? elementi_.GetMuroSx(sagoma_) : elementi_.GetMuroDx(sagoma_);
        const double scarpa = muro != nullptr && EstValido(muro->scarpa) ? std::max(0.0, muro->scarpa) : 0.0;
        p = {p.o + lato * scarpa * l.altMuro, p.q + (l.riporto ? -l.altMuro : l.altMuro)};
        out.push_back(p);
    }
    if (l.estensione > 0.0)
        out.push_back(FineScarpa(quota, lato, l.riporto, p, l.estensione));
    return out;
}

double CCalcSngSezStra::Scarto(double quota, int lato, const TLatoSagoma& l) const
{
    const std::vector<TPtSez> v = PuntiLato(quota, lato, l);
    if (v.empty())
        return HUGE_VAL;
    const TPtSez fine = v.back();
    double g = sez_.GetQuotTerAtDist(fine.o);
    if (!EstValido(g)) {
        TPtSez h{};
        CercaIntersezConTerreno(fine, fine, lato, h);
        g = h.q;
    }
    return EstValido(g) ? std::fabs(fine.q - g) : HUGE_VAL;
}

bool CCalcSngSezStra::CalcSagoma(double dist)
{
    if (strada_.prgt.empty() || strada_.prgt[0].vrt.empty())
        return false;
    const double quota = strada_.GetQuotAtDistDiPrgt(0, dist);
    if (!EstValido(quota))
        return false;
    const std::vector<TPtSez> nucleo = sagoma_.GetVrtSagmCentr(quota);
    if (nucleo.empty())
        return false;

    for (int lato : {-1, 1}) {
        const TPtSez bordo = lato < 0 ? nucleo.front() : nucleo.back();
        TLatoSagoma& l = lato < 0 ? sx_ : dx_;
        l = TLatoSagoma{};
        const double g = sez_.GetQuotTerAtDist(bordo.o);
        if (!EstValido(g))
            continue;   // no ground under the edge: no slope
        const bool riporto = bordo.q > g;
        l = CalcolaLato(quota, lato, riporto);
        // The slope's end must land on the ground; else the other kind of slope
        // is tried and kept when it lands, or misses by no more.
        const double s1 = Scarto(quota, lato, l);
        if (s1 <= kTollTerreno)
            continue;
        const TLatoSagoma altro = CalcolaLato(quota, lato, !riporto);
        const double s2 = Scarto(quota, lato, altro);
        if (s2 <= kTollTerreno || s2 <= s1)
            l = altro;
    }

    // The formation: the left side from its outer end, the core, the right side.
    CPrgt p;
    p.tipo = PRGT_FORMAZIONE;
    p.nome = sagoma_.nome;
    auto aggiunge = [&](TPtSez pt, int16_t codice) {
        if (!p.vrt.empty() && std::fabs(p.vrt.back().dist - pt.o) < 1e-9 && p.vrt.back().quota == pt.q)
            return;
        TVrtPrgt v;
        v.codice = codice;
        v.dist = pt.o;
        v.quota = pt.q;
        p.vrt.push_back(v);
    };
    const std::vector<TPtSez> sx = PuntiLato(quota, -1, sx_);
    for (auto it = sx.rbegin(); it != sx.rend(); ++it)
        aggiunge(*it, COD_LIVELLETTA);
    for (const TPtSez& c : nucleo)
        aggiunge(c, COD_LIVELLETTA);
    for (const TPtSez& c : PuntiLato(quota, 1, dx_))
        aggiunge(c, COD_LIVELLETTA);

    // The ground's breaks under the formation become vertices of it, so that
    // the difference from the ground is exact between vertices.
    CheckEtInserPtPrfInPrgt(sez_, p);
    sez_.prgt.clear();
    sez_.prgt.push_back(std::move(p));

    // A template with a road-bed box: the box under the core is the section's
    // second project, its vertices with their differences from the ground.
    const std::vector<TPtSez> box = sagoma_.GetVrtCassonetto(quota);
    if (box.size() >= 2) {
        CPrgt c;
        c.tipo = PRGT_CASSONETTO;
        c.nome = sagoma_.nome;
        for (const TPtSez& b : box) {
            TVrtPrgt v;
            v.codice = COD_LIVELLETTA;
            v.dist = b.o;
            v.quota = b.q;
            c.vrt.push_back(v);
        }
        CheckEtInserPtPrfInPrgt(sez_, c);
        sez_.prgt.push_back(std::move(c));
    }
    sez_.sagoma = sagoma_.nome;
    sez_.SetModificato();
    return true;
}
