// SPDX-License-Identifier: MIT
#include "SplineCurve.h"

#include "DxfLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lum::core::dxf {

namespace {
using fnd::geom::PNT_3D;

// Degrees a file may give; higher ones are refused.
constexpr long kMaxDegree = 25;
// Halvings of a span at most.
constexpr int kMaxDepth = 24;

class Curve {
public:
    Curve(const SplineData& s) : m_s(s), m_p(static_cast<std::size_t>(s.degree)) {}

    std::size_t Degree() const { return m_p; }

    // The point at t within [knots[p], knots[n]], in the span [knots[k], knots[k+1]).
    PNT_3D At(double t, std::size_t k) const
    {
        std::array<std::array<double, 4>, kMaxDegree + 1> d{};
        const bool rational = !m_s.weights.empty();
        for (std::size_t j = 0; j <= m_p; ++j) {
            const PNT_3D& c = m_s.control[j + k - m_p];
            const double w = rational ? m_s.weights[j + k - m_p] : 1.0;
            d[j] = {c.x * w, c.y * w, c.z * w, w};
        }
        const std::vector<double>& u = m_s.knots;
        for (std::size_t r = 1; r <= m_p; ++r) {
            for (std::size_t j = m_p; j >= r; --j) {
                const double lo = u[j + k - m_p], hi = u[j + 1 + k - r];
                const double a = hi > lo ? (t - lo) / (hi - lo) : 0.0;
                for (std::size_t i = 0; i < 4; ++i)
                    d[j][i] = (1.0 - a) * d[j - 1][i] + a * d[j][i];
            }
        }
        const double w = d[m_p][3];
        return {d[m_p][0] / w, d[m_p][1] / w, d[m_p][2] / w};
    }

private:
    const SplineData& m_s;
    std::size_t m_p;
};

double DistanceToChord(const PNT_3D& p, const PNT_3D& a, const PNT_3D& b)
{
    const fnd::geom::VECTOR_3D ab = b - a, ap = p - a;
    const double len2 = ab.Dot(ab);
    if (!(len2 > 0.0))
        return ap.Length();
    const double f = std::clamp(ap.Dot(ab) / len2, 0.0, 1.0);
    return (p - (a + ab * f)).Length();
}

bool Finite(const PNT_3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Points of the span after a, up to b (included), halving while the curve strays from the
// chord at the quarter points.
void Split(const Curve& c, std::size_t k, double ta, const PNT_3D& a, double tb, const PNT_3D& b, double tol,
           int depth, std::vector<PNT_3D>& out)
{
    const double tm = (ta + tb) / 2.0;
    const PNT_3D m = c.At(tm, k);
    if (depth < kMaxDepth && out.size() < kMaxSplinePoints) {
        const PNT_3D q1 = c.At((ta + tm) / 2.0, k), q3 = c.At((tm + tb) / 2.0, k);
        if (DistanceToChord(m, a, b) > tol || DistanceToChord(q1, a, b) > tol || DistanceToChord(q3, a, b) > tol) {
            Split(c, k, ta, a, tm, m, tol, depth + 1, out);
            Split(c, k, tm, m, tb, b, tol, depth + 1, out);
            return;
        }
    }
    out.push_back(b);
}
}  // namespace

bool FlattenSpline(const SplineData& s, double tolerance, std::vector<PNT_3D>& out)
{
    out.clear();
    if (s.control.empty()) {
        for (const PNT_3D& p : s.fit)
            if (!Finite(p))
                return false;
        out = s.fit;
        return out.size() >= 2;
    }
    const std::size_t n = s.control.size();
    if (s.degree < 1 || s.degree > kMaxDegree || n <= static_cast<std::size_t>(s.degree))
        return false;
    const auto p = static_cast<std::size_t>(s.degree);
    if (s.knots.size() != n + p + 1 || (!s.weights.empty() && s.weights.size() != n))
        return false;
    for (std::size_t i = 0; i < s.knots.size(); ++i)
        if (!std::isfinite(s.knots[i]) || (i > 0 && s.knots[i] < s.knots[i - 1]))
            return false;
    for (const double w : s.weights)
        if (!(w > 0.0) || !std::isfinite(w))
            return false;
    for (const PNT_3D& c : s.control)
        if (!Finite(c))
            return false;
    if (!(s.knots[p] < s.knots[n]))
        return false;
    const Curve curve(s);
    bool first = true;
    for (std::size_t k = p; k < n; ++k) {
        const double ta = s.knots[k], tb = s.knots[k + 1];
        if (!(ta < tb))
            continue;
        const PNT_3D a = curve.At(ta, k), b = curve.At(tb, k);
        if (first) {
            out.push_back(a);
            first = false;
        }
        Split(curve, k, ta, a, tb, b, tolerance, 0, out);
    }
    for (const PNT_3D& q : out)
        if (!Finite(q))
            return false;
    return out.size() >= 2;
}

}  // namespace lum::core::dxf
