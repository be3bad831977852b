// SPDX-License-Identifier: MIT
// Cline's planar curve under tension: evaluation of one coordinate on one
// interval, and the exponential and reciprocal the fit uses.
#include "zor3dtcl.h"

#include <algorithm>
#include <cmath>
#include <limits>

double EsponenteDi(double x)
{
    return std::exp(x > 700.0 ? 700.0 : x);
}

double InversoDi(double x)
{
    return x == 0.0 ? VAL_NON_VALIDO : 1.0 / x;
}

namespace {

// The divisors of the series' terms, 3!, 5!, … 23! as the products
// 6·(4·5)·(6·7)… give them, and for each a number not below its reciprocal:
// (1/d)·(1 + 2⁻⁵⁰) exceeds 1/d whatever its two roundings do.
struct TDivisori {
    double fatt[10], inverso[10];
};
constexpr TDivisori kDivisori = [] {
    TDivisori r{};
    double fatt = 6.0;
    for (int k = 1; k <= 10; ++k) {
        r.fatt[k - 1] = fatt;
        r.inverso[k - 1] = (1.0 / fatt) * (1.0 + 0x1p-50);
        fatt *= (2.0 * k + 2.0) * (2.0 * k + 3.0);
    }
    return r;
}();

}  // namespace

// (sinh(a)/sinh(b) − a/b) / s², with a = s·u, b = s·h, 0 ≤ u ≤ h. Written so
// that neither a small tension (where the difference cancels) nor a large one
// (where sinh overflows) loses it.
CTermineSpline::CTermineSpline(double h, double s) : h_(h), s_(s), b_(s * h), serie_(b_ <= 1.0)
{
    static_assert(kTermini == 10, "the divisors' table holds ten terms");
    if (serie_) {
        // b·sinh(a) − a·sinh(b) = a·b·Σ (a^2k − b^2k)/(2k+1)!, k ≥ 1, so
        // the term is u/(h·sinh(b)/b) · Σ (u^2k − h^2k)·s^(2k−2)/(2k+1)!,
        // free of cancellation; at s = 0 it is the cubic spline's u(u² − h²)/(6h).
        // Here the parts that do not depend on u, term by term.
        const double s2 = s * s;
        const double h2 = h * h;
        double ph = h2, ps = 1.0;
        double sb = 1.0, termine = 1.0;   // sinh(b)/b
        for (int k = 1; k <= kTermini; ++k) {
            ph_[k - 1] = ph;
            ps_[k - 1] = ps;
            fatt_[k - 1] = kDivisori.fatt[k - 1];
            ph *= h2;
            ps *= s2;
            termine *= b_ * b_ / ((2.0 * k) * (2.0 * k + 1.0));
            sb += termine;
        }
        hsb_ = h * sb;
    } else {
        // sinh(a)/sinh(b) = e^(a−b)·(1 − e^(−2a)) / (1 − e^(−2b)).
        den_ = -std::expm1(-2.0 * b_);
        s2_ = s * s;
    }
}

double CTermineSpline::operator()(double u) const
{
    if (serie_) {
        const double u2 = u * u;
        double pu = u2, somma = 0.0;
        for (int k = 0; k < kTermini; ++k) {
            somma += (pu - ph_[k]) * ps_[k] / fatt_[k];
            pu *= u2;
        }
        return u / hsb_ * somma;
    }
    const double a = s_ * u;
    const double rapporto = EsponenteDi(a - b_) * (-std::expm1(-2.0 * a)) / den_;
    return (rapporto - u / h_) / s2_;
}

void CTermineSpline::Valori(const double* u, double* out, size_t n) const
{
    if (!serie_) {
        for (size_t i = 0; i < n; ++i)
            out[i] = (*this)(u[i]);
        return;
    }
    // The series of operator(), term by term across a chunk of values: each
    // value sees the same operations in the same order (so the same bits),
    // and the values' divisions no longer wait on one another.
    // Chunks of a fixed width (the last one padded with zeros), so that the
    // compiler can take the values two at a time; fourteen, the samples of
    // a contour's interval.
    //
    // The terms are all of one sign (u ≤ h) and shrink: once a term cannot
    // reach half a unit in the last place of a sum, adding it leaves the sum
    // as it is. After the first term the smallest sum of the chunk, m, is
    // known, and every sum only grows in size from there. Term k is at most
    // ph_[k]·ps_[k] times the bound on 1/fatt_[k], rounded as it is worked
    // out (with u² ≤ h² every rounded step of the term is at most the same
    // step of the bound: rounding keeps order), and a term below m·2⁻⁵⁴ is
    // below half a unit of any sum of size m or more. So the terms from the
    // last run of them whose bounds fall below that are not worked out: the
    // sums are the full series' ones, bit for bit.
    constexpr size_t kPezzo = 14;
    for (size_t da = 0; da < n; da += kPezzo) {
        const size_t m = std::min(kPezzo, n - da);
        double v[kPezzo] = {}, u2[kPezzo], pu[kPezzo], somma[kPezzo];
        std::copy(u + da, u + da + m, v);
        for (size_t i = 0; i < kPezzo; ++i) {
            u2[i] = v[i] * v[i];
            pu[i] = u2[i];
            somma[i] = 0.0;
        }
        auto termine = [&](int k) {
            const double ph = ph_[k], ps = ps_[k], fatt = fatt_[k];
            for (size_t i = 0; i < kPezzo; ++i) {
                somma[i] += (pu[i] - ph) * ps / fatt;
                pu[i] *= u2[i];
            }
        };
        termine(0);
        int termini = kTermini;
        bool entro = true;
        double minimo = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < m; ++i) {
            const double a = std::fabs(somma[i]);
            entro = entro && u2[i] <= ph_[0] && a >= 0x1p-900;
            minimo = std::min(minimo, a);
        }
        if (entro) {
            const double soglia = minimo * 0x1p-54;
            while (termini > 1 && ph_[termini - 1] * ps_[termini - 1] * kDivisori.inverso[termini - 1] < soglia)
                --termini;
        }
        for (int k = 1; k < termini; ++k)
            termine(k);
        for (size_t i = 0; i < m; ++i)
            out[da + i] = v[i] / hsb_ * somma[i];
    }
}

double TermineSpline(double h, double u, double s)
{
    return CTermineSpline(h, s)(u);
}

double TrovaSngValSpline(double h, double t, double sp, double f0, double f1, double pp0, double pp1)
{
    if (!EstValido(h) || !EstValido(t) || !EstValido(sp) || !EstValido(f0) || !EstValido(f1) ||
        !EstValido(pp0) || !EstValido(pp1) || !(h > 0.0) || !(sp >= 0.0) || t < 0.0 || t > h)
        return VAL_NON_VALIDO;
    const CTermineSpline termine(h, sp);
    return pp0 * termine(h - t) + pp1 * termine(t) + f0 * ((h - t) / h) + f1 * (t / h);
}
