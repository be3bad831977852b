// What the DXF hatch readers take from the hatch library: the built-in patterns and the
// boundary pieces (arcs, elliptic arcs, bulged segments) as point lists.
#pragma once

#include "fnd/String.h"
#include "fnd/geom/Point.h"

#include <vector>

namespace lum::core {
struct HATCH_TYPE;
}

namespace lum::core::dxfhatch {

// The pattern of that name (ignoring case), or null.
const HATCH_TYPE* Pattern(const fnd::String& name);
// The first pattern of the table, or null.
const HATCH_TYPE* FirstPattern();
// Counter-clockwise arc from start to end (radians).
void AddArc(const fnd::geom::PNT_3D& centre, double radius, double start, double end,
            std::vector<fnd::geom::PNT_3D>& out);
// Elliptic arc from parameter start to end; major semi-axis (mx, my).
void AddEllipse(const fnd::geom::PNT_3D& centre, double mx, double my, double ratio, double start, double end,
                std::vector<fnd::geom::PNT_3D>& out);
// A segment, or the arc of its bulge, from a to b.
void AddSegmentBulge(const fnd::geom::PNT_3D& a, const fnd::geom::PNT_3D& b, double bulge,
                     std::vector<fnd::geom::PNT_3D>& out);

}  // namespace lum::core::dxfhatch
