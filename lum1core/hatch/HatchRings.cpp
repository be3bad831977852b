// SPDX-License-Identifier: MIT
#include "HatchRings.h"

#include <cmath>

namespace lum::core::hatch_rings {

namespace {
// The tolerance applies to X and Y only, so points that differ only in Z count as repeats.
constexpr double kEps = 1e-12;

bool Near(const fnd::geom::PNT_3D& a, const fnd::geom::PNT_3D& b)
{
    return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps;
}
}  // namespace

Rings SplitRings(const std::vector<fnd::geom::PNT_3D>& in, const fnd::geom::PNT_3D& r)
{
    Rings out;
    std::vector<fnd::geom::PNT_3D> ring;
    // Keeps a ring only if it has at least three points. It closes the ring by repeating its first
    // point, shifts every point by r, and records where the next ring would start.
    auto finish = [&] {
        if (ring.size() >= 3) {
            ring.push_back(ring.front());
            for (const fnd::geom::PNT_3D& p : ring)
                out.pts.push_back({p.x - r.x, p.y - r.y});
            out.starts.push_back(out.pts.size());
        }
        ring.clear();
    };
    for (const fnd::geom::PNT_3D& p : in) {
        if (ring.empty()) {
            ring.push_back(p);
            continue;
        }
        if (Near(p, ring.back()))
            continue;
        // Coming back to the first point ends the ring without storing that point; finish adds the
        // closing copy itself.
        if (Near(p, ring.front())) {
            finish();
            continue;
        }
        ring.push_back(p);
    }
    finish();
    return out;
}

}  // namespace lum::core::hatch_rings
