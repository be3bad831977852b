// SPDX-License-Identifier: MIT
// Properties of generated hatches on random boundaries (convex, concave, with islands, rings
// touching), at the origin and on the national grid, for every pattern at random angles:
// every line lies in the even-odd region (checked by a point-in-polygon routine of its own),
// continuous lines end on the boundary, a convex region's line length is its area over the
// spacing to within a chord, reversing rings or starting them elsewhere changes nothing, and
// the total length agrees with shapely's to 1e-9.
#include "HatchSupport.h"
#include "TestFiles.h"

#include <random>
#include <sstream>

namespace lumtest {
namespace {

using Ring = std::vector<PNT_3D>;

enum class Kind { Convex, Concave, Islands, Touching };

// Crossing-number test over every ring: inside an odd number of rings.
bool Inside(const std::vector<Ring>& rings, double x, double y)
{
    bool in = false;
    for (const Ring& r : rings)
        for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            if ((r[i].y > y) != (r[j].y > y) &&
                x < (r[j].x - r[i].x) * (y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
                in = !in;
    return in;
}

double DistanceToBoundary(const std::vector<Ring>& rings, double x, double y)
{
    double best = INFINITY;
    for (const Ring& r : rings)
        for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
            const double ax = r[j].x, ay = r[j].y, bx = r[i].x - ax, by = r[i].y - ay;
            const double t = std::clamp(((x - ax) * bx + (y - ay) * by) / (bx * bx + by * by), 0.0, 1.0);
            best = std::min(best, std::hypot(x - ax - t * bx, y - ay - t * by));
        }
    return best;
}

double Area(const Ring& r)
{
    double a = 0;
    for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        a += (r[j].x - r[0].x) * (r[i].y - r[0].y) - (r[i].x - r[0].x) * (r[j].y - r[0].y);
    return std::fabs(a) / 2;
}

Ring Polygon(std::mt19937& rng, double cx, double cy, double r, int n, bool convex)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(u(rng) * 2 * M_PI);
    std::sort(angles.begin(), angles.end());
    Ring ring;
    for (double a : angles) {
        const double rr = convex ? r : r * (0.35 + 0.65 * u(rng));
        ring.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a), 3.5});
    }
    return ring;
}

std::vector<Ring> Boundary(std::mt19937& rng, Kind kind, double ox, double oy)
{
    switch (kind) {
    case Kind::Convex:
        return {Polygon(rng, ox, oy, 50, 12, true)};
    case Kind::Concave:
        return {Polygon(rng, ox, oy, 50, 25, false)};
    case Kind::Islands:
        return {Polygon(rng, ox, oy, 60, 16, true), Polygon(rng, ox - 20, oy, 12, 7, true),
                Polygon(rng, ox + 22, oy + 5, 10, 9, false)};
    case Kind::Touching: {
        // A square and a triangle sharing a corner.
        const Ring sq{{ox, oy, 0}, {ox + 40, oy + 3, 0}, {ox + 37, oy + 43, 0}, {ox - 3, oy + 40, 0}};
        const Ring tri{{ox + 37, oy + 43, 0}, {ox + 80, oy + 50, 0}, {ox + 45, oy + 90, 0}};
        return {sq, tri};
    }
    }
    return {};
}

// The rings joined as CreateHatch takes them: each closed on its first point.
std::vector<PNT_3D> Join(const std::vector<Ring>& rings)
{
    std::vector<PNT_3D> out;
    for (const Ring& r : rings) {
        out.insert(out.end(), r.begin(), r.end());
        out.push_back(r.front());
    }
    return out;
}

bool AllContinuous(const HATCH_TYPE& t)
{
    for (unsigned i = 0; i < t.lineCount; ++i)
        if (t.lines[i].dashCount != 0)
            return false;
    return true;
}

// A scale giving lines a few units apart whatever the pattern's own spacing.
double ScaleFor(const HATCH_TYPE& t, double spacing)
{
    double across = INFINITY;
    for (unsigned i = 0; i < t.lineCount; ++i)
        across = std::min(across, std::fabs(t.lines[i].offsetAcross));
    return spacing / (across * 25.4);
}

// Segments in a canonical order, for comparing two hatches; slivers shorter than tol (a line
// grazing a vertex, on one side of it or the other by rounding) are left out.
std::vector<std::array<double, 4>> Canonical(const HatchGeometry& g, double tol)
{
    std::vector<std::array<double, 4>> out;
    for (const LINE_3D& l : g.lines) {
        if (std::hypot(l.end.x - l.start.x, l.end.y - l.start.y) < tol)
            continue;
        std::array<double, 4> s{l.start.x, l.start.y, l.end.x, l.end.y};
        if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1]))
            s = {s[2], s[3], s[0], s[1]};
        out.push_back(s);
    }
    for (const PNT_3D& p : g.dots)
        out.push_back({p.x, p.y, p.x, p.y});
    // Sorted on a grid coarser than the rounding, so that equal points sort alike.
    auto key = [tol](const std::array<double, 4>& s) {
        std::array<double, 4> k;
        for (int i = 0; i < 4; ++i)
            k[i] = std::round(s[i] / (1000 * tol));
        return k;
    };
    std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return out;
}

void ExpectSame(const HatchGeometry& a, const HatchGeometry& b, double tol)
{
    const auto ca = Canonical(a, tol), cb = Canonical(b, tol);
    ASSERT_EQ(ca.size(), cb.size());
    for (std::size_t i = 0; i < ca.size(); ++i)
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(ca[i][k], cb[i][k], tol) << "segment " << i;
}

TEST_F(HatchTest, RandomBoundariesEveryPatternBothOrigins)
{
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> angle(-M_PI, M_PI);
    std::ostringstream shapely;
    std::vector<double> lengths;
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{1.5e6, 4.9e6}}) {
        const double tol = ox == 0 ? 1e-9 : 1e-6;
        for (Kind kind : {Kind::Convex, Kind::Concave, Kind::Islands, Kind::Touching}) {
            for (long p = 0; p < kHatchPatternCount; ++p) {
                const HATCH_TYPE& t = *GetHatch(p);
                SCOPED_TRACE(std::string(t.name) + " kind " + std::to_string(int(kind)) + " x " + std::to_string(ox));
                const std::vector<Ring> rings = Boundary(rng, kind, ox, oy);
                const double scale = ScaleFor(t, 4.0), theta = angle(rng);
                sink->messages.clear();
                auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", t, scale, theta, Join(rings), data.get()));
                ASSERT_NE(b.get(), nullptr);
                EXPECT_TRUE(sink->messages.empty());
                const HatchGeometry g = Geometry(b.get());
                const bool continuous = AllContinuous(t);
                for (const LINE_3D& l : g.lines) {
                    const double mx = (l.start.x + l.end.x) / 2, my = (l.start.y + l.end.y) / 2;
                    if (DistanceToBoundary(rings, mx, my) > tol) {
                        ASSERT_TRUE(Inside(rings, mx, my)) << mx << " " << my;
                    }
                    ASSERT_EQ(l.start.z, rings[0][0].z);
                    if (continuous) {
                        ASSERT_LT(DistanceToBoundary(rings, l.start.x, l.start.y), tol);
                        ASSERT_LT(DistanceToBoundary(rings, l.end.x, l.end.y), tol);
                    }
                }
                for (const PNT_3D& d : g.dots) {
                    if (DistanceToBoundary(rings, d.x, d.y) > tol) {
                        ASSERT_TRUE(Inside(rings, d.x, d.y));
                    }
                }
                // Area over spacing for convex regions: the lines of a family sample the
                // region's chords a spacing apart, so the sum strays from area / spacing by at
                // most one chord (the region's diameter) a family.
                if (continuous && kind == Kind::Convex) {
                    double inv = 0;
                    for (unsigned i = 0; i < t.lineCount; ++i)
                        inv += 1 / std::fabs(t.lines[i].offsetAcross * scale * 25.4);
                    double diameter = 0;
                    for (const PNT_3D& a : rings[0])
                        for (const PNT_3D& c : rings[0])
                            diameter = std::max(diameter, std::hypot(a.x - c.x, a.y - c.y));
                    EXPECT_NEAR(g.Length(), Area(rings[0]) * inv, t.lineCount * diameter);
                }
                // Reversed rings and another start vertex draw the same lines.
                std::vector<Ring> other = rings;
                for (Ring& r : other) {
                    std::reverse(r.begin(), r.end());
                    std::rotate(r.begin(), r.begin() + 1, r.end());
                }
                std::rotate(other.begin(), other.begin() + 1, other.end());
                auto b2 = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", t, scale, theta, Join(other), data.get()));
                ASSERT_NE(b2.get(), nullptr);
                ExpectSame(g, Geometry(b2.get()), tol);
                // The case for shapely.
                shapely.precision(17);
                // Dashed patterns too: the oracle lays the dashes from each line's point.
                shapely << "CASE " << rings.size() << " " << t.lineCount << "\n";
                for (const Ring& r : rings) {
                    shapely << "RING " << r.size() << "\n";
                    for (const PNT_3D& q : r)
                        shapely << q.x << " " << q.y << "\n";
                }
                for (unsigned i = 0; i < t.lineCount; ++i) {
                    const HATCH_LINE& l = t.lines[i];
                    const double s = scale * 25.4;
                    const double bx = s * (std::cos(theta) * l.baseX - std::sin(theta) * l.baseY);
                    const double by = s * (std::sin(theta) * l.baseX + std::cos(theta) * l.baseY);
                    // Line k lies k (across, along) from the base point; with a negative
                    // across the same lines are numbered the other way.
                    const double sign = l.offsetAcross < 0 ? -1.0 : 1.0;
                    shapely << "FAMILY " << theta + l.angle << " " << bx << " " << by << " "
                            << std::fabs(l.offsetAcross) * s << " " << sign * l.offsetAlong * s << " " << l.dashCount;
                    for (unsigned k = 0; k < l.dashCount; ++k)
                        shapely << " " << l.dashes[k] * s;
                    shapely << "\n";
                }
                lengths.push_back(g.Length());
            }
        }
    }
    rtest::TempFile input("hatch_cases.txt", shapely.str());
    std::string out;
    ASSERT_TRUE(RunOracle("hatch_lengths.py", input.path(), out)) << "python3-shapely is needed";
    std::istringstream in(out);
    std::size_t i = 0;
    for (double expected; in >> expected; ++i) {
        ASSERT_LT(i, lengths.size());
        EXPECT_NEAR(lengths[i], expected, 1e-9 * expected) << "case " << i;
    }
    EXPECT_EQ(i, lengths.size());
}

}  // namespace
}  // namespace lumtest
