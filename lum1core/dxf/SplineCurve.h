// SPDX-License-Identifier: MIT
// A SPLINE record's curve drawn as points: de Boor's algorithm on the control points
// (rational when the record has weights) between the knots the degree leaves free, each
// knot span split until the chord strays less than the tolerance from the curve.
#pragma once

#include "fnd/geom/Point.h"

#include <vector>

namespace lum::core::dxf {

struct SplineData {
    long degree = 3;
    std::vector<double> knots, weights;
    std::vector<fnd::geom::PNT_3D> control, fit;
};

// The curve's points from start to end (a spline with fit points only: those points).
// False when the record makes no curve (too few points, knots that do not fit the degree
// and the control points, weights not above zero, values not finite).
bool FlattenSpline(const SplineData& s, double tolerance, std::vector<fnd::geom::PNT_3D>& out);

}  // namespace lum::core::dxf
