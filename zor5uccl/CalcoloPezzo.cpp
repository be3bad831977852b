// SPDX-License-Identifier: MIT
// Per-piece volumes and the crossing rule.
#include "CalcoloPezzo.h"

#include <algorithm>
#include <cmath>

namespace {

double AreaPiana(const TVrtTri& t)
{
    return 0.5 * std::fabs((t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]));
}

double AreaReale(const TVrtTri& t)
{
    const double ux = t.x[1] - t.x[0], uy = t.y[1] - t.y[0], uz = t.z[1] - t.z[0];
    const double vx = t.x[2] - t.x[0], vy = t.y[2] - t.y[0], vz = t.z[2] - t.z[0];
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

TVrtTri Pezzo(const double a[3], const double b[3], const double c[3])
{
    TVrtTri t;
    const double* v[4] = {a, b, c, a};
    for (int i = 0; i < 4; ++i) {
        t.x[i] = v[i][0];
        t.y[i] = v[i][1];
        t.z[i] = v[i][2];
    }
    return t;
}

// The three parts of a piece the plane crosses and the crossing's ends; false
// when the piece lies on one side (or the crossing cannot be computed).
bool Dividi(const TVrtTri& t, const TOPO_PLANE& p, TVrtTri parti[3], double i1[3], double i2[3])
{
    double r[3];
    int nonSopra = 0, nonSotto = 0;
    for (int i = 0; i < 3; ++i) {
        r[i] = CalcoloQuotaSuRiferimento(p, t.x[i], t.y[i]);
        nonSopra += t.z[i] <= r[i];
        nonSotto += t.z[i] >= r[i];
    }
    if (nonSopra == 3 || nonSotto == 3)
        return false;
    int lone = 0;
    for (int i = 0; i < 3; ++i)
        if (nonSopra == 1 ? t.z[i] <= r[i] : t.z[i] > r[i])
            lone = i;
    const int a = (lone + 2) % 3, b = (lone + 1) % 3;
    // The crossings from the same height differences that chose the lone
    // vertex: a piece almost in the plane has its line of intersection
    // ill-conditioned, and a point taken from it could fall anywhere; this
    // parameter lies in [0, 1] whatever the rounding.
    auto crossing = [&](int q, double out[3]) {
        const double dp = t.z[lone] - r[lone], dq = t.z[q] - r[q];
        const double s = dp != dq ? std::clamp(dp / (dp - dq), 0.0, 1.0) : 0.0;
        out[0] = t.x[lone] + s * (t.x[q] - t.x[lone]);
        out[1] = t.y[lone] + s * (t.y[q] - t.y[lone]);
        out[2] = t.z[lone] + s * (t.z[q] - t.z[lone]);
    };
    crossing(a, i1);
    crossing(b, i2);
    const double vp[3] = {t.x[lone], t.y[lone], t.z[lone]};
    const double va[3] = {t.x[a], t.y[a], t.z[a]};
    const double vb[3] = {t.x[b], t.y[b], t.z[b]};
    parti[0] = Pezzo(vp, i1, i2);
    parti[1] = Pezzo(i1, vb, i2);
    parti[2] = Pezzo(i1, vb, va);
    return true;
}

void SterroRiportoIntero(const TVrtTri& t, const TOPO_PLANE& p, double& sterro, double& riporto)
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        d += t.z[i] - CalcoloQuotaSuRiferimento(p, t.x[i], t.y[i]);
    const double v = d / 3.0 * AreaPiana(t);
    if (v > 0)
        sterro += v;
    else
        riporto -= v;
}

void Aggiunge(const TVrtTri& t, const TOPO_PLANE& p, TTotaliVol& tot, IReportGenerator* report)
{
    if (!report) {
        // The totals only: no sides or mean heights for a report.
        const double area = AreaPiana(t);
        tot.areaPiana += area;
        tot.areaReale += AreaReale(t);
        double d = 0;
        for (int i = 0; i < 3; ++i)
            d += t.z[i] - CalcoloQuotaSuRiferimento(p, t.x[i], t.y[i]);
        const double v = d / 3.0 * area;
        if (v > 0)
            tot.sterro += v;
        else
            tot.riporto -= v;
        return;
    }
    TCALCELEMTRIANGINFO r;
    CalcoloTriangElem(t, p, r);
    tot.areaPiana += r.areaPiana;
    tot.areaReale += r.areaReale;
    tot.sterro += r.sterro;
    tot.riporto += r.riporto;
    if (report)
        report->ElabTriangleResults(t, r);
}

}  // namespace

void CalcoloTriangElem(const TVrtTri& t, const TOPO_PLANE& p, TCALCELEMTRIANGINFO& r)
{
    r = TCALCELEMTRIANGINFO();
    for (int i = 0; i < 3; ++i) {
        const double dx = t.x[i + 1] - t.x[i], dy = t.y[i + 1] - t.y[i];
        r.lato[i] = std::sqrt(dx * dx + dy * dy);
        r.zRif[i] = CalcoloQuotaSuRiferimento(p, t.x[i], t.y[i]);
    }
    r.semiPerimetro = (r.lato[0] + r.lato[1] + r.lato[2]) / 2;
    r.areaPiana = AreaPiana(t);
    r.areaReale = AreaReale(t);
    r.zMedTerreno = (t.z[0] + t.z[1] + t.z[2]) / 3.0;
    r.zMedRif = (r.zRif[0] + r.zRif[1] + r.zRif[2]) / 3.0;
    r.volume = (r.zMedTerreno - r.zMedRif) * r.areaPiana;
    if (r.volume > 0)
        r.sterro = r.volume;
    else
        r.riporto = -r.volume;
}

void CalcTriangConContrQuota(const TVrtTri& t, const TOPO_PLANE& p, TTotaliVol& tot, IReportGenerator* report,
                             IConstLineAdder* linee)
{
    TVrtTri parti[3];
    double i1[3], i2[3];
    if (!Dividi(t, p, parti, i1, i2)) {
        Aggiunge(t, p, tot, report);
        return;
    }
    for (const TVrtTri& parte : parti)
        Aggiunge(parte, p, tot, report);
    if (linee)
        linee->AddLines(t, p, i1, i2);
}

bool QuotaSulPezzo(const TVrtTri& t, double x, double y, double& z)
{
    const double d = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
    if (d == 0)
        return false;
    const double l1 = ((x - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (y - t.y[0])) / d;
    const double l2 = ((t.x[1] - t.x[0]) * (y - t.y[0]) - (x - t.x[0]) * (t.y[1] - t.y[0])) / d;
    z = t.z[0] + l1 * (t.z[1] - t.z[0]) + l2 * (t.z[2] - t.z[0]);
    return true;
}

void SterroRiportoPezzo(const TVrtTri& t, const TOPO_PLANE& p, double& sterro, double& riporto)
{
    TVrtTri parti[3];
    double i1[3], i2[3];
    if (!Dividi(t, p, parti, i1, i2)) {
        SterroRiportoIntero(t, p, sterro, riporto);
        return;
    }
    for (const TVrtTri& parte : parti)
        SterroRiportoIntero(parte, p, sterro, riporto);
}
