// SPDX-License-Identifier: MIT
// Runs against the plane, the modes and the balance.
#include "CalcVolumiEx.h"
#include "PezziPreparati.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool Valido(double v)
{
    return std::isfinite(v) && std::fabs(v) < LIM_NON_VALIDO;
}

constexpr double kGonInRad = 3.14159265358979323846 / 200.0;

}  // namespace

bool PianoPer3Punti(const double x[3], const double y[3], const double z[3], TOPO_PLANE& p)
{
    for (int i = 0; i < 3; ++i)
        if (!Valido(x[i]) || !Valido(y[i]) || !Valido(z[i]))
            return false;
    // Relative to the first point, so that national-grid offsets lose no digits.
    const double x1 = x[1] - x[0], y1 = y[1] - y[0], z1 = z[1] - z[0];
    const double x2 = x[2] - x[0], y2 = y[2] - y[0], z2 = z[2] - z[0];
    const double d = x1 * y2 - x2 * y1;
    const double scala = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
    if (!(std::fabs(d) > 1e-12 * scala * scala))
        return false;
    p.a = (z1 * y2 - z2 * y1) / d;
    p.b = (x1 * z2 - x2 * z1) / d;
    p.c = z[0] - p.a * x[0] - p.b * y[0];
    return std::isfinite(p.a) && std::isfinite(p.b) && std::isfinite(p.c);
}

CCalcVolumiEx::CCalcVolumiEx(const CTri& tri) : tri_(tri)
{
    set_.Costruisci(tri_, contorno_);
}

bool CCalcVolumiEx::SetBoundary(const std::vector<TCoVrt>& poligono)
{
    if (!contorno_.Assegna(poligono)) {
        set_.Costruisci(tri_, contorno_);
        return false;
    }
    set_.Costruisci(tri_, contorno_);
    return true;
}

void CCalcVolumiEx::ResetBoundary()
{
    contorno_.Annulla();
    set_.Costruisci(tri_, contorno_);
}

void CCalcVolumiEx::SetTriangleSet(const TVrtTri& contorno, const std::vector<int32_t>& candidati)
{
    contorno_.AssegnaTriangolo(contorno);
    set_.CostruisciDa(tri_, contorno_, candidati);
}

void CCalcVolumiEx::NessunModo()
{
    info_.modo = VOL_MODO_NESSUNO;
}

int CCalcVolumiEx::SetModeHoriz(double h)
{
    if (!Valido(h)) {
        NessunModo();
        return -1;
    }
    piano_ = {0, 0, h};
    info_.modo = VOL_MODO_ORIZZ;
    info_.quota = h;
    return 0;
}

int CCalcVolumiEx::SetMode3Pt(const TOpzCalcVol& opz)
{
    TOPO_PLANE p;
    if (!PianoPer3Punti(opz.x, opz.y, opz.z, p)) {
        NessunModo();
        return -1;
    }
    piano_ = p;
    info_.modo = VOL_MODO_3PT;
    for (int i = 0; i < 3; ++i) {
        info_.nomePunto[i] = opz.nome[i];
        info_.x[i] = opz.x[i];
        info_.y[i] = opz.y[i];
        info_.z[i] = opz.z[i];
    }
    return 0;
}

int CCalcVolumiEx::SetModePlane(const TOPO_PLANE& p)
{
    if (!Valido(p.a) || !Valido(p.b) || !Valido(p.c)) {
        NessunModo();
        return -1;
    }
    piano_ = p;
    info_.modo = VOL_MODO_PIANO;
    info_.piano = p;
    return 0;
}

int CCalcVolumiEx::SetModePendenza(const TOpzCalcVol& opz)
{
    if (!Valido(opz.azimut) || !Valido(opz.pendenza1) || !Valido(opz.pendenza2)) {
        NessunModo();
        return -1;
    }
    const double t = opz.azimut * kGonInRad, t2 = (opz.azimut + 100) * kGonInRad;
    const double x[3] = {opz.x[0], opz.x[0] + std::sin(t), opz.x[0] + std::sin(t2)};
    const double y[3] = {opz.y[0], opz.y[0] + std::cos(t), opz.y[0] + std::cos(t2)};
    const double z[3] = {opz.z[0], opz.z[0] + opz.pendenza1 / 100, opz.z[0] + opz.pendenza2 / 100};
    TOPO_PLANE p;
    if (!PianoPer3Punti(x, y, z, p)) {
        NessunModo();
        return -1;
    }
    piano_ = p;
    info_.modo = VOL_MODO_PENDENZA;
    for (int i = 0; i < 3; ++i)
        info_.nomePunto[i] = opz.nome[i];
    info_.x[0] = opz.x[0];
    info_.y[0] = opz.y[0];
    info_.z[0] = opz.z[0];
    info_.azimut = opz.azimut;
    info_.pendenza1 = opz.pendenza1;
    info_.pendenza2 = opz.pendenza2;
    return 0;
}

int CCalcVolumiEx::SetCalcModeEx(int codice)
{
    if (codice < VOL_CALC_EX_MIN_SPOST_BIL || codice > VOL_CALC_EX_MIN_SPOST)
        return -1;
    info_.modo = static_cast<int16_t>(VOL_MODO_MIN_SPOST_BIL + (codice - VOL_CALC_EX_MIN_SPOST_BIL));
    return 0;
}

TTotaliVol CCalcVolumiEx::Totali(const TOPO_PLANE& p) const
{
    TTotaliVol t;
    set_.PerOgniPezzo([&](size_t, const TVrtTri& pezzo) { SterroRiportoPezzo(pezzo, p, t.sterro, t.riporto); });
    return t;
}

void CCalcVolumiEx::DoCalcoloVolumi()
{
    TTotaliVol tot;
    TVrtTri t;
    for (size_t i = 0; i < set_.NumTri(); ++i) {
        if (prog_)
            prog_->Progress(set_.IndiceTri(i));
        if (report_)
            report_->ElabTriangle(set_.IndiceTri(i));
        for (size_t j = 0, n = set_.NumPezzi(i); j < n; ++j) {
            set_.Pezzo(i, j, t);
            CalcTriangConContrQuota(t, piano_, tot, report_, linee_);
        }
    }
    info_.areaPiana = tot.areaPiana;
    info_.areaReale = tot.areaReale;
    info_.sterro = tot.sterro;
    info_.riporto = tot.riporto;
}

int CCalcVolumiEx::CalcoloVolumiAssoluti()
{
    if (info_.modo == VOL_MODO_NESSUNO) {
        UnRegisterClasses();
        return -2;
    }
    info_.sterroEqRiporto = 0;
    info_.rapporto = 1.0;
    DoCalcoloVolumi();
    UnRegisterClasses();
    return 0;
}

double CCalcVolumiEx::TrovaQuotaBilanciata(const TOPO_PLANE& p0, double k) const
{
    CPezziPreparati pezzi(set_);
    if (pezzi.NumPezzi() == 0)
        return p0.c;
    pezzi.Pendenze(p0.a, p0.b);
    return pezzi.QuotaBilanciata(k) - p0.a * pezzi.CentroX() - p0.b * pezzi.CentroY();
}

int CCalcVolumiEx::CalcoloVolumiAssolutiSterroEqRiporto(double k, double& h)
{
    if (!std::isfinite(k) || k < 0) {
        UnRegisterClasses();
        return -3;
    }
    if (info_.modo == VOL_MODO_NESSUNO)
        SetModeHoriz(0);
    info_.sterroEqRiporto = 1;
    info_.rapporto = k;
    piano_.c = TrovaQuotaBilanciata(piano_, k);
    h = piano_.c;
    if (info_.modo == VOL_MODO_ORIZZ)
        info_.quota = h;
    if (info_.modo >= VOL_MODO_MIN_SPOST_BIL)
        AzimutPendenzaDelPiano();
    DoCalcoloVolumi();
    UnRegisterClasses();
    return 0;
}

void CCalcVolumiEx::AzimutPendenzaDelPiano()
{
    // The azimuth (gon from north) of steepest descent, the vector (−a, −b).
    double t = std::atan2(-piano_.a, -piano_.b) / kGonInRad;
    if (t < 0)
        t += 400;
    info_.azimut = t;
    info_.pendenza1 = (std::sin(t * kGonInRad) * piano_.a + std::cos(t * kGonInRad) * piano_.b) * 100;
    info_.pendenza2 = 0;
}
