// SPDX-License-Identifier: MIT
// Lane-edge points of a road's axis vertices.
#include "CalcCorsiaStra.h"

#include <cmath>

namespace {
// The meeting of the line through p with direction u and the line through q
// with direction v; false when they are parallel.
bool Incontro(TPt2 p, TPt2 u, TPt2 q, TPt2 v, TPt2& out)
{
    const double den = u.x * v.y - u.y * v.x;
    if (std::fabs(den) < 1e-12)
        return false;
    const double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / den;
    out = {p.x + t * u.x, p.y + t * u.y};
    return true;
}
}  // namespace

void CCalcCorsiaStra::SettaSpecificheCorsia()
{
    if (!prf_)
        return;
    set_.SetModificato();
    CSngPrfl& p = *prf_;
    const std::vector<std::size_t> pr = p.VrtPrincipali();
    TPt2 precU{0, 0};
    bool primo = true;
    for (std::size_t n = 1; n < pr.size(); ++n) {
        TVrtPrfl& b = p.vrt[pr[n]];
        if (b.tipo != VRT_ASSE_B && b.tipo != VRT_RACCORDO)
            continue;
        TVrtPrfl& a = p.vrt[pr[n - 1]];
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        if (!(l > 0))
            continue;   // zero-length pieces are skipped
        b.offSx = -1;
        b.offDx = 1;
        const TPt2 u{(b.x - a.x) / l, (b.y - a.y) / l};
        const TPt2 dx{u.y, -u.x};   // to the right
        auto lato = [&](const TVrtPrfl& v, double off) { return TPt2{v.x + off * dx.x, v.y + off * dx.y}; };
        b.ptSx = lato(b, b.offSx);
        b.ptDx = lato(b, b.offDx);
        b.lati = true;
        TPt2 sx = lato(a, b.offSx), dxp = lato(a, b.offDx);
        if (!primo && a.lati) {
            TPt2 q;
            if (Incontro(a.ptSx, precU, sx, u, q))
                sx = q;
            if (Incontro(a.ptDx, precU, dxp, u, q))
                dxp = q;
        }
        a.ptSx = sx;
        a.ptDx = dxp;
        a.lati = true;
        precU = u;
        primo = false;
    }
    p.RicalcolaRaccordi();
    p.SetModificato();
}
