// SPDX-License-Identifier: MIT
// Cline's curve under tension: the tridiagonal systems of the open and the
// periodic fit, with the terrain-model library's e^x and 1/x.
#include "SplineTensione.h"

#include <zor3dtcl.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kCordaMin = 1e-7;   // a chord of 0 counts as this

// The terrain library's EsponenteDi and InversoDi, here where the compiler
// sees them: every interval of every fit takes one and four of them.
inline double Esponente(double x)
{
    return std::exp(x > 700.0 ? 700.0 : x);
}

inline double Inverso(double x)
{
    return x == 0.0 ? VAL_NON_VALIDO : 1.0 / x;
}

// The coefficients of one interval of chord h under tension s: the diagonal
// share d = (s·coth(sh) − 1/h)/s² and the off-diagonal o = (1/h − s/sinh(sh))/s²
// (h/3 and h/6 at zero tension).
void Coefficienti(double h, double s, double& d, double& o)
{
    const double b = s * h;
    if (b < 0.1) {
        const double b2 = b * b;
        d = h * (1.0 / 3 - b2 / 45 + 2 * b2 * b2 / 945 - b2 * b2 * b2 / 4725);
        o = h * (1.0 / 6 - 7 * b2 / 360 + 31 * b2 * b2 / 15120 - 127 * b2 * b2 * b2 / 604800);
        return;
    }
    const double e1 = Esponente(-b);
    const double e2 = e1 * e1;
    const double inv = Inverso(1.0 - e2);
    const double coth = (1.0 + e2) * inv;
    const double csch = 2.0 * e1 * inv;
    const double s2 = Inverso(s * s);
    d = (s * coth - Inverso(h)) * s2;
    o = (Inverso(h) - s * csch) * s2;
}

// Solves a tridiagonal system (sub a, diagonal b, super c) for the
// right-hand sides r[0..k) in place. The elimination is the one of each side
// alone, made once for all of them (so every side gets the same bits).
template <size_t k>
void Thomas(const std::vector<double>& a, std::vector<double> b, const std::vector<double>& c,
            const std::array<std::vector<double>*, k>& r)
{
    const size_t n = b.size();
    for (size_t i = 1; i < n; ++i) {
        const double w = a[i] / b[i - 1];
        b[i] -= w * c[i - 1];
        for (std::vector<double>* v : r)
            (*v)[i] -= w * (*v)[i - 1];
    }
    for (std::vector<double>* v : r)
        (*v)[n - 1] /= b[n - 1];
    for (size_t i = n - 1; i-- > 0;)
        for (std::vector<double>* v : r)
            (*v)[i] = ((*v)[i] - c[i] * (*v)[i + 1]) / b[i];
}

// Solves the cyclic tridiagonal system of a periodic fit (m ≥ 3) for the
// right-hand sides rx and ry by the Sherman–Morrison correction of the
// plain one.
void Ciclico(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c,
             std::vector<double>& rx, std::vector<double>& ry)
{
    const size_t m = b.size();
    const double alfa = c[m - 1];   // row m−1, column 0
    const double beta = a[0];       // row 0, column m−1
    const double gamma = -b[0];
    std::vector<double> bb = b;
    bb[0] -= gamma;
    bb[m - 1] -= alfa * beta / gamma;
    std::vector<double> u(m, 0.0);
    u[0] = gamma;
    u[m - 1] = alfa;
    Thomas<3>(a, std::move(bb), c, {&rx, &ry, &u});
    for (std::vector<double>* r : {&rx, &ry}) {
        const double fatt = ((*r)[0] + beta * (*r)[m - 1] / gamma) / (1.0 + u[0] + beta * u[m - 1] / gamma);
        for (size_t i = 0; i < m; ++i)
            (*r)[i] -= fatt * u[i];
    }
}

// The unit direction at the start of the curve through three points.
void DirezioneTrePunti(double x0, double y0, double x1, double y1, double x2, double y2, double& dx, double& dy)
{
    const double h1 = std::max(std::hypot(x1 - x0, y1 - y0), kCordaMin);
    const double h2 = std::max(std::hypot(x2 - x1, y2 - y1), kCordaMin);
    const double k = h1 / (h1 + h2);
    dx = (x1 - x0) / h1 - k * ((x2 - x1) / h2 - (x1 - x0) / h1);
    dy = (y1 - y0) / h1 - k * ((y2 - y1) / h2 - (y1 - y0) / h1);
    const double l = std::hypot(dx, dy);
    if (l > 0) {
        dx /= l;
        dy /= l;
    } else {
        dx = (x1 - x0) / h1;
        dy = (y1 - y0) / h1;
    }
}

}  // namespace

bool AdattaSpline(const std::vector<double>& x, const std::vector<double>& y, double sigma, bool chiusa,
                  TSplineFit& out, double ang0, double angN)
{
    const size_t n = x.size();
    if (n < 2 || y.size() != n || (chiusa && n < 3))
        return false;
    out.xpp.assign(n, 0.0);
    out.ypp.assign(n, 0.0);
    out.h.assign(n, 0.0);
    double totale = 0;
    out.corde = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const double corda = std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
        out.h[i] = std::max(corda, kCordaMin);
        totale += out.h[i];
        out.corde += corda;
    }
    const size_t m = n - 1;   // intervals
    out.sigmaP = std::fabs(sigma) * static_cast<double>(m) / totale;
    const double s = out.sigmaP;
    std::vector<double> d(m), o(m), dx(m), dy(m);
    for (size_t i = 0; i < m; ++i) {
        Coefficienti(out.h[i], s, d[i], o[i]);
        dx[i] = (x[i + 1] - x[i]) / out.h[i];
        dy[i] = (y[i + 1] - y[i]) / out.h[i];
    }
    if (chiusa) {
        if (m == 2) {
            // Both neighbours of each vertex are the other vertex.
            const double p = d[0] + d[1], q = o[0] + o[1];
            const double det = p * p - q * q;
            const double rx0 = dx[0] - dx[1], rx1 = dx[1] - dx[0];
            const double ry0 = dy[0] - dy[1], ry1 = dy[1] - dy[0];
            out.xpp[0] = (p * rx0 - q * rx1) / det;
            out.xpp[1] = (p * rx1 - q * rx0) / det;
            out.ypp[0] = (p * ry0 - q * ry1) / det;
            out.ypp[1] = (p * ry1 - q * ry0) / det;
        } else {
            std::vector<double> a(m), b(m), c(m), rx(m), ry(m);
            for (size_t i = 0; i < m; ++i) {
                const size_t p = (i + m - 1) % m;
                a[i] = o[p];
                b[i] = d[p] + d[i];
                c[i] = o[i];
                rx[i] = dx[i] - dx[p];
                ry[i] = dy[i] - dy[p];
            }
            Ciclico(a, b, c, rx, ry);
            for (size_t i = 0; i < m; ++i) {
                out.xpp[i] = rx[i];
                out.ypp[i] = ry[i];
            }
        }
        out.xpp[m] = out.xpp[0];
        out.ypp[m] = out.ypp[0];
        return true;
    }
    if (n == 2 && sigma < 0) {
        out.sigmaP = std::fabs(sigma) / out.h[0];   // a straight segment
        return true;
    }
    double sx0, sy0, sxn, syn;
    if (sigma >= 0) {
        sx0 = std::cos(ang0 * std::numbers::pi / 180);
        sy0 = std::sin(ang0 * std::numbers::pi / 180);
        sxn = std::cos(angN * std::numbers::pi / 180);
        syn = std::sin(angN * std::numbers::pi / 180);
    } else {
        DirezioneTrePunti(x[0], y[0], x[1], y[1], x[2], y[2], sx0, sy0);
        DirezioneTrePunti(x[n - 1], y[n - 1], x[n - 2], y[n - 2], x[n - 3], y[n - 3], sxn, syn);
        sxn = -sxn;
        syn = -syn;
    }
    std::vector<double> a(n, 0.0), b(n), c(n, 0.0), rx(n), ry(n);
    b[0] = d[0];
    c[0] = o[0];
    rx[0] = dx[0] - sx0;
    ry[0] = dy[0] - sy0;
    for (size_t i = 1; i < m; ++i) {
        a[i] = o[i - 1];
        b[i] = d[i - 1] + d[i];
        c[i] = o[i];
        rx[i] = dx[i] - dx[i - 1];
        ry[i] = dy[i] - dy[i - 1];
    }
    a[m] = o[m - 1];
    b[m] = d[m - 1];
    rx[m] = sxn - dx[m - 1];
    ry[m] = syn - dy[m - 1];
    Thomas<2>(a, std::move(b), c, {&rx, &ry});
    out.xpp = std::move(rx);
    out.ypp = std::move(ry);
    return true;
}

void PuntoSpline(const std::vector<double>& x, const std::vector<double>& y, const TSplineFit& f, size_t i, double t,
                 double& px, double& py)
{
    px = TrovaSngValSpline(f.h[i], t, f.sigmaP, x[i], x[i + 1], f.xpp[i], f.xpp[i + 1]);
    py = TrovaSngValSpline(f.h[i], t, f.sigmaP, y[i], y[i + 1], f.ypp[i], f.ypp[i + 1]);
}
