// SPDX-License-Identifier: MIT
// Whether a hatch boundary crosses itself. Edges are filed in the cells of a grid as fine as
// twice their typical length (a long edge in every cell it passes), and only edges sharing a
// cell are tested against each other: near-linear for the outlines surveys produce, however
// many vertices they have.
#include "HatchLimits.h"
#include "HatchRings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lum::core::hatch_rings {

namespace {

struct Edge {
    P2 a, b;
    std::uint32_t first, last;  // the edges of its ring
};

double Orient(const P2& a, const P2& b, const P2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Opposite(double p, double q) { return (p > 0 && q < 0) || (p < 0 && q > 0); }
bool Same(const P2& p, const P2& q) { return p.x == q.x && p.y == q.y; }

bool OnEdge(const P2& p, const Edge& e)
{
    return Orient(e.a, e.b, p) == 0.0 && std::min(e.a.x, e.b.x) <= p.x && p.x <= std::max(e.a.x, e.b.x) &&
           std::min(e.a.y, e.b.y) <= p.y && p.y <= std::max(e.a.y, e.b.y);
}

class Checker {
public:
    explicit Checker(const std::vector<Edge>& edges) : m_e(edges) {}

    // Whether edges i and j pass through each other: a proper crossing, or a meeting at a
    // point where one boundary goes from one side of the other to the other side.
    bool Cross(std::uint32_t i, std::uint32_t j) const
    {
        const Edge& e = m_e[i];
        const Edge& f = m_e[j];
        if (Next(i) == j || Next(j) == i)
            return false;  // neighbours on a ring share their vertex
        if (std::max(e.a.x, e.b.x) < std::min(f.a.x, f.b.x) || std::max(f.a.x, f.b.x) < std::min(e.a.x, e.b.x) ||
            std::max(e.a.y, e.b.y) < std::min(f.a.y, f.b.y) || std::max(f.a.y, f.b.y) < std::min(e.a.y, e.b.y))
            return false;
        const double o1 = Orient(e.a, e.b, f.a), o2 = Orient(e.a, e.b, f.b);
        const double o3 = Orient(f.a, f.b, e.a), o4 = Orient(f.a, f.b, e.b);
        if (Opposite(o1, o2) && Opposite(o3, o4))
            return true;
        for (const P2& v : {f.a, f.b})
            if (OnEdge(v, e))
                return PassesThrough(v, i, j);
        for (const P2& v : {e.a, e.b})
            if (OnEdge(v, f))
                return PassesThrough(v, i, j);
        return false;
    }

private:
    std::uint32_t Next(std::uint32_t i) const { return i == m_e[i].last ? m_e[i].first : i + 1; }
    std::uint32_t Prev(std::uint32_t i) const { return i == m_e[i].first ? m_e[i].last : i - 1; }

    // In (-pi, pi]: -0 and +0 give the same direction.
    static double Direction(const P2& from, const P2& to)
    {
        const double a = std::atan2(to.y - from.y, to.x - from.x);
        return a == -3.141592653589793 ? -a : a;
    }

    // The two directions a boundary leaves point v in, through edge i (v on it).
    void Leaving(const P2& v, std::uint32_t i, double out[2]) const
    {
        const Edge& e = m_e[i];
        P2 p = e.a, q = e.b;
        if (Same(v, e.a))
            p = m_e[Prev(i)].a;
        else if (Same(v, e.b))
            q = m_e[Next(i)].b;
        out[0] = Direction(v, p);
        out[1] = Direction(v, q);
    }

    // At v, the directions of j's boundary lie in the two different angles that i's
    // boundary makes there (none along one of i's).
    bool PassesThrough(const P2& v, std::uint32_t i, std::uint32_t j) const
    {
        double a[2], b[2];
        Leaving(v, i, a);
        Leaving(v, j, b);
        const double lo = std::min(a[0], a[1]), hi = std::max(a[0], a[1]);
        constexpr double kTie = 1e-12;
        for (double d : b)
            if (std::fabs(d - lo) < kTie || std::fabs(d - hi) < kTie)
                return false;
        return (lo < b[0] && b[0] < hi) != (lo < b[1] && b[1] < hi);
    }

    const std::vector<Edge>& m_e;
};

}  // namespace

Crossing CrossesItself(const Rings& rings)
{
    std::vector<Edge> edges;
    edges.reserve(rings.pts.size());
    double minX = INFINITY, minY = INFINITY, perimeter = 0.0;
    std::vector<double> lengths;
    lengths.reserve(rings.pts.size());
    for (std::size_t i = 0; i < rings.Count(); ++i) {
        const auto first = static_cast<std::uint32_t>(edges.size());
        const auto last = static_cast<std::uint32_t>(first + rings.starts[i + 1] - rings.starts[i] - 2);
        for (std::size_t k = rings.starts[i] + 1; k < rings.starts[i + 1]; ++k) {
            const Edge e{rings.pts[k - 1], rings.pts[k], first, last};
            edges.push_back(e);
            minX = std::min({minX, e.a.x, e.b.x});
            minY = std::min({minY, e.a.y, e.b.y});
            const double l = std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
            lengths.push_back(l);
            perimeter += l;
        }
    }
    const std::size_t n = edges.size();
    if (n < 4)
        return Crossing::No;
    std::nth_element(lengths.begin(), lengths.begin() + n / 2, lengths.end());
    const std::size_t maxCells = hatch_limits::kCrossingCellsPerEdge * n;
    // Cells twice the median or mean edge, whichever is longer (a few long edges among many
    // short ones would otherwise be cut into too many pieces), coarser still when the edges
    // would fill too many.
    const double cell = std::max({2.0 * lengths[n / 2], 2.0 * perimeter / static_cast<double>(n),
                                  perimeter / static_cast<double>(maxCells / 8)});
    if (!(cell > 0.0))
        return Crossing::No;
    if (!std::isfinite(cell))
        return Crossing::Undecided;

    // (cell, edge) records; a long edge is cut into pieces no longer than a cell, each filed in
    // the cells of its box.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> recs;
    recs.reserve(2 * n);
    auto index = [&](double v, double lo) {
        return static_cast<std::uint64_t>(std::clamp(std::floor((v - lo) / cell), 0.0, 2147483647.0));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Edge& e = edges[i];
        const double len = std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
        const int pieces = std::max(1, static_cast<int>(std::min(std::ceil(len / cell), 1e9)));
        for (int p = 0; p < pieces; ++p) {
            const double t0 = static_cast<double>(p) / pieces, t1 = static_cast<double>(p + 1) / pieces;
            const double x0 = e.a.x + t0 * (e.b.x - e.a.x), x1 = e.a.x + t1 * (e.b.x - e.a.x);
            const double y0 = e.a.y + t0 * (e.b.y - e.a.y), y1 = e.a.y + t1 * (e.b.y - e.a.y);
            for (std::uint64_t cx = index(std::min(x0, x1), minX); cx <= index(std::max(x0, x1), minX); ++cx)
                for (std::uint64_t cy = index(std::min(y0, y1), minY); cy <= index(std::max(y0, y1), minY); ++cy) {
                    if (recs.size() >= maxCells)
                        return Crossing::Undecided;  // too much work
                    recs.emplace_back(cx << 32 | cy, static_cast<std::uint32_t>(i));
                }
        }
    }
    std::sort(recs.begin(), recs.end());
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    const Checker checker(edges);
    std::size_t budget = hatch_limits::kCrossingTestsPerEdge * n;
    for (std::size_t g = 0; g < recs.size();) {
        std::size_t end = g + 1;
        while (end < recs.size() && recs[end].first == recs[g].first)
            ++end;
        for (std::size_t i = g; i < end; ++i)
            for (std::size_t j = i + 1; j < end; ++j) {
                if (budget-- == 0)
                    return Crossing::Undecided;
                if (checker.Cross(recs[i].second, recs[j].second))
                    return Crossing::Yes;
            }
        g = end;
    }
    return Crossing::No;
}

}  // namespace lum::core::hatch_rings
