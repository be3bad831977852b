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
    // The template's walls are not fitted here: a side with a wall gets a slope.
    (void)elementi_;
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

TLatoSagoma CCalcSngSezStra::CalcolaLato(double quota, int lato, bool riporto) const
{
    TLatoSagoma l;
    l.riporto = riporto;
    const std::vector<TPtSez> v0 = sagoma_.GetVrtSagmCompl(quota, lato, riporto, 0.0, 1.0);
    const std::vector<TPtSez> v1 = sagoma_.GetVrtSagmCompl(quota, lato, riporto, kEstensioneMax, 1.0);
    if (v0.empty() || v1.empty())
        return l;
    const TPtSez p0 = v0.back(), p1 = v1.back();
    TPtSez h{};
    l.terreno = CercaIntersezConTerreno(p0, p1, lato, h);
    // Slope parameter p0 + (p1 − p0)·|P0 H| / |P0 P1000|, along the line on a
    // hit, horizontally without; p0 when the two ends coincide.
    const double tutta = l.terreno ? Distanza2pt(p0.o, p0.q, p1.o, p1.q) : std::fabs(p1.o - p0.o);
    const double parte = l.terreno ? Distanza2pt(p0.o, p0.q, h.o, h.q) : std::fabs(h.o - p0.o);
    l.estensione = tutta > 0.0 ? kEstensioneMax * parte / tutta : 0.0;
    // Without a hit the slope runs to the last ground vertex on its side only
    // when that vertex lies beyond the edge.
    if (!l.terreno && (h.o - p0.o) * lato <= 0.0)
        l.estensione = 0.0;
    return l;
}

double CCalcSngSezStra::Scarto(double quota, int lato, const TLatoSagoma& l) const
{
    const std::vector<TPtSez> v = sagoma_.GetVrtSagmCompl(quota, lato, l.riporto, l.estensione, 1.0);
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

    // The formation: left slope from its outer end, the core, the right slope.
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
    if (sx_.estensione > 0.0)
        aggiunge(sagoma_.GetVrtSagmCompl(quota, -1, sx_.riporto, sx_.estensione, 1.0).back(), COD_LIVELLETTA);
    for (const TPtSez& c : nucleo)
        aggiunge(c, COD_LIVELLETTA);
    if (dx_.estensione > 0.0)
        aggiunge(sagoma_.GetVrtSagmCompl(quota, 1, dx_.riporto, dx_.estensione, 1.0).back(), COD_LIVELLETTA);

    // The ground's breaks under the formation become vertices of it, so that
    // the difference from the ground is exact between vertices.
    CheckEtInserPtPrfInPrgt(sez_, p);
    sez_.prgt.clear();
    sez_.prgt.push_back(std::move(p));
    sez_.sagoma = sagoma_.nome;
    sez_.SetModificato();
    return true;
}
