// The prepared pieces and the fast balance.
#include "PezziPreparati.h"

#include <algorithm>
#include <cmath>
#include <limits>

CPezziPreparati::CPezziPreparati(const CTriVolume& set)
{
    double n = 0;
    set.PerOgniPezzo([&](size_t, const TVrtTri& t) {
        for (int i = 0; i < 3; ++i)
            n += 1, mx_ += t.x[i], my_ += t.y[i];
    });
    if (n > 0)
        mx_ /= n, my_ /= n;
    size_t np = 0;
    set.PerOgniPezzo([&](size_t, const TVrtTri&) { ++np; });
    for (int i = 0; i < 3; ++i) {
        x_[i].reserve(np), y_[i].reserve(np), z_[i].reserve(np);
        h_[i].resize(np);
    }
    area_.reserve(np);
    set.PerOgniPezzo([&](size_t, const TVrtTri& t) {
        double x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = t.x[i] - mx_;
            y[i] = t.y[i] - my_;
            x_[i].push_back(x[i]);
            y_[i].push_back(y[i]);
            z_[i].push_back(t.z[i]);
        }
        area_.push_back(0.5 * std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])));
    });
    for (double a : area_)
        areaTot_ += a;
}

void CPezziPreparati::Pendenze(double a, double b)
{
    const size_t n = area_.size();
    double lo = std::numeric_limits<double>::infinity(), hi = -lo, s = 0;
    for (int i = 0; i < 3; ++i) {
        const double* x = x_[i].data();
        const double* y = y_[i].data();
        const double* z = z_[i].data();
        double* h = h_[i].data();
        for (size_t j = 0; j < n; ++j) {
            h[j] = z[j] - a * x[j] - b * y[j];
            lo = std::min(lo, h[j]);
            hi = std::max(hi, h[j]);
        }
    }
    const double *h0 = h_[0].data(), *h1 = h_[1].data(), *h2 = h_[2].data();
    for (size_t j = 0; j < n; ++j)
        s += area_[j] * (h0[j] + h1[j] + h2[j]);
    hmin_ = lo;
    hmax_ = hi;
    somma_ = s / 3.0;
}

CPezziPreparati::TValori CPezziPreparati::Valuta(double c) const
{
    TValori v;
    const size_t n = area_.size();
    const double *h0 = h_[0].data(), *h1 = h_[1].data(), *h2 = h_[2].data(), *ar = area_.data();
    for (size_t j = 0; j < n; ++j) {
        const double d0 = h0[j] - c, d1 = h1[j] - c, d2 = h2[j] - c, a = ar[j];
        const double m = a * (d0 + d1 + d2) / 3.0;
        const int pos = (d0 > 0) + (d1 > 0) + (d2 > 0);
        if (pos == 0) {
            v.riporto -= m;
            v.areaRiporto += a;
        } else if (pos == 3) {
            v.sterro += m;
            v.areaSterro += a;
        } else if (pos == 1) {
            // One vertex above: the cut is the small pyramid-like part at it.
            const double p = d0 > 0 ? d0 : d1 > 0 ? d1 : d2;
            const double q = d0 > 0 ? d1 : d0, r = d2 > 0 ? d1 : d2;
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

double CPezziPreparati::QuotaBilanciata(double k)
{
    if (!(hmin_ <= hmax_))
        return 0;
    // f grows with c: no fill at hmin, no cut at hmax; there the totals are
    // the mean heights' volume alone.
    double lo = hmin_, hi = hmax_;
    if (-k * (somma_ - lo * areaTot_) >= 0)
        return lo;
    if (hi * areaTot_ - somma_ <= 0)
        return hi;
    double c = haUltima_ ? std::clamp(ultima_, lo, hi) : std::clamp(somma_ / areaTot_, lo, hi);
    for (int passo = 0; passo < 60; ++passo) {
        const TValori v = Valuta(c);
        const double f = v.riporto - k * v.sterro, df = v.areaRiporto + k * v.areaSterro;
        if (f == 0)
            break;
        if (f > 0)
            hi = c;
        else
            lo = c;
        double nuova = df > 0 ? c - f / df : lo + 0.5 * (hi - lo);
        if (!(nuova > lo && nuova < hi))
            nuova = lo + 0.5 * (hi - lo);
        const double passoC = std::fabs(nuova - c);
        c = nuova;
        if (passoC <= 1e-12 * (1 + std::fabs(c)) || hi - lo <= 1e-12 * (1 + std::fabs(c)))
            break;
    }
    ultima_ = c;
    haUltima_ = true;
    return c;
}
