// SPDX-License-Identifier: MIT
// The planes the computation finds itself: the least-squares plane, and the
// minimisations of the earth moved or of the greatest cut.
#include "CalcVolumiEx.h"
#include "PezziPreparati.h"

#include <pax3mxar.h>
#include <pax4optim.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Each piece adds all three of its vertices, so a vertex shared by several pieces counts once per
// piece; n < 3 means the set has no piece at all.
bool CCalcVolumiEx::CalcolaPianoMiglioreApprossimazione(TOPO_PLANE& p) const
{
    // Centred at the vertices' mean: at national-grid offsets the raw normal
    // equations lose every digit; the centred ones give the same plane.
    double n = 0, mx = 0, my = 0, mz = 0;
    set_.PerOgniPezzo([&](size_t, const TVrtTri& t) {
        for (int i = 0; i < 3; ++i) {
            n += 1;
            mx += t.x[i];
            my += t.y[i];
            mz += t.z[i];
        }
    });
    if (n < 3)
        return false;
    mx /= n;
    my /= n;
    mz /= n;
    // Normal equations for the unknowns (a, b, d) of z − mz = a·(x − mx) + b·(y − my) + d, summed
    // over every piece vertex.
    CMatrice ata(3, 3);
    std::vector<double> atz(3, 0.0);
    set_.PerOgniPezzo([&](size_t, const TVrtTri& t) {
        for (int i = 0; i < 3; ++i) {
            const double r[3] = {t.x[i] - mx, t.y[i] - my, 1.0};
            const double z = t.z[i] - mz;
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b)
                    ata(a, b) += r[a] * r[b];
                atz[a] += r[a] * z;
            }
        }
    });
    std::vector<double> s;
    if (!RisolviSistema(ata, atz, s))
        return false;
    // The slopes are the same centred or not; only the constant term changes.
    p.a = s[0];
    p.b = s[1];
    // Back to uncentred coordinates: c = mz + d − a·mx − b·my. For example, a = 0.1, b = 0, mx =
    // 1000, mz = 50 and d = 0 give c = −50.
    p.c = mz + s[2] - s[0] * mx - s[1] * my;
    return true;
}

double CCalcVolumiEx::ObiettivoMinSpost(const TOPO_PLANE& p, double k) const
{
    const TTotaliVol t = Totali(p);
    // With k = 1 this is simply the total earth moved, cut plus fill.
    return k * t.sterro + t.riporto;
}

// The greatest height of a vertex above the plane, divided by √(a² + b² + 1) to make it the
// distance measured square to the plane; it is −∞ when the set is empty.
double CCalcVolumiEx::SterroMassimo(const TOPO_PLANE& p) const
{
    double m = -std::numeric_limits<double>::infinity();
    set_.PerOgniPezzo([&](size_t, const TVrtTri& t) {
        for (int i = 0; i < 3; ++i)
            m = std::max(m, t.z[i] - CalcoloQuotaSuRiferimento(p, t.x[i], t.y[i]));
    });
    return m / std::sqrt(p.a * p.a + p.b * p.b + 1);
}

bool CCalcVolumiEx::TrovaPiano(double k, TRisFminunc* esito)
{
    const int modo = info_.modo;
    // Only the plane-searching modes in this range are handled, and only with a finite k ≥ 0.
    if (modo < VOL_MODO_MIN_SPOST_BIL || modo > VOL_MODO_MIN_SPOST || !std::isfinite(k) || k < 0)
        return false;
    TOPO_PLANE bf;
    if (!CalcolaPianoMiglioreApprossimazione(bf))
        return false;
    // The height is taken at the vertices' mean, so that the three unknowns
    // have like scales and national offsets lose no digits.
    CPezziPreparati pezzi(set_);
    const double mx = pezzi.CentroX(), my = pezzi.CentroY();
    // Turns a height taken at the centre back into the plane's own constant term.
    auto piano = [&](double a, double b, double c) { return TOPO_PLANE{a, b, c - a * mx - b * my}; };
    TRisFminunc r;
    if (modo == VOL_MODO_MIN_SPOST) {
        // All three unknowns are free. The search starts from the least-squares plane, with its
        // height read at the centre.
        r = mlfFminunc(
            [&](const std::vector<double>& v) {
                const CPezziPreparati::TValori t = pezzi.Valuta(v[0], v[1], v[2]);
                return k * t.sterro + t.riporto;
            },
            {bf.a, bf.b, bf.c + bf.a * mx + bf.b * my});
        piano_ = piano(r.x[0], r.x[1], r.x[2]);
    } else {
        // The other modes search only the two slopes. Each pair's height is the balanced one (fill
        // = k · cut), and the value is either k · cut + fill or the greatest cut measured square
        // to the plane, HMax − c.
        const bool spostamento = modo == VOL_MODO_MIN_SPOST_BIL;
        r = mlfFminunc(
            [&](const std::vector<double>& v) {
                pezzi.Pendenze(v[0], v[1]);
                const double c = pezzi.QuotaBilanciata(k);
                if (!spostamento)
                    return (pezzi.HMax() - c) / std::sqrt(v[0] * v[0] + v[1] * v[1] + 1);
                const CPezziPreparati::TValori t = pezzi.Valuta(c);
                return k * t.sterro + t.riporto;
            },
            {bf.a, bf.b});
        // The last evaluation inside the search need not be at r.x, so the slopes are set again
        // before the balanced height is taken.
        pezzi.Pendenze(r.x[0], r.x[1]);
        piano_ = piano(r.x[0], r.x[1], pezzi.QuotaBilanciata(k));
    }
    AzimutPendenzaDelPiano();
    if (esito)
        *esito = r;
    // piano_ has already been replaced even when the search reports invalid data; any other
    // outcome, converged or not, returns true.
    return r.esito != TEsitoFminunc::DatiNonValidi;
}
