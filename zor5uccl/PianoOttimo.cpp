// The planes the computation finds itself: the least-squares plane, and the
// minimisations of the earth moved or of the greatest cut.
#include "CalcVolumiEx.h"

#include <pax3mxar.h>
#include <pax4optim.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    p.a = s[0];
    p.b = s[1];
    p.c = mz + s[2] - s[0] * mx - s[1] * my;
    return true;
}

double CCalcVolumiEx::ObiettivoMinSpost(const TOPO_PLANE& p, double k) const
{
    const TTotaliVol t = Totali(p);
    return k * t.sterro + t.riporto;
}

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
    if (modo < VOL_MODO_MIN_SPOST_BIL || modo > VOL_MODO_MIN_SPOST || !std::isfinite(k) || k < 0)
        return false;
    TOPO_PLANE bf;
    if (!CalcolaPianoMiglioreApprossimazione(bf))
        return false;
    TRisFminunc r;
    if (modo == VOL_MODO_MIN_SPOST) {
        // The height is taken at the vertices' mean, so that the three
        // unknowns have like scales.
        double n = 0, mx = 0, my = 0;
        set_.PerOgniPezzo([&](size_t, const TVrtTri& t) {
            for (int i = 0; i < 3; ++i)
                n += 1, mx += t.x[i], my += t.y[i];
        });
        mx /= n;
        my /= n;
        auto piano = [&](const std::vector<double>& v) { return TOPO_PLANE{v[0], v[1], v[2] - v[0] * mx - v[1] * my}; };
        r = mlfFminunc([&](const std::vector<double>& v) { return ObiettivoMinSpost(piano(v), k); },
                       {bf.a, bf.b, bf.c + bf.a * mx + bf.b * my});
        piano_ = piano(r.x);
    } else {
        auto bilanciato = [&](const std::vector<double>& v) {
            TOPO_PLANE p{v[0], v[1], 0};
            p.c = TrovaQuotaBilanciata(p, k);
            return p;
        };
        if (modo == VOL_MODO_MIN_SPOST_BIL)
            r = mlfFminunc([&](const std::vector<double>& v) { return ObiettivoMinSpost(bilanciato(v), k); },
                           {bf.a, bf.b});
        else
            r = mlfFminunc([&](const std::vector<double>& v) { return SterroMassimo(bilanciato(v)); }, {bf.a, bf.b});
        piano_ = bilanciato(r.x);
    }
    AzimutPendenzaDelPiano();
    if (esito)
        *esito = r;
    return r.esito != TEsitoFminunc::DatiNonValidi;
}
