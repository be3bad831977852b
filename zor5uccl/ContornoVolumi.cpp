// SPDX-License-Identifier: MIT
// Boundary storage, its grid index and the clipping of triangles by splitting.
#include "ContornoVolumi.h"

#include "CalcoloPezzo.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>

namespace {

bool Uguali(double x0, double y0, double x1, double y1)
{
    return std::fabs(x0 - x1) <= VOL_TOLL && std::fabs(y0 - y1) <= VOL_TOLL;
}

TVrtTri Tri(const double x[3], const double y[3], const double z[3])
{
    TVrtTri t;
    for (int i = 0; i < 4; ++i) {
        t.x[i] = x[i % 3];
        t.y[i] = y[i % 3];
        t.z[i] = z[i % 3];
    }
    return t;
}

}  // namespace

CContornoVol::CContornoVol() = default;
CContornoVol::~CContornoVol() = default;

void CContornoVol::Annulla()
{
    x_.clear();
    y_.clear();
    n_ = 0;
    dentro_.reset();
    inizio_.clear();
    celle_.clear();
    nx_ = ny_ = 0;
}

bool CContornoVol::Assegna(const std::vector<TCoVrt>& punti)
{
    Annulla();
    if (punti.size() > VOL_MAX_VRT_CONTORNO)
        return false;
    std::vector<double> x, y;
    for (const TCoVrt& p : punti) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e12 || std::fabs(p.y) > 1e12)
            return false;
        if (!x.empty() && Uguali(x.back(), y.back(), p.x, p.y))
            continue;
        x.push_back(p.x);
        y.push_back(p.y);
    }
    while (x.size() > 1 && Uguali(x.front(), y.front(), x.back(), y.back())) {
        x.pop_back();
        y.pop_back();
    }
    if (x.size() < 3)
        return false;
    const size_t n = x.size();
    size_t basso = 0;
    for (size_t i = 1; i < n; ++i)
        if (y[i] < y[basso] || (y[i] == y[basso] && x[i] < x[basso]))
            basso = i;
    const size_t inizio = (basso + n - 1) % n;
    n_ = n;
    for (size_t k = 0; k < n + 2; ++k) {
        x_.push_back(x[(inizio + k) % n]);
        y_.push_back(y[(inizio + k) % n]);
    }
    Indicizza();
    return true;
}

void CContornoVol::AssegnaTriangolo(const TVrtTri& t)
{
    Annulla();
    int basso = 0;
    for (int i = 1; i < 3; ++i)
        if (t.y[i] < t.y[basso] || (t.y[i] == t.y[basso] && t.x[i] < t.x[basso]))
            basso = i;
    n_ = 3;
    for (int k = 0; k < 5; ++k) {
        x_.push_back(t.x[(basso + k) % 3]);
        y_.push_back(t.y[(basso + k) % 3]);
    }
    Indicizza();
}

void CContornoVol::Indicizza()
{
    // A small boundary is read exactly (PtDentro); a large one through the
    // point-in-contour index.
    dentro_.reset();
    if (n_ > kMaxLatiEsatti)
        dentro_ = std::make_unique<CCntIndice>(x_.data(), y_.data(), n_ + 1);
    inizio_.clear();
    celle_.clear();
    nx_ = ny_ = 0;
    if (n_ <= 8)
        return;   // a few sides are read all at once
    const auto [xmin, xmax] = std::minmax_element(x_.begin(), x_.begin() + static_cast<long>(n_));
    const auto [ymin, ymax] = std::minmax_element(y_.begin(), y_.begin() + static_cast<long>(n_));
    gx0_ = *xmin;
    gy0_ = *ymin;
    const double w = std::max(*xmax - *xmin, VOL_TOLL), h = std::max(*ymax - *ymin, VOL_TOLL);
    const double celle = std::clamp(static_cast<double>(n_), 1.0, 4.0e6);
    passo_ = std::max(std::sqrt(w * h / celle), std::max(w, h) / 4096.0);
    nx_ = static_cast<int>(w / passo_) + 1;
    ny_ = static_cast<int>(h / passo_) + 1;
    auto cella = [&](double v, double o, int n) {
        return std::clamp(static_cast<int>(std::floor((v - o) / passo_)), 0, n - 1);
    };
    std::vector<uint32_t> conta(static_cast<size_t>(nx_) * static_cast<size_t>(ny_) + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < n_; ++k) {
            const int i0 = cella(std::min(x_[k], x_[k + 1]) - VOL_TOLL, gx0_, nx_);
            const int i1 = cella(std::max(x_[k], x_[k + 1]) + VOL_TOLL, gx0_, nx_);
            const int j0 = cella(std::min(y_[k], y_[k + 1]) - VOL_TOLL, gy0_, ny_);
            const int j1 = cella(std::max(y_[k], y_[k + 1]) + VOL_TOLL, gy0_, ny_);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    const size_t c = static_cast<size_t>(j) * static_cast<size_t>(nx_) + static_cast<size_t>(i);
                    if (pass == 0)
                        ++conta[c + 1];
                    else
                        celle_[inizio_[c] + conta[c]++] = static_cast<uint32_t>(k);
                }
        }
        if (pass == 0) {
            for (size_t c = 1; c < conta.size(); ++c)
                conta[c] += conta[c - 1];
            inizio_ = conta;
            celle_.resize(inizio_.back());
            std::fill(conta.begin(), conta.end(), 0);
        }
    }
}

void CContornoVol::LatiVicini(double x0, double y0, double x1, double y1, std::vector<uint32_t>& lati) const
{
    lati.clear();
    auto incontra = [&](size_t k) {
        return std::max(x_[k], x_[k + 1]) >= x0 && std::min(x_[k], x_[k + 1]) <= x1 &&
               std::max(y_[k], y_[k + 1]) >= y0 && std::min(y_[k], y_[k + 1]) <= y1;
    };
    if (nx_ == 0) {
        for (size_t k = 0; k < n_; ++k)
            if (incontra(k))
                lati.push_back(static_cast<uint32_t>(k));
        return;
    }
    if (x1 < gx0_ - passo_ || y1 < gy0_ - passo_ || x0 > gx0_ + passo_ * (nx_ + 1) || y0 > gy0_ + passo_ * (ny_ + 1))
        return;
    auto cella = [&](double v, double o, int n) {
        return std::clamp(static_cast<int>(std::floor((v - o) / passo_)), 0, n - 1);
    };
    const int i0 = cella(x0, gx0_, nx_), i1 = cella(x1, gx0_, nx_);
    const int j0 = cella(y0, gy0_, ny_), j1 = cella(y1, gy0_, ny_);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const size_t c = static_cast<size_t>(j) * static_cast<size_t>(nx_) + static_cast<size_t>(i);
            for (uint32_t e = inizio_[c]; e < inizio_[c + 1]; ++e)
                if (incontra(celle_[e]))
                    lati.push_back(celle_[e]);
        }
    std::sort(lati.begin(), lati.end());
    lati.erase(std::unique(lati.begin(), lati.end()), lati.end());
}

double CContornoVol::Area() const
{
    // Relative to the first point, so that national-grid offsets lose no digits.
    double s = 0;
    for (size_t i = 1; i <= n_; ++i)
        s += ((x_[i - 1] - x_[0]) - (x_[i + 1] - x_[0])) * (y_[i] - y_[0]);
    return std::fabs(s / 2);
}

bool CContornoVol::PtDentroOSul(double x, double y) const
{
    if (Vuoto())
        return true;
    if (dentro_)
        return dentro_->Posizione(x, y) != TPosCnt::Fuori;
    return Posizione(x, y) >= 0;
}

int CContornoVol::Posizione(double x, double y) const
{
    bool dentro = false;
    for (size_t k = 0; k < n_; ++k) {
        const double ax = x_[k], ay = y_[k], bx = x_[k + 1], by = y_[k + 1];
        if (x == ax && y == ay)
            return 0;
        const bool attraversa = (ay > y) != (by > y);
        if (!attraversa && !(ay == y && by == y))
            continue;
        const double o = Orient2dExact(ax, ay, bx, by, x, y);
        if (o == 0 && std::min(ax, bx) <= x && x <= std::max(ax, bx) && std::min(ay, by) <= y && y <= std::max(ay, by))
            return 0;   // on the side
        if (attraversa && (o > 0) == (by > ay))
            dentro = !dentro;
    }
    return dentro ? 1 : -1;
}

bool CContornoVol::PtDentro(double x, double y) const
{
    if (Vuoto())
        return true;
    if (dentro_)
        return dentro_->Posizione(x, y) == TPosCnt::Dentro;
    // Exact, without rounding the point: a thin piece beside the boundary is
    // decided by where it lies, not by the millimetre grid.
    return Posizione(x, y) > 0;
}

bool CContornoVol::Ritaglia(const TVrtTri& t0, std::vector<TVrtTri>& pezzi) const
{
    if (Vuoto()) {
        pezzi.push_back(t0);
        return true;
    }
    const size_t primoPezzo = pezzi.size();
    if (n_ == 3)
        return RitagliaConTriangolo(t0, pezzi);
    std::vector<TLavoro>& lavoro = lavoro_;
    std::vector<uint32_t>& lati = lati_;
    lavoro.clear();
    lavoro.push_back(TLavoro{t0, true, true});
    int fatti = 0;
    bool intero = false;
    while (!lavoro.empty() && ++fatti <= VOL_MAX_PEZZI_TRI) {
        const TLavoro w = lavoro.back();
        lavoro.pop_back();
        const TVrtTri& t = w.t;
        // 1. Flat pieces are dropped. Two vertices within the tolerance do not
        // drop a piece: a long sliver still holds area (the tolerance stays on
        // the splits, which never happen at a point equal to a vertex).
        if (Orient2dExact(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]) == 0.0)
            continue;
        // 2. A triangle boundary keeps a model triangle equal to it whole.
        if (w.primo && n_ == 3) {
            bool uguale = false;
            for (int s = 0; s < 3 && !uguale; ++s)
                uguale = Uguali(t.x[0], t.y[0], x_[s], y_[s]) && Uguali(t.x[1], t.y[1], x_[s + 1], y_[s + 1]) &&
                         Uguali(t.x[2], t.y[2], x_[s + 2], y_[s + 2]);
            if (uguale) {
                pezzi.push_back(t);
                intero = true;
                continue;
            }
        }
        const double bx0 = std::min({t.x[0], t.x[1], t.x[2]}) - VOL_TOLL;
        const double bx1 = std::max({t.x[0], t.x[1], t.x[2]}) + VOL_TOLL;
        const double by0 = std::min({t.y[0], t.y[1], t.y[2]}) - VOL_TOLL;
        const double by1 = std::max({t.y[0], t.y[1], t.y[2]}) + VOL_TOLL;
        LatiVicini(bx0, by0, bx1, by1, lati);
        const double gx = (2 * t.x[0] + t.x[1] + t.x[2]) / 4, gy = (2 * t.y[0] + t.y[1] + t.y[2]) / 4;
        if (lati.empty()) {
            // No side near: the piece is wholly inside or wholly outside.
            if (PtDentro(gx, gy)) {
                pezzi.push_back(t);
                intero = w.primo;
            }
            continue;
        }
        const double verso = Orient2dExact(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]) > 0 ? 1.0 : -1.0;
        // 3. A boundary vertex inside the piece (or on a side) splits it into three.
        if (w.passo3) {
            bool diviso = false;
            for (uint32_t k : lati) {
                for (size_t v : {static_cast<size_t>(k), static_cast<size_t>(k) + 1}) {
                    const double px = x_[v], py = y_[v];
                    if (Uguali(px, py, t.x[0], t.y[0]) || Uguali(px, py, t.x[1], t.y[1]) ||
                        Uguali(px, py, t.x[2], t.y[2]))
                        continue;
                    bool dentro = true;
                    for (int i = 0; i < 3 && dentro; ++i)
                        dentro = verso * Orient2dExact(t.x[i], t.y[i], t.x[i + 1], t.y[i + 1], px, py) >= 0;
                    if (!dentro)
                        continue;
                    double pz = 0;
                    QuotaSulPezzo(t, px, py, pz);
                    for (int i = 0; i < 3; ++i) {
                        const double xs[3] = {t.x[i], t.x[i + 1], px}, ys[3] = {t.y[i], t.y[i + 1], py};
                        const double zs[3] = {t.z[i], t.z[i + 1], pz};
                        lavoro.push_back(TLavoro{Tri(xs, ys, zs), true, false});
                    }
                    diviso = true;
                    break;
                }
                if (diviso)
                    break;
            }
            if (diviso)
                continue;
        }
        // 4. A boundary side crossing a side of the piece splits it in two there.
        bool diviso = false;
        for (uint32_t k : lati) {
            const double ax = x_[k], ay = y_[k], bx = x_[k + 1], by = y_[k + 1];
            for (int i = 0; i < 3 && !diviso; ++i) {
                const double o1 = Orient2dExact(t.x[i], t.y[i], t.x[i + 1], t.y[i + 1], ax, ay);
                const double o2 = Orient2dExact(t.x[i], t.y[i], t.x[i + 1], t.y[i + 1], bx, by);
                if (!((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)))
                    continue;
                const double o3 = Orient2dExact(ax, ay, bx, by, t.x[i], t.y[i]);
                const double o4 = Orient2dExact(ax, ay, bx, by, t.x[i + 1], t.y[i + 1]);
                if (!((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
                    continue;
                // The signs above are exact; the crossing itself from plain cross
                // products relative to the boundary side's start.
                const double ex = bx - ax, ey = by - ay;
                const double c3 = ex * (t.y[i] - ay) - ey * (t.x[i] - ax);
                const double c4 = ex * (t.y[i + 1] - ay) - ey * (t.x[i + 1] - ax);
                const double s = c3 != c4 ? std::clamp(c3 / (c3 - c4), 0.0, 1.0) : 0.5;
                const double px = t.x[i] + s * (t.x[i + 1] - t.x[i]), py = t.y[i] + s * (t.y[i + 1] - t.y[i]);
                if (Uguali(px, py, t.x[i], t.y[i]) || Uguali(px, py, t.x[i + 1], t.y[i + 1]))
                    continue;
                const double pz = t.z[i] + s * (t.z[i + 1] - t.z[i]);
                const int j = (i + 2) % 3;
                const double xa[3] = {t.x[i], px, t.x[j]}, ya[3] = {t.y[i], py, t.y[j]}, za[3] = {t.z[i], pz, t.z[j]};
                const double xb[3] = {px, t.x[i + 1], t.x[j]}, yb[3] = {py, t.y[i + 1], t.y[j]};
                const double zb[3] = {pz, t.z[i + 1], t.z[j]};
                lavoro.push_back(TLavoro{Tri(xa, ya, za), false, false});
                lavoro.push_back(TLavoro{Tri(xb, yb, zb), false, false});
                diviso = true;
            }
            if (diviso)
                break;
        }
        if (diviso)
            continue;
        // 5. Kept when inside. A vertex made at a crossing lies on the boundary
        // only to rounding: "on" is within the tolerance of a near side.
        auto dentroOSul = [&](double x, double y) {
            if (PtDentroOSul(x, y))
                return true;
            for (uint32_t k : lati) {
                const double ax = x_[k], ay = y_[k], dx = x_[k + 1] - ax, dy = y_[k + 1] - ay;
                const double l2 = dx * dx + dy * dy;
                const double u = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0.0;
                if (std::hypot(x - ax - u * dx, y - ay - u * dy) <= VOL_TOLL)
                    return true;
            }
            return false;
        };
        if (dentroOSul(t.x[0], t.y[0]) && dentroOSul(t.x[1], t.y[1]) && dentroOSul(t.x[2], t.y[2]) &&
            PtDentro(gx, gy)) {
            pezzi.push_back(t);
            intero = w.primo;
        }
    }
    return intero && pezzi.size() == primoPezzo + 1;
}

bool CContornoVol::RitagliaConTriangolo(const TVrtTri& t, std::vector<TVrtTri>& pezzi) const
{
    // A triangle within a triangle: both convex, so the piece is the model
    // triangle cut by the boundary's three half-planes, one after the other,
    // then fanned from its first vertex. Which side a vertex lies on is
    // decided exactly; the crossings are interpolated, heights with them.
    if (Orient2dExact(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]) == 0.0)
        return false;
    for (int s = 0; s < 3; ++s)
        if (Uguali(t.x[0], t.y[0], x_[s], y_[s]) && Uguali(t.x[1], t.y[1], x_[s + 1], y_[s + 1]) &&
            Uguali(t.x[2], t.y[2], x_[s + 2], y_[s + 2])) {
            pezzi.push_back(t);
            return true;
        }
    const double verso = Orient2dExact(x_[0], y_[0], x_[1], y_[1], x_[2], y_[2]) > 0 ? 1.0 : -1.0;
    struct P {
        double x, y, z;
    };
    P a[9], b[9];
    int n = 3;
    for (int i = 0; i < 3; ++i)
        a[i] = {t.x[i], t.y[i], t.z[i]};
    bool tagliato = false;
    for (int k = 0; k < 3 && n > 0; ++k) {
        const double ax = x_[k], ay = y_[k], ex = x_[k + 1] - ax, ey = y_[k + 1] - ay;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P& p = a[i];
            const P& q = a[(i + 1) % n];
            const double op = verso * Orient2dExact(ax, ay, x_[k + 1], y_[k + 1], p.x, p.y);
            const double oq = verso * Orient2dExact(ax, ay, x_[k + 1], y_[k + 1], q.x, q.y);
            if (op >= 0)
                b[m++] = p;
            if ((op > 0 && oq < 0) || (op < 0 && oq > 0)) {
                const double cp = ex * (p.y - ay) - ey * (p.x - ax);
                const double cq = ex * (q.y - ay) - ey * (q.x - ax);
                const double u = cp != cq ? std::clamp(cp / (cp - cq), 0.0, 1.0) : 0.5;
                b[m++] = {p.x + u * (q.x - p.x), p.y + u * (q.y - p.y), p.z + u * (q.z - p.z)};
                tagliato = true;
            }
            if (op < 0)
                tagliato = true;
        }
        n = m;
        std::copy(b, b + m, a);
    }
    const size_t primo = pezzi.size();
    for (int i = 1; i + 1 < n; ++i) {
        if (Orient2dExact(a[0].x, a[0].y, a[i].x, a[i].y, a[i + 1].x, a[i + 1].y) == 0.0)
            continue;
        const double xs[3] = {a[0].x, a[i].x, a[i + 1].x}, ys[3] = {a[0].y, a[i].y, a[i + 1].y};
        const double zs[3] = {a[0].z, a[i].z, a[i + 1].z};
        pezzi.push_back(Tri(xs, ys, zs));
    }
    if (!tagliato && pezzi.size() == primo + 1) {
        pezzi.back() = t;   // the model triangle whole
        return true;
    }
    return false;
}
