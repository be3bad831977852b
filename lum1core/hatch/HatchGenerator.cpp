// SPDX-License-Identifier: MIT
// CreateHatch: the line families of a pattern clipped to a boundary, filled even-odd.
//
// Everything is computed relative to the boundary's first point R, so that national-grid
// coordinates (E 1.5e6, N 4.9e6) lose nothing: vertices become small (s, h) pairs in each
// family's frame (s along the lines, h across), scan lines are counted by a small integer j
// from the first one over the boundary, and dashes are placed by their index on each line,
// never by adding lengths up. The pattern's anchoring (scan line k through B + k a u + k d n,
// dashes at multiples of T from there) enters only through two remainders, computed in
// double-double arithmetic.
#include "lum/core/Hatch.h"

#include "HatchLimits.h"
#include "HatchRings.h"
#include "hostui.h"
#include "lum/core/Block.h"
#include "lum/core/BlockFactory.h"
#include "lum/core/Data.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntFactory.h"
#include "lum/core/EntHatch.h"
#include "lum/core/Functions.h"
#include "lum/core/Strings.h"

#include <algorithm>
#include <cmath>

namespace lum::core {

using fnd::geom::PNT_3D;
namespace lim = hatch_limits;
using hatch_rings::P2;
using hatch_rings::Rings;

namespace {

constexpr double kInch = 25.4;
constexpr double kPi = 3.141592653589793;

// A value as the unevaluated sum hi + lo.
struct DD {
    double hi = 0.0, lo = 0.0;
};
DD TwoSum(double a, double b)
{
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
DD TwoProd(double a, double b)
{
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}
DD Add(DD a, DD b)
{
    const DD s = TwoSum(a.hi, b.hi);
    return TwoSum(s.hi, s.lo + a.lo + b.lo);
}
DD Mul(DD a, double b)
{
    const DD p = TwoProd(a.hi, b);
    return TwoSum(p.hi, p.lo + a.lo * b);
}
// v modulo p (> 0), in [0, p).
double Mod(DD v, double p)
{
    double r = std::fmod(v.hi, p) + std::fmod(v.lo, p);
    r = std::fmod(r, p);
    if (r < 0.0)
        r += p;
    return r < p ? r : 0.0;
}

void SinCos(double a, double& s, double& c)
{
    // Exact values at the right angles the tables and drawings carry exactly.
    if (a == 0.0) { s = 0.0; c = 1.0; }
    else if (a == kPi) { s = 0.0; c = -1.0; }
    else if (a == kPi / 2) { s = 1.0; c = 0.0; }
    else if (a == 4.71238898038469) { s = -1.0; c = 0.0; }
    else { s = std::sin(a); c = std::cos(a); }
}

void Tell(unsigned id)
{
    hostui::MessageBox(hostui::Level::Error, LoadCoreString(id).str(), LoadCoreString(36).str());
}

// One family in its own frame: u along the lines, n across, R the origin of positions.
struct Family {
    double ux, uy;       // direction
    double d;            // spacing across (> 0)
    double r;            // the first pattern line at or below R lies r below it (0 <= r < d)
    long long jLo, jHi;  // scan lines j, at h = j d - r
    bool dashed;
    double T;            // pattern length
    double phase0;       // dash phase of line j = 0, in [0, T)
    double aModT;        // along-shift of one line, modulo T
    double g[6];         // element lengths
    double start[6];     // element starts within the pattern
    bool drawn[6];
    unsigned n;          // elements
    double estimate;     // entities at most (for the limit), before any is made
    double sliver;       // stretches this short are rounding (a line grazing a vertex)
};

enum class Plan { Ok, Skip, TooMuch, TooFine };

Plan PlanFamily(const HATCH_LINE& line, double s, double theta, const PNT_3D& R, const Rings& rings,
                Family& f)
{
    double st, ct, sp, cp;
    SinCos(theta, st, ct);
    const double phi = theta + line.angle;
    SinCos(phi, sp, cp);
    f.ux = cp;
    f.uy = sp;
    const double bx = s * (ct * line.baseX - st * line.baseY);
    const double by = s * (st * line.baseX + ct * line.baseY);
    double d = s * line.offsetAcross, a = s * line.offsetAlong;
    // A family without a direction (its angle not a number) or a finite spacing draws nothing.
    if (!std::isfinite(cp) || !std::isfinite(sp) || !std::isfinite(d) || !std::isfinite(a) || !std::isfinite(bx) ||
        !std::isfinite(by) || d == 0.0)
        return Plan::Skip;
    if (d < 0.0) {  // the same lines counted the other way
        d = -d;
        a = -a;
    }
    f.d = d;

    f.n = std::min<std::uint32_t>(line.dashCount, 6);
    f.T = 0.0;
    for (unsigned e = 0; e < f.n; ++e) {
        f.start[e] = f.T;
        f.g[e] = std::fabs(line.dashes[e]) * s;
        f.drawn[e] = line.dashes[e] >= 0.0;
        f.T += f.g[e];
    }
    f.dashed = f.n > 0;
    if (f.dashed && !(f.T > 0.0 && std::isfinite(f.T)))
        return Plan::Skip;  // nothing but dots: no length to lay them out by

    // Extent of the boundary in the family's frame.
    double hMin = INFINITY, hMax = -INFINITY, sMin = INFINITY, sMax = -INFINITY;
    for (const P2& p : rings.pts) {
        const double h = p.y * cp - p.x * sp, t = p.x * cp + p.y * sp;
        hMin = std::min(hMin, h);
        hMax = std::max(hMax, h);
        sMin = std::min(sMin, t);
        sMax = std::max(sMax, t);
    }
    // R relative to B, across and along, in double-double.
    const DD dx = TwoSum(R.x, -bx), dy = TwoSum(R.y, -by);
    const DD hR = Add(Mul(dy, cp), Mul(dx, -sp));
    const DD sR = Add(Mul(dx, cp), Mul(dy, sp));
    if (std::fabs(hR.hi) / d >= lim::kMaxLineIndex)
        return Plan::TooFine;
    f.r = Mod(hR, d);
    const double m = std::nearbyint((hR.hi - f.r + hR.lo) / d);  // index of the line r below R
    const double jLo = std::ceil((hMin + f.r) / d), jHi = std::floor((hMax + f.r) / d);
    // Scan-line indices beyond the doubles' whole numbers (a boundary whose extent overflowed,
    // or far from R in lines this fine) cannot be walked line by line.
    if (!(std::fabs(jLo) < lim::kMaxLineIndex && std::fabs(jHi) < lim::kMaxLineIndex))
        return Plan::TooFine;
    const double lines = jHi >= jLo ? jHi - jLo + 1 : 0.0;
    if (!(lines <= lim::kMaxScanLinesPerFamily))
        return Plan::TooMuch;
    f.sliver = 1e-12 * std::max(sMax - sMin, hMax - hMin);
    f.jLo = static_cast<long long>(jLo);
    f.jHi = static_cast<long long>(jHi);
    f.estimate = lines;
    if (f.dashed) {
        if (std::fabs(sR.hi) / f.T >= lim::kMaxLineIndex)
            return Plan::TooFine;
        unsigned drawn = 0;
        for (unsigned e = 0; e < f.n; ++e)
            drawn += f.drawn[e];
        if (drawn == 0)
            return Plan::Skip;  // gaps only: nothing to draw
        // Pattern repetitions walked, and entities made at most.
        f.estimate = lines * (std::floor((sMax - sMin) / f.T) + 2.0) * drawn;
        if (!(f.estimate <= static_cast<double>(lim::kMaxEntities)))
            return Plan::TooMuch;
        // Line k = m + j starts its pattern at s = -sR + k a (from R).
        const DD p0 = Add(DD{-sR.hi, -sR.lo}, TwoProd(m, a));
        f.phase0 = Mod(p0, f.T);
        f.aModT = std::fmod(a, f.T);
    }
    return Plan::Ok;
}

// Makes the entities of one family; false when the entity limit was reached.
class Maker {
public:
    Maker(const PNT_3D& r, double z, CBlock* block, CEntFactory* ents, CLayer* layer, CLtype* ltype,
          unsigned short color)
        : m_r(r), m_z(z), m_block(block), m_ents(ents), m_layer(layer), m_ltype(ltype), m_color(color)
    {
    }
    bool Line(const Family& f, double c, double t0, double t1)
    {
        if (!(t1 > t0))
            return true;  // zero-length stretches make nothing
        if (++m_count > lim::kMaxEntities)
            return false;
        fnd::geom::LINE_3D g{At(f, c, t0), At(f, c, t1)};
        auto e = fnd::RefPtr<CEnt>::Adopt(m_ents->CreateEntLine(m_layer, m_ltype, m_color, g, 0));
        m_block->Add(e.get());
        return true;
    }
    bool Dot(const Family& f, double c, double t)
    {
        if (++m_count > lim::kMaxEntities)
            return false;
        auto e = fnd::RefPtr<CEnt>::Adopt(m_ents->CreateEntPnt(m_layer, m_ltype, m_color, At(f, c, t), 0));
        m_block->Add(e.get());
        return true;
    }

private:
    PNT_3D At(const Family& f, double c, double t) const
    {
        return {m_r.x + (t * f.ux - c * f.uy), m_r.y + (t * f.uy + c * f.ux), m_z};
    }
    PNT_3D m_r;
    double m_z;
    CBlock* m_block;
    CEntFactory* m_ents;
    CLayer* m_layer;
    CLtype* m_ltype;
    unsigned short m_color;
    std::size_t m_count = 0;
};

// Dashes of one line over the stretch [t0, t1]; pattern repetitions counted from the phase.
bool DashStretch(const Family& f, double phase, double c, double t0, double t1, Maker& make)
{
    if (!(t1 > t0))
        return true;
    // From the repetition before the one holding t0: dots at the very end of a pattern lie
    // at the start of the next.
    double rep = std::floor((t0 - phase) / f.T) - 1.0;
    for (;; rep += 1.0) {
        const double base = phase + rep * f.T;
        if (base >= t1)
            return true;
        for (unsigned e = 0; e < f.n; ++e) {
            const double a = base + f.start[e];
            if (a >= t1)
                return true;
            if (!f.drawn[e] || a + f.g[e] < t0)
                continue;
            if (f.g[e] == 0.0) {
                if (a >= t0 && !make.Dot(f, c, a))
                    return false;
            } else if (!make.Line(f, c, std::max(a, t0), std::min(a + f.g[e], t1))) {
                return false;
            }
        }
    }
}

bool DrawFamily(const Family& f, const Rings& rings, Maker& make)
{
    struct Edge {
        double hLo, hHi, h0, s0, h1, s1;
    };
    const double cp = f.ux, sp = f.uy;
    std::vector<Edge> edges;
    edges.reserve(rings.pts.size());
    for (std::size_t i = 0; i < rings.Count(); ++i) {
        double ph = 0, ps = 0;
        for (std::size_t k = rings.starts[i]; k < rings.starts[i + 1]; ++k) {
            const P2& p = rings.pts[k];
            const double h = p.y * cp - p.x * sp, t = p.x * cp + p.y * sp;
            if (k > rings.starts[i] && h != ph)  // edges along the lines never cross them
                edges.push_back({std::min(h, ph), std::max(h, ph), ph, ps, h, t});
            ph = h;
            ps = t;
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.hLo < b.hLo; });
    std::vector<const Edge*> active;
    std::vector<double> ts;
    std::size_t next = 0;
    for (long long j = f.jLo; j <= f.jHi; ++j) {
        const double jd = static_cast<double>(j);
        const double c = jd * f.d - f.r;
        // An edge crosses the line when one end is above it and the other is not.
        while (next < edges.size() && edges[next].hLo <= c)
            active.push_back(&edges[next++]);
        ts.clear();
        std::size_t keep = 0;
        for (const Edge* e : active) {
            if (e->hHi <= c)
                continue;
            active[keep++] = e;
            if (e->hLo <= c)
                ts.push_back(e->s0 + (c - e->h0) / (e->h1 - e->h0) * (e->s1 - e->s0));
        }
        active.resize(keep);
        if (ts.size() < 2)
            continue;
        std::sort(ts.begin(), ts.end());
        double phase = 0.0;
        if (f.dashed) {
            const DD step = TwoProd(jd, f.aModT);
            phase = Mod(Add(DD{f.phase0, 0.0}, step), f.T);
        }
        for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
            if (ts[i + 1] - ts[i] <= f.sliver)
                continue;
            const bool ok = f.dashed ? DashStretch(f, phase, c, ts[i], ts[i + 1], make)
                                     : make.Line(f, c, ts[i], ts[i + 1]);
            if (!ok)
                return false;
        }
    }
    return true;
}

bool Finite(const PNT_3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

CBlock* MakeForEntity(const fnd::String& name, const HATCH_TYPE* pattern, double scale, double rotate,
                      const std::vector<PNT_3D>& points, CData* data)
{
    return pattern && data ? CreateHatch(name, *pattern, scale, rotate, points, data) : nullptr;
}

}  // namespace

CBlock* CreateHatch(const fnd::String& name, const HATCH_TYPE& pattern, double scale, double angle,
                    const std::vector<PNT_3D>& boundary, CBlockFactory* blocks, CEntFactory* ents,
                    CLayer* layer, CLtype* ltype, unsigned short color)
{
    if (boundary.size() <= 2 || !(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle) ||
        !blocks || !ents)
        return nullptr;
    if (!std::all_of(boundary.begin(), boundary.end(), [](const PNT_3D& p) { return Finite(p); }))
        return nullptr;
    const double s = scale * kInch;
    if (!std::isfinite(s))
        return nullptr;
    const PNT_3D R = boundary.front();
    const Rings rings = hatch_rings::SplitRings(boundary, R);
    if (rings.Count() == 0)
        return nullptr;

    std::vector<Family> families;
    families.reserve(pattern.lineCount);
    double estimate = 0.0;
    for (std::uint32_t i = 0; pattern.lines && i < pattern.lineCount; ++i) {
        Family f{};
        const Plan plan = PlanFamily(pattern.lines[i], s, angle, R, rings, f);
        if (plan == Plan::TooMuch || plan == Plan::TooFine) {
            Tell(plan == Plan::TooMuch ? 37 : 38);
            return nullptr;
        }
        if (plan == Plan::Ok) {
            estimate += f.estimate;
            families.push_back(f);
        }
    }
    if (estimate > static_cast<double>(lim::kMaxEntities)) {
        Tell(37);
        return nullptr;
    }

    auto block = fnd::RefPtr<CBlock>::Adopt(blocks->Create(name, PNT_3D{}, 1, 0));
    if (!block)
        return nullptr;
    Maker make(R, R.z, block.get(), ents, layer, ltype, color);
    for (const Family& f : families)
        if (!DrawFamily(f, rings, make)) {
            Tell(37);
            return nullptr;
        }
    // A pattern without lines (a solid fill) draws nothing that a crossing could spoil.
    switch (families.empty() ? hatch_rings::Crossing::No : hatch_rings::CrossesItself(rings)) {
    case hatch_rings::Crossing::Yes:
        hostui::MessageBox(hostui::Level::Error, LoadCoreString(35).str(), LoadCoreString(36).str());
        break;
    case hatch_rings::Crossing::Undecided:
        // Too many edges to check them all: the user is told the check was not made.
        hostui::MessageBox(hostui::Level::Warning, LoadCoreString(39).str(), LoadCoreString(36).str());
        break;
    case hatch_rings::Crossing::No: break;
    }
    return block.release();
}

CBlock* CreateHatch(const fnd::String& name, const HATCH_TYPE& pattern, double scale, double angle,
                    const std::vector<PNT_3D>& boundary, CData* data)
{
    if (!data)
        return nullptr;
    return CreateHatch(name, pattern, scale, angle, boundary, data->GetBlockFactory(),
                       data->GetEntFactory(), GetLayer0(data), GetLtypeByBlock(data), 0);
}

CBlock* CreateHatch(const fnd::String& name, long index, double scale, double angle,
                    const std::vector<PNT_3D>& boundary, CData* data)
{
    const HATCH_TYPE* pattern = GetHatch(index);
    return pattern ? CreateHatch(name, *pattern, scale, angle, boundary, data) : nullptr;
}

void InstallHatchGenerator() { CEntHatch::SetBlockMaker(&MakeForEntity); }

}  // namespace lum::core
