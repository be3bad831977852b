// SPDX-License-Identifier: MIT
// Boundary pieces as point lists, and the compaction of a boundary into a closed polygon.
#include "lum/core/Hatch.h"

#include "fnd/geom/Bulge.h"

#include <cmath>

namespace lum::core {

using fnd::geom::PNT_3D;

namespace {

// Each circle, arc, ellipse and bulge segment becomes 64 chords, which is 65 points, whatever its
// radius or sweep.
constexpr int kChords = 64;
constexpr double kStep = 0.015625;  // 1 / kChords
constexpr double kTwoPi = 6.283185307179586;
// Points closer than this in both x and y count as one vertex during compaction, and z is not
// compared.
constexpr double kCompactEps = 1e-12;

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const PNT_3D& p) { return Finite(p.x) && Finite(p.y) && Finite(p.z); }

// The angle brought into [0, 2 pi).
double Normalize(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    return a < kTwoPi ? a : 0.0;  // -tiny + 2 pi rounds to 2 pi
}

// Start and end normalised, end after start (equal angles give a whole turn).
void Order(double& start, double& end)
{
    start = Normalize(start);
    end = Normalize(end);
    if (end <= start)
        end += kTwoPi;
}

}  // namespace

// Appends 65 points counterclockwise from angle 0 round to 2π, so the last point repeats the first
// up to rounding; a non-finite centre or radius appends nothing.
void hatch_add_circle(const PNT_3D& c, double r, std::vector<PNT_3D>& out)
{
    if (!Finite(c) || !Finite(r))
        return;
    out.reserve(out.size() + kChords + 1);
    out.push_back({c.x + r, c.y, c.z});
    constexpr double step = 0.09817477042468103;  // pi / 32
    for (int k = 1; k <= kChords; ++k) {
        const double a = k * step;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
    }
}

// The arc runs counterclockwise from start to end once Order has run. For example, start 3π/2 and
// end π/2 become 3π/2 and 5π/2, a half turn passing through angle 0.
void hatch_add_arc(const PNT_3D& c, double r, double start, double end, std::vector<PNT_3D>& out)
{
    if (!Finite(c) || !Finite(r) || !Finite(start) || !Finite(end))
        return;
    Order(start, end);
    // The sweep is split into 64 equal angular steps, so k = 64 lands on end up to rounding.
    const double d = (end - start) * kStep;
    out.reserve(out.size() + kChords + 1);
    for (int k = 0; k <= kChords; ++k) {
        const double a = start + k * d;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
    }
}

void hatch_add_ellipse(const PNT_3D& c, double majorX, double majorY, double ratio, double start,
                       double end, std::vector<PNT_3D>& out)
{
    if (!Finite(c) || !Finite(majorX) || !Finite(majorY) || !Finite(ratio) || !Finite(start) ||
        !Finite(end))
        return;
    const double len = std::hypot(majorX, majorY);
    // A zero-length major axis has no direction to build the frame from, so nothing is appended.
    if (!(len > 0.0))
        return;
    // The minor axis is the unit major axis turned 90° counterclockwise and scaled by b, so each
    // point is c + major·cos t + b·(−uy, ux)·sin t.
    const double ux = majorX / len, uy = majorY / len, b = len * ratio;
    Order(start, end);
    const double d = (end - start) * kStep;
    out.reserve(out.size() + kChords + 1);
    for (int k = 0; k <= kChords; ++k) {
        const double t = start + k * d;
        const double ct = std::cos(t), st = std::sin(t);
        out.push_back({c.x + majorX * ct - b * uy * st, c.y + majorY * ct + b * ux * st, c.z});
    }
}

void hatch_add_segment_bulge(const PNT_3D& p1, const PNT_3D& p2, double bulge, std::vector<PNT_3D>& out)
{
    if (!Finite(p1) || !Finite(p2) || !Finite(bulge))
        return;
    fnd::geom::BULGE_ARC_2D arc;
    // A zero bulge, or a bulge that createArcFromBulge rejects, is kept as the straight segment p1
    // to p2.
    if (bulge == 0.0 || !fnd::geom::createArcFromBulge({p1.x, p1.y}, {p2.x, p2.y}, bulge, arc)) {
        out.push_back(p1);
        out.push_back(p2);
        return;
    }
    double start = arc.start, end = arc.end;
    Order(start, end);
    const double d = (end - start) * kStep;
    const double sx = arc.center.x + arc.radius * std::cos(start);
    const double sy = arc.center.y + arc.radius * std::sin(start);
    // Whichever endpoint lies nearer the arc's start angle decides the walking direction, so the
    // points always run from p1 to p2.
    const bool fromStart = std::hypot(sx - p1.x, sy - p1.y) < std::hypot(sx - p2.x, sy - p2.y);
    const double z = p1.z;  // the arc's centre lies in the plane of its first point
    out.reserve(out.size() + kChords + 1);
    for (int k = 0; k <= kChords; ++k) {
        const double a = fromStart ? start + k * d : end - k * d;
        out.push_back({arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a), z});
    }
}

// Appends in to out with consecutive near-duplicates dropped and closes the ring with its first
// point; empty input appends nothing, and a single point stays a single point.
void _hatch_compactVertex(const std::vector<PNT_3D>& in, std::vector<PNT_3D>& out)
{
    if (in.empty())
        return;
    const std::size_t first = out.size();
    out.push_back(in[0]);
    PNT_3D last = in[0];
    for (std::size_t i = 1; i < in.size(); ++i) {
        const PNT_3D& p = in[i];
        if (std::fabs(p.x - last.x) < kCompactEps && std::fabs(p.y - last.y) < kCompactEps)
            continue;
        out.push_back(p);
        last = p;
    }
    // The head is copied by value because push_back may reallocate out.
    const PNT_3D head = out[first];
    if (!(std::fabs(head.x - last.x) < kCompactEps && std::fabs(head.y - last.y) < kCompactEps))
        out.push_back(head);
}

}  // namespace lum::core
