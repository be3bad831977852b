// SPDX-License-Identifier: MIT
// The boundary of a hatch as rings of points relative to its first point, and the check that
// no two of its edges pass through each other.
#pragma once

#include "fnd/geom/Point.h"

#include <cstddef>
#include <vector>

namespace lum::core::hatch_rings {

struct P2 {
    double x, y;
};

// Rings of points relative to R, each closed (last point = first point).
struct Rings {
    std::vector<P2> pts;
    std::vector<std::size_t> starts{0};  // ring i is pts[starts[i] .. starts[i + 1])
    std::size_t Count() const { return starts.size() - 1; }
};

// Splits the boundary into rings: a ring ends where it comes back to its first point, an open
// last ring closes on its own first point; repeated points (within 1e-12 in X and Y) go, and
// so do rings of fewer than three distinct points.
Rings SplitRings(const std::vector<fnd::geom::PNT_3D>& in, const fnd::geom::PNT_3D& r);

// Whether two edges pass through each other (touching or overlapping is not crossing). The
// work is bounded: past it the answer is Undecided.
enum class Crossing { No, Yes, Undecided };
Crossing CrossesItself(const Rings& rings);

}  // namespace lum::core::hatch_rings
