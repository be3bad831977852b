// SPDX-License-Identifier: MIT
// The prepared pieces and the fast balance.
#include "PezziPreparati.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The bits of v spread to the even places: the Morton order of a grid cell.
uint64_t Sparsi(uint32_t v)
{
    // Each step doubles the gaps between groups of bits: first 16-bit halves, then bytes, nibbles,
    // pairs and single bits. For example, v = 3 (0b11) gives 5 (0b101).
    uint64_t x = v;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
    x = (x | (x << 2)) & 0x3333333333333333ull;
    x = (x | (x << 1)) & 0x5555555555555555ull;
    return x;
}

// Cut, fill and their plan areas summed over the pieces, the height
// differences of piece j at its three vertices given by diff(j, d).
template <class F> CPezziPreparati::TValori Somma(size_t n, const double* ar, F&& diff)
{
    CPezziPreparati::TValori v;
    for (size_t j = 0; j < n; ++j) {
        double d[3];
        diff(j, d);
        const double d0 = d[0], d1 = d[1], d2 = d[2], a = ar[j];
        // m is the signed volume between the surface and the plane over the piece: the plan area
        // times the mean of the three differences.
        const double m = a * (d0 + d1 + d2) / 3.0;
        // Only strictly positive differences count as above, so a vertex lying on the plane is on
        // the fill side.
        const int pos = (d0 > 0) + (d1 > 0) + (d2 > 0);
        if (pos == 0) {
            v.riporto -= m;
            v.areaRiporto += a;
        } else if (pos == 3) {
            v.sterro += m;
            v.areaSterro += a;
        } else if (pos == 1) {
            // One vertex above: the cut is the part at it.
            const double p = d0 > 0 ? d0 : d1 > 0 ? d1 : d2;
            const double q = d0 > 0 ? d1 : d0, r = d2 > 0 ? d1 : d2;
            // fr is the plan share of the small triangle cut off at p by the zero line, whose
            // edges are p/(p-q) and p/(p-r) of the piece's edges. Because m = cut - fill, the fill
            // follows as parte - m. For d = (1, -1, -1): fr = 0.25, cut = a/12, m = -a/3, fill =
            // 5a/12.
            const double fr = p * p / ((p - q) * (p - r));
            const double parte = a * p * fr / 3.0;
            v.sterro += parte;
            v.riporto += parte - m;
            v.areaSterro += a * fr;
            v.areaRiporto += a * (1 - fr);
        } else {
            // One vertex at or below: the fill is the part at it.
            const double q = d0 <= 0 ? d0 : d1 <= 0 ? d1 : d2;
            const double p = d0 <= 0 ? d1 : d0, r = d2 <= 0 ? d1 : d2;
            // This mirrors the one-vertex-above case: fr is the share at the single non-positive
            // vertex q, and q = 0 gives fr = 0.
            const double fr = q * q / ((p - q) * (r - q));
            const double parte = -a * q * fr / 3.0;
            v.riporto += parte;
            v.sterro += parte + m;
            v.areaRiporto += a * fr;
            v.areaSterro += a * (1 - fr);
        }
    }
    return v;
}

}  // namespace

CPezziPreparati::CPezziPreparati(const CTriVolume& set)
{
    size_t np = 0;
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
    // The first pass counts the pieces, sums their vertices for the mean and takes the plan
    // bounding box. With no pieces, the division below is skipped.
    set.PerOgniPezzo([&](size_t, const TVrtTri& t) {
        ++np;
        for (int i = 0; i < 3; ++i) {
            mx_ += t.x[i], my_ += t.y[i];
            xmin = std::min(xmin, t.x[i]), xmax = std::max(xmax, t.x[i]);
            ymin = std::min(ymin, t.y[i]), ymax = std::max(ymax, t.y[i]);
        }
    });
    if (np > 0)
        mx_ /= 3.0 * static_cast<double>(np), my_ /= 3.0 * static_cast<double>(np);
    // Pieces near each other in the plan lie on the same side of the plane
    // mostly: in Morton order of their centroids the sweeps branch alike.
    struct TChiave {
        uint64_t morton;
        uint32_t tri, pezzo;
        bool operator<(const TChiave& o) const
        {
            // Equal Morton codes are ordered by triangle and then by piece, so the order is fully
            // determined.
            return morton != o.morton ? morton < o.morton : tri != o.tri ? tri < o.tri : pezzo < o.pezzo;
        }
    };
    std::vector<TChiave> ordine;
    ordine.reserve(np);
    // The box is mapped onto 0..65535 on each axis. A side of zero width gives a scale of 0, which
    // puts every piece in cell 0 on that axis. The clamps keep rounding inside the range.
    const double sx = xmax > xmin ? 65535.0 / (xmax - xmin) : 0, sy = ymax > ymin ? 65535.0 / (ymax - ymin) : 0;
    TVrtTri t;
    for (size_t i = 0; i < set.NumTri(); ++i)
        for (size_t j = 0, n = set.NumPezzi(i); j < n; ++j) {
            set.Pezzo(i, j, t);
            const double cx = (t.x[0] + t.x[1] + t.x[2]) / 3 - xmin, cy = (t.y[0] + t.y[1] + t.y[2]) / 3 - ymin;
            const auto gx = static_cast<uint32_t>(std::clamp(cx * sx, 0.0, 65535.0));
            const auto gy = static_cast<uint32_t>(std::clamp(cy * sy, 0.0, 65535.0));
            // The x cell fills the even bits and the y cell the odd ones.
            ordine.push_back({Sparsi(gx) | (Sparsi(gy) << 1), static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
        }
    std::sort(ordine.begin(), ordine.end());
    for (int i = 0; i < 3; ++i) {
        x_[i].resize(np), y_[i].resize(np), z_[i].resize(np);
        h_[i].resize(np);
    }
    area_.resize(np);
    for (size_t j = 0; j < np; ++j) {
        set.Pezzo(ordine[j].tri, ordine[j].pezzo, t);
        double x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            // The stored x and y are offsets from the mean vertex, so the slopes a and b given
            // later turn about that point.
            x[i] = x_[i][j] = t.x[i] - mx_;
            y[i] = y_[i][j] = t.y[i] - my_;
            z_[i][j] = t.z[i];
        }
        area_[j] = 0.5 * std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
        areaTot_ += area_[j];
    }
}

// This fills h_ with each vertex's height above the plane z = a*x + b*y through the mean point. It
// also sets hmin_, hmax_ and somma_, the volume above c = 0, which Valuta(c) and QuotaBilanciata
// then read.
void CPezziPreparati::Pendenze(double a, double b)
{
    const size_t n = area_.size();
    double lo = std::numeric_limits<double>::infinity(), hi = -lo, s = 0;
    const double *x0 = x_[0].data(), *x1 = x_[1].data(), *x2 = x_[2].data();
    const double *y0 = y_[0].data(), *y1 = y_[1].data(), *y2 = y_[2].data();
    const double *z0 = z_[0].data(), *z1 = z_[1].data(), *z2 = z_[2].data();
    double *h0 = h_[0].data(), *h1 = h_[1].data(), *h2 = h_[2].data();
    for (size_t j = 0; j < n; ++j) {
        const double e0 = z0[j] - a * x0[j] - b * y0[j];
        const double e1 = z1[j] - a * x1[j] - b * y1[j];
        const double e2 = z2[j] - a * x2[j] - b * y2[j];
        h0[j] = e0, h1[j] = e1, h2[j] = e2;
        lo = std::min(lo, std::min(e0, std::min(e1, e2)));
        hi = std::max(hi, std::max(e0, std::max(e1, e2)));
        s += area_[j] * (e0 + e1 + e2);
    }
    hmin_ = lo;
    hmax_ = hi;
    somma_ = s / 3.0;
}

CPezziPreparati::TValori CPezziPreparati::Valuta(double c) const
{
    const double *h0 = h_[0].data(), *h1 = h_[1].data(), *h2 = h_[2].data();
    return Somma(area_.size(), area_.data(), [&](size_t j, double d[3]) {
        d[0] = h0[j] - c, d[1] = h1[j] - c, d[2] = h2[j] - c;
    });
}

// This works from z directly and needs no earlier call to Pendenze.
CPezziPreparati::TValori CPezziPreparati::Valuta(double a, double b, double c) const
{
    const double *x0 = x_[0].data(), *x1 = x_[1].data(), *x2 = x_[2].data();
    const double *y0 = y_[0].data(), *y1 = y_[1].data(), *y2 = y_[2].data();
    const double *z0 = z_[0].data(), *z1 = z_[1].data(), *z2 = z_[2].data();
    return Somma(area_.size(), area_.data(), [&](size_t j, double d[3]) {
        d[0] = z0[j] - a * x0[j] - b * y0[j] - c;
        d[1] = z1[j] - a * x1[j] - b * y1[j] - c;
        d[2] = z2[j] - a * x2[j] - b * y2[j] - c;
    });
}

double CPezziPreparati::QuotaBilanciata(double k)
{
    // With no pieces the bounds stay at ±infinity, and NaN heights also fail this test; 0 is
    // returned in either case.
    if (!(hmin_ <= hmax_))
        return 0;
    // f grows with c: no fill at hmin, no cut at hmax; there the totals are
    // the mean heights' volume alone.
    double lo = hmin_, hi = hmax_;
    // At c = hmin every difference is at least 0, so the fill is 0 and f = -k times the cut. If
    // that is not negative (k = 0, or no cut), lo is the answer. At hmax the cut is 0 and f is the
    // fill alone.
    if (-k * (somma_ - lo * areaTot_) >= 0)
        return lo;
    if (hi * areaTot_ - somma_ <= 0)
        return hi;
    // The search starts from the previous answer when there is one, otherwise from the mean
    // height.
    double c = haUltima_ ? std::clamp(ultima_, lo, hi) : std::clamp(somma_ / areaTot_, lo, hi);
    for (int passo = 0; passo < 60; ++passo) {
        const TValori v = Valuta(c);
        // f = fill - k*cut never decreases in c. Its slope df is the fill area plus k times the
        // cut area.
        const double f = v.riporto - k * v.sterro, df = v.areaRiporto + k * v.areaSterro;
        if (f == 0)
            break;
        if (f > 0)
            hi = c;
        else
            lo = c;
        // A Newton step is taken while it stays strictly inside the bracket that f's sign keeps
        // shrinking; otherwise the bracket is halved. The search stops after 60 steps, or when the
        // step or the bracket falls within 1e-12 relative to c.
        double nuova = df > 0 ? c - f / df : lo + 0.5 * (hi - lo);
        if (!(nuova > lo && nuova < hi))
            nuova = lo + 0.5 * (hi - lo);
        const double passoC = std::fabs(nuova - c);
        c = nuova;
        if (passoC <= 1e-12 * (1 + std::fabs(c)) || hi - lo <= 1e-12 * (1 + std::fabs(c)))
            break;
    }
    // Only an answer found by the search is remembered for the next start; the early returns leave
    // ultima_ as it was.
    ultima_ = c;
    haUltima_ = true;
    return c;
}
