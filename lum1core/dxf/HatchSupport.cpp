// The bridge to the hatch library. Until the pattern table is built into this library
// there is no pattern: hatches are read and then dropped (counted as skipped), and a hatch
// description in extended data leaves a plain insert.
#include "HatchSupport.h"

namespace lum::core::dxfhatch {

const HATCH_TYPE* Pattern(const fnd::String&) { return nullptr; }
const HATCH_TYPE* FirstPattern() { return nullptr; }
void AddArc(const fnd::geom::PNT_3D&, double, double, double, std::vector<fnd::geom::PNT_3D>&) {}
void AddEllipse(const fnd::geom::PNT_3D&, double, double, double, double, double, std::vector<fnd::geom::PNT_3D>&) {}
void AddSegmentBulge(const fnd::geom::PNT_3D& a, const fnd::geom::PNT_3D& b, double,
                     std::vector<fnd::geom::PNT_3D>& out)
{
    out.push_back(a);
    out.push_back(b);
}

}  // namespace lum::core::dxfhatch
