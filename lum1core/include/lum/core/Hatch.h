// SPDX-License-Identifier: MIT
// Hatch patterns and hatch generation: the built-in table of 68 patterns, the boundary pieces
// (circles, arcs, elliptic arcs, bulged segments) turned into point lists, and CreateHatch,
// which fills a boundary with a pattern's line families as a free block of LINE and POINT
// entities. Lengths of the table are pattern units: at scale 1 a unit is 25.4 drawing units.
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"
#include "fnd/geom/Point.h"

#include <cstdint>
#include <vector>

namespace lum::core {

class CBlock;
class CBlockFactory;
class CBlockTable;
class CData;
class CEntFactory;
class CLayer;
class CLtype;

// One family of parallel lines.
struct HATCH_LINE {
    double angle;           // radians, counter-clockwise from the X axis, before the hatch rotation
    double baseX, baseY;    // a point one line of the family passes through
    double offsetAlong;     // shift of each successive line along its own direction
    double offsetAcross;    // signed distance between successive lines
    double dashes[6];       // > 0 drawn length, < 0 gap, 0 a dot
    std::uint32_t dashCount;  // 0: continuous
};

// One pattern of the table.
struct HATCH_TYPE {
    const char* name;
    const char* description;
    const HATCH_LINE* lines;
    std::uint32_t lineCount;
};

inline constexpr long kHatchPatternCount = 68;

// One definition line of a pattern as a drawing stores it: already scaled and turned, in
// drawing units. Dashes as in HATCH_LINE, any number of them.
struct HATCH_FILE_LINE {
    double angle;             // radians, counter-clockwise from the X axis
    double baseX, baseY;      // a point one line passes through
    double offsetX, offsetY;  // from one line to the next
    std::vector<double> dashes;
};

// The solid fill: no lines, the boundary alone. Outside the table (its indexes stay); found by
// name as "SOLID".
LUM1CORE_API const HATCH_TYPE& GetSolidHatch();
// A pattern made of a drawing's own lines, in pattern units for the scale and rotation given, so
// that generating it with them draws the lines as stored; a line of more than six dashes becomes
// several lines of six at most that draw the same. The same name and lines give the same object,
// kept for the life of the process. Null when there are no lines, a value is not finite, or there
// are more lines or patterns than the limits allow.
LUM1CORE_API const HATCH_TYPE* GetFileHatch(const fnd::String& name,
                                            const std::vector<HATCH_FILE_LINE>& lines, double scale,
                                            double angle);

// The entry for 0 ... 67, null otherwise.
LUM1CORE_API const HATCH_TYPE* GetHatch(long index);
// The first entry whose name equals name ignoring case, the solid fill for "SOLID"; null when
// none.
LUM1CORE_API const HATCH_TYPE* GetHatch(const fnd::String& name);
// The index of an entry of the table (by identity), -1 for any other object.
LUM1CORE_API long GetHatch(const HATCH_TYPE& pattern);
// The table's progressive name for "*PAT": "*PAT1" for an empty table, else the first free number.
LUM1CORE_API fnd::String GetHatchName(const CBlockTable* table);

// The generator. A new free block (one reference for the caller) holding the pattern's lines
// clipped to the boundary, filled even-odd: the boundary is one or more rings, each ring ending
// where it comes back to its first point (the join to the next ring is no edge; an open last
// ring closes on its own first point). Null when nothing can be generated: fewer than 3
// points, a scale not above 0, a value that is not finite, no ring with an area, or more work
// than the generator's limits (the user is told why). A boundary crossing itself is reported
// to the user once; its even-odd hatch is returned all the same.
LUM1CORE_API CBlock* CreateHatch(const fnd::String& name, const HATCH_TYPE& pattern, double scale,
                                 double angle, const std::vector<fnd::geom::PNT_3D>& boundary,
                                 CBlockFactory* blocks, CEntFactory* ents, CLayer* layer,
                                 CLtype* ltype, unsigned short color);
// As above with the data's factories, its layer 0, its BYBLOCK linetype and colour 0.
LUM1CORE_API CBlock* CreateHatch(const fnd::String& name, const HATCH_TYPE& pattern, double scale,
                                 double angle, const std::vector<fnd::geom::PNT_3D>& boundary,
                                 CData* data);
// As above with the entry of the table; null for an index outside 0 ... 67.
LUM1CORE_API CBlock* CreateHatch(const fnd::String& name, long index, double scale, double angle,
                                 const std::vector<fnd::geom::PNT_3D>& boundary, CData* data);

// Boundary pieces: each appends points (at the centre's Z) to out; nothing for values that are
// not finite. Angles and parameters in radians.
LUM1CORE_API void hatch_add_circle(const fnd::geom::PNT_3D& center, double radius,
                                   std::vector<fnd::geom::PNT_3D>& out);
LUM1CORE_API void hatch_add_arc(const fnd::geom::PNT_3D& center, double radius, double start,
                                double end, std::vector<fnd::geom::PNT_3D>& out);
LUM1CORE_API void hatch_add_ellipse(const fnd::geom::PNT_3D& center, double majorX, double majorY,
                                    double ratio, double start, double end,
                                    std::vector<fnd::geom::PNT_3D>& out);
LUM1CORE_API void hatch_add_segment_bulge(const fnd::geom::PNT_3D& p1, const fnd::geom::PNT_3D& p2,
                                          double bulge, std::vector<fnd::geom::PNT_3D>& out);
// Appends the polygon of in without repeated points (within 1e-12 in X and Y), closed.
LUM1CORE_API void _hatch_compactVertex(const std::vector<fnd::geom::PNT_3D>& in,
                                       std::vector<fnd::geom::PNT_3D>& out);

// Installs CreateHatch as the hatch entity's block maker (initCore calls it).
LUM1CORE_API void InstallHatchGenerator();

}  // namespace lum::core
