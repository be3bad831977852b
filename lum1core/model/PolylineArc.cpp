// SPDX-License-Identifier: MIT
// The points of the arc a bulged polyline segment draws.
#include "lum/core/PolylineData.h"

#include <cmath>

namespace lum::core {

void PolyBulgeArc(const fnd::geom::PNT_3D& a, const fnd::geom::PNT_3D& b, double bulge,
                  std::vector<fnd::geom::PNT_3D>& out)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    if (!(chord > 0.0) || !std::isfinite(bulge) || bulge == 0.0)
        return;
    const double theta = 4.0 * std::atan(bulge);  // included angle, negative clockwise
    const double radius = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
    if (!std::isfinite(radius))
        return;
    // The centre lies left of the chord for a counter-clockwise arc.
    const double toCentre = chord / 2.0 / std::tan(theta / 2.0);
    const double cx = (a.x + b.x) / 2.0 - dy / chord * toCentre;
    const double cy = (a.y + b.y) / 2.0 + dx / chord * toCentre;
    // Chord error radius * (1 - cos(step / 2)) at most kPolyArcChordError.
    unsigned n = kPolyArcMaxPoints + 1;
    if (radius > kPolyArcChordError) {
        const double step = 2.0 * std::acos(1.0 - kPolyArcChordError / radius);
        if (step > 0.0)
            n = static_cast<unsigned>(std::min<double>(std::ceil(std::fabs(theta) / step), n));
    }
    n = std::max(n, 1u);
    const double start = std::atan2(a.y - cy, a.x - cx);
    for (unsigned k = 1; k < n; ++k) {
        const double f = static_cast<double>(k) / n;
        const double t = start + theta * f;
        out.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t), a.z + (b.z - a.z) * f});
    }
}

}  // namespace lum::core
