// SPDX-License-Identifier: MIT
// The built-in hatch patterns. Angles are kept as the decimal values the drawings exchanged
// with peers carry (0.7853981633973 for a quarter of pi, and so on), not exact multiples of pi.
// ANSI31 ... ANSI38 follow the ANSI section-lining rules (1/8" line spacing, pairs and dashes in
// eighths and sixteenths); the ACAD_ISO rows are the ISO 128 line types in millimetres (dash
// 12, long dash 24, short dash 6, dot 0.5, gap 3) on lines 5 apart, split in two families where
// a type has more than six elements.
#include "lum/core/Hatch.h"

#include "lum/core/BlockTable.h"
#include "lum/core/Functions.h"

namespace lum::core {

namespace {

// A90 and A135 are exactly 2 * A45 and 3 * A45, and A120 is exactly 2 * A60, so rows built on
// these constants share the same rounding.
constexpr double A45 = 0.7853981633973;
constexpr double A60 = 1.0471975511966;
constexpr double A90 = 1.5707963267946;
constexpr double A120 = 2.0943951023932;
constexpr double A135 = 2.3561944901919;
constexpr double A150 = 2.6179938779915;
constexpr double A210 = 3.6651914291881;

// One eighth of an inch on a 45-degree line, as an X shift: 0.125 * sqrt(2).
constexpr double E45 = 0.17677669529664;
// Ties the hexagon rows to their side length. For HEX, 0.125 * SQ3_2 = 0.10825 is both the spacing
// between lines and the height of the top edge.
constexpr double SQ3_2 = 0.86602540378444;  // sqrt(3) / 2

constexpr HATCH_LINE kAngle[] = {
    {0, 0, 0, 0, 0.275, {0.2, -0.075}, 2},
    {A90, 0, 0, 0, 0.275, {0.2, -0.075}, 2},
};
constexpr HATCH_LINE kAnsi31[] = {{A45, 0, 0, 0, 0.125, {}, 0}};
// Steel: pairs of lines 1/8" apart, pairs 3/8" apart.
constexpr HATCH_LINE kAnsi32[] = {
    {A45, 0, 0, 0, 0.375, {}, 0},
    {A45, E45, 0, 0, 0.375, {}, 0},
};
// Bronze: continuous and dashed lines alternating, 1/8" apart.
constexpr HATCH_LINE kAnsi33[] = {
    {A45, 0, 0, 0, 0.25, {}, 0},
    {A45, E45, 0, 0, 0.25, {0.125, -0.0625}, 2},
};
// Plastic: groups of four lines 1/8" apart, groups 3/4" apart.
constexpr HATCH_LINE kAnsi34[] = {
    {A45, 0, 0, 0, 0.75, {}, 0},
    {A45, E45, 0, 0, 0.75, {}, 0},
    {A45, 2 * E45, 0, 0, 0.75, {}, 0},
    {A45, 3 * E45, 0, 0, 0.75, {}, 0},
};
// Fire brick: continuous and dash-dot lines alternating.
constexpr HATCH_LINE kAnsi35[] = {
    {A45, 0, 0, 0, 0.25, {}, 0},
    {A45, E45, 0, 0, 0.25, {0.3125, -0.0625, 0, -0.0625}, 4},
};
// Marble: dash-dot lines 1/8" apart, each shifted 7/32" along the last.
constexpr HATCH_LINE kAnsi36[] = {{A45, 0, 0, 0.21875, 0.125, {0.3125, -0.0625, 0, -0.0625}, 4}};
// Two continuous families 1/8 apart, one at A45 and one at A135, cross each other at right angles.
constexpr HATCH_LINE kAnsi37[] = {
    {A45, 0, 0, 0, 0.125, {}, 0},
    {A135, 0, 0, 0, 0.125, {}, 0},
};
// Aluminum: 1/8" lines crossed by dashes of 5/16" with gaps of 3/16".
constexpr HATCH_LINE kAnsi38[] = {
    {A45, 0, 0, 0, 0.125, {}, 0},
    {A135, 0, 0, 0.25, 0.125, {0.3125, -0.1875}, 2},
};
// 8 x 16 blocks, joints of one course half a block from the next.
constexpr HATCH_LINE kArB816[] = {
    {0, 0, 0, 0, 8, {}, 0},
    {A90, 0, 0, 8, 8, {8, -8}, 2},
};
constexpr HATCH_LINE kArB816C[] = {
    {0, 0, 0, 0, 8, {}, 0},
    {0, 0, -0.375, 0, 8, {}, 0},
    {A90, 0, 0, 8, 8, {7.625, -8.375}, 2},
    {A90, -0.375, 0, 8, 8, {7.625, -8.375}, 2},
};
// As AR-B816, but the vertical spacing is halved to 4. Neighbouring lines draw in alternate
// courses, so joints within one course fall 2 * 4 = 8 apart instead of 16.
constexpr HATCH_LINE kArB88[] = {
    {0, 0, 0, 0, 8, {}, 0},
    {A90, 0, 0, 8, 4, {8, -8}, 2},
};
// English bond: a stretcher course (bricks 7 5/8 long) and a header course (3 5/8), both
// 2 1/4 high, joints 3/8.
constexpr HATCH_LINE kArBrelm[] = {
    {0, 0, 0, 0, 5.25, {}, 0},
    {0, 0, 2.25, 0, 5.25, {}, 0},
    {0, 0, 2.625, 0, 5.25, {}, 0},
    {0, 0, 4.875, 0, 5.25, {}, 0},
    {A90, 0, 0, 0, 8, {2.25, -3}, 2},
    {A90, 0.375, 0, 0, 8, {2.25, -3}, 2},
    {A90, 2, 2.625, 0, 4, {2.25, -3}, 2},
    {A90, 2.375, 2.625, 0, 4, {2.25, -3}, 2},
};
// 2.6666666666667 is 8/3 to 13 decimals. It serves as course height, as shift and as dash and gap,
// so each vertical line draws one course in two.
constexpr HATCH_LINE kArBrstd[] = {
    {0, 0, 0, 0, 2.6666666666667, {}, 0},
    {A90, 0, 0, 2.6666666666667, 4, {2.6666666666667, -2.6666666666667}, 2},
};
// Scattered dots and short strokes at unrelated angles and spacings.
constexpr HATCH_LINE kArConc[] = {
    {0, 0, 0, 0.37, 0.93, {0, -1.53}, 2},
    {0.4, 0.21, 0.13, 0.61, 1.07, {0, -1.91}, 2},
    {1.1, 0.53, 0.77, 0.29, 0.83, {0, -1.37}, 2},
    {2.3, 0.11, 0.41, 0.47, 1.19, {0, -2.11}, 2},
    {3.7, 0.89, 0.27, 0.73, 0.97, {0, -1.63}, 2},
    {5.1, 0.33, 0.59, 0.19, 1.31, {0, -1.79}, 2},
    {0.9, 0.07, 0.51, 0.41, 1.43, {0, -2.27}, 2},
    {0.35, 0, 0, 0.9, 1.45, {0.12, -2.6}, 2},
    {1.95, 0.4, 0.2, 0.7, 1.65, {0.1, -2.3}, 2},
    {4.1, 0.8, 0.6, 1.1, 1.25, {0.14, -2.8}, 2},
    {2.75, 0.25, 0.95, 0.5, 1.55, {0.09, -2.1}, 2},
    {5.6, 0.65, 0.35, 0.8, 1.35, {0.11, -2.5}, 2},
    {1.3, 0.15, 0.75, 1.0, 1.75, {0.13, -2.4}, 2},
};
// The second family's origin, 2.8284271247462 on both axes, is 4 * cos 45°: the point 4 along a
// 45-degree line from the origin. Dash 12 plus gap 4 gives a period of 16.
constexpr HATCH_LINE kArHbone[] = {
    {A45, 0, 0, 4, 4, {12, -4}, 2},
    {A135, 2.8284271247462, 2.8284271247462, 4, 4, {12, -4}, 2},
};
// 12 x 12 squares in a checkerboard, six 2" strips each, strips turning by 90 degrees from
// one square to the next.
constexpr HATCH_LINE kArParq1[] = {
    {A90, 0, 0, 12, 12, {12, -12}, 2},  {A90, 2, 0, 12, 12, {12, -12}, 2},
    {A90, 4, 0, 12, 12, {12, -12}, 2},  {A90, 6, 0, 12, 12, {12, -12}, 2},
    {A90, 8, 0, 12, 12, {12, -12}, 2},  {A90, 10, 0, 12, 12, {12, -12}, 2},
    {A90, 12, 0, 12, 12, {12, -12}, 2}, {0, 12, 0, 12, 12, {12, -12}, 2},
    {0, 12, 2, 12, 12, {12, -12}, 2},   {0, 12, 4, 12, 12, {12, -12}, 2},
    {0, 12, 6, 12, 12, {12, -12}, 2},   {0, 12, 8, 12, 12, {12, -12}, 2},
    {0, 12, 10, 12, 12, {12, -12}, 2},  {0, 12, 12, 12, 12, {12, -12}, 2},
};
// Three horizontal families with different periods (15 + 2 + 5 + 1.5 = 23.5, 3 + 0.33 + 6 + 0.75 =
// 10.08, 8 + 1.4 + 4 + 1 = 14.4). The negative shift of the second family runs its stagger the
// opposite way.
constexpr HATCH_LINE kArRroof[] = {
    {0, 0, 0, 2.2, 1, {15, -2, 5, -1.5}, 4},
    {0, 1.33, 0.5, -1, 1.33, {3, -0.33, 6, -0.75}, 4},
    {0, 0.5, 0.85, 5.2, 0.67, {8, -1.4, 4, -1}, 4},
};
// Courses 12 high; the butt lines of the shakes, and the joints of different lengths.
constexpr HATCH_LINE kArRshke[] = {
    {0, 0, 0, 0, 12, {}, 0},
    {0, 0, 10.5, 7, 12, {3, -4.5}, 2},
    {0, 3, 11.25, 11, 12, {2.5, -6}, 2},
    {A90, 0, 0, 12, 8.5, {12, -12}, 2},
    {A90, 5, 0, 12, 11, {10.5, -13.5}, 2},
    {A90, 9.5, 0, 12, 7, {11, -13}, 2},
    {A90, 2.5, 0, 12, 9.75, {6, -18}, 2},
    {A90, 7, 0, 12, 10.25, {8, -16}, 2},
    {A90, 11.5, 0, 12, 12.5, {12, -12}, 2},
};
// Every dash list is {0, -gap}, which draws a dot and then a gap, so this pattern is only dots.
// Its four families use angles outside the A-constants.
constexpr HATCH_LINE kArSand[] = {
    {0, 0, 0, 0.29, 0.41, {0, -0.53}, 2},
    {0.52, 0.11, 0.07, 0.37, 0.47, {0, -0.61}, 2},
    {1.31, 0.05, 0.19, 0.23, 0.39, {0, -0.71}, 2},
    {2.47, 0.17, 0.13, 0.31, 0.43, {0, -0.59}, 2},
};
// A box section: outer square 3/4, inner square 1/2, one per unit cell.
constexpr HATCH_LINE kBox[] = {
    {0, 0, 0, 0, 1, {0.75, -0.25}, 2},
    {0, 0, 0.75, 0, 1, {0.75, -0.25}, 2},
    {A90, 0, 0, 0, 1, {0.75, -0.25}, 2},
    {A90, 0.75, 0, 0, 1, {0.75, -0.25}, 2},
    {0, 0.125, 0.125, 0, 1, {0.5, -0.5}, 2},
    {0, 0.125, 0.625, 0, 1, {0.5, -0.5}, 2},
    {A90, 0.125, 0.125, 0, 1, {0.5, -0.5}, 2},
    {A90, 0.625, 0.125, 0, 1, {0.5, -0.5}, 2},
};
// A continuous line every 0.25, with a dashed line half-way between (dash 0.125 plus gap 0.0625 is
// 0.1875 per period).
constexpr HATCH_LINE kBrass[] = {
    {0, 0, 0, 0, 0.25, {}, 0},
    {0, 0, 0.125, 0, 0.25, {0.125, -0.0625}, 2},
};
constexpr HATCH_LINE kBrick[] = {
    {0, 0, 0, 0, 0.25, {}, 0},
    {A90, 0, 0, 0, 0.5, {0.25, -0.25}, 2},
    {A90, 0.25, 0, 0, 0.5, {-0.25, 0.25}, 2},
};
// The first two rows are a course 0.33 high with vertical joints. Each of the six short horizontal
// strokes is 0.3 long and repeats every 1.0 (0.3 + 0.7) along and every 0.66 across.
constexpr HATCH_LINE kBrstone[] = {
    {0, 0, 0, 0, 0.33, {}, 0},
    {A90, 0, 0, 0.33, 0.5, {0.33, -0.33}, 2},
    {0, 0.1, 0.07, 0, 0.66, {0.3, -0.7}, 2},
    {0, 0.1, 0.14, 0, 0.66, {0.3, -0.7}, 2},
    {0, 0.1, 0.21, 0, 0.66, {0.3, -0.7}, 2},
    {0, 0.1, 0.28, 0, 0.66, {0.3, -0.7}, 2},
    {0, 0.6, 0.4, 0, 0.66, {0.3, -0.7}, 2},
    {0, 0.6, 0.52, 0, 0.66, {0.3, -0.7}, 2},
};
constexpr HATCH_LINE kClay[] = {
    {0, 0, 0, 0, 0.1875, {}, 0},
    {0, 0, 0.03125, 0, 0.1875, {}, 0},
    {0, 0, 0.0625, 0, 0.1875, {}, 0},
    {0, 0, 0.125, 0, 0.1875, {0.1875, -0.125}, 2},
};
// The slanted families use dash = gap = 0.125 * sqrt(2) = 0.17677669529664 and spacing 0.25 *
// sqrt(2) = 0.35355339059327. Their X origins differ by 1/32.
constexpr HATCH_LINE kCork[] = {
    {0, 0, 0, 0, 0.125, {}, 0},
    {A135, 0.0625, -0.0625, 0, 0.35355339059327, {0.17677669529664, -0.17677669529664}, 2},
    {A135, 0.09375, -0.0625, 0, 0.35355339059327, {0.17677669529664, -0.17677669529664}, 2},
    {A135, 0.125, -0.0625, 0, 0.35355339059327, {0.17677669529664, -0.17677669529664}, 2},
};
// Crosses 1/8 wide on a 1/4 grid.
constexpr HATCH_LINE kCross[] = {
    {0, 0, 0, 0, 0.25, {0.125, -0.125}, 2},
    {A90, 0.0625, -0.0625, 0, 0.25, {0.125, -0.125}, 2},
};
constexpr HATCH_LINE kDash[] = {{0, 0, 0, 0.125, 0.125, {0.125, -0.125}, 2}};
// Layers 1/4 apart with slanted strokes from one layer to the next.
constexpr HATCH_LINE kDolmit[] = {
    {0, 0, 0, 0, 0.25, {}, 0},
    {A45, 0, 0, 0, 0.5, {0.35355339059327, -0.5}, 2},
};
constexpr HATCH_LINE kDots[] = {{0, 0, 0, 0.03125, 0.0625, {0, -0.0625}, 2}};
// Groups of three lines, horizontal and vertical by turns.
constexpr HATCH_LINE kEarth[] = {
    {0, 0, 0, 0.25, 0.25, {0.25, -0.25}, 2},
    {0, 0, 0.09375, 0.25, 0.25, {0.25, -0.25}, 2},
    {0, 0, 0.1875, 0.25, 0.25, {0.25, -0.25}, 2},
    {A90, 0.03125, 0.21875, 0.25, 0.25, {0.25, -0.25}, 2},
    {A90, 0.125, 0.21875, 0.25, 0.25, {0.25, -0.25}, 2},
    {A90, 0.21875, 0.21875, 0.25, 0.25, {0.25, -0.25}, 2},
};
// Interlocking figures on a triangular grid: seven families in each of three directions.
constexpr HATCH_LINE kEscher[] = {
    {0, 0, 0, 0.6, 1.03923048454133, {0.6, -0.6}, 2},
    {0, 0.1, 0.17320508075689, 0.6, 1.03923048454133, {0.4, -0.8}, 2},
    {0, 0.2, 0.34641016151378, 0.6, 1.03923048454133, {0.2, -1.0}, 2},
    {0, 0.3, 0.51961524227066, 0.6, 1.03923048454133, {0.2, -0.2, 0.2, -0.6}, 4},
    {0, 0.4, 0.69282032302755, 0.6, 1.03923048454133, {0.4, -0.8}, 2},
    {0, 0.5, 0.86602540378444, 0.6, 1.03923048454133, {0.1, -0.3, 0.1, -0.7}, 4},
    {0, 0.05, 0.08660254037844, 0.6, 1.03923048454133, {0, -0.6}, 2},
    {A60, 0, 0, 0.6, 1.03923048454133, {0.6, -0.6}, 2},
    {A60, -0.15, 0.08660254037844, 0.6, 1.03923048454133, {0.4, -0.8}, 2},
    {A60, -0.3, 0.17320508075689, 0.6, 1.03923048454133, {0.2, -1.0}, 2},
    {A60, -0.45, 0.25980762113533, 0.6, 1.03923048454133, {0.2, -0.2, 0.2, -0.6}, 4},
    {A60, -0.6, 0.34641016151378, 0.6, 1.03923048454133, {0.4, -0.8}, 2},
    {A60, -0.75, 0.43301270189222, 0.6, 1.03923048454133, {0.1, -0.3, 0.1, -0.7}, 4},
    {A60, -0.075, 0.04330127018922, 0.6, 1.03923048454133, {0, -0.6}, 2},
    {A120, 0, 0, 0.6, 1.03923048454133, {0.6, -0.6}, 2},
    {A120, -0.15, -0.08660254037844, 0.6, 1.03923048454133, {0.4, -0.8}, 2},
    {A120, -0.3, -0.17320508075689, 0.6, 1.03923048454133, {0.2, -1.0}, 2},
    {A120, -0.45, -0.25980762113533, 0.6, 1.03923048454133, {0.2, -0.2, 0.2, -0.6}, 4},
    {A120, -0.6, -0.34641016151378, 0.6, 1.03923048454133, {0.4, -0.8}, 2},
    {A120, -0.75, -0.43301270189222, 0.6, 1.03923048454133, {0.1, -0.3, 0.1, -0.7}, 4},
    {A120, -0.075, -0.04330127018922, 0.6, 1.03923048454133, {0, -0.6}, 2},
};
// Horizontal dash 0.25 and gap 0.25. The 45-degree strokes, 0.125 long, start at x = 0.25, where
// the horizontal gap begins, and their spacing is 0.25 * sqrt(2) = 0.35355339059327.
constexpr HATCH_LINE kFlex[] = {
    {0, 0, 0, 0, 0.25, {0.25, -0.25}, 2},
    {A45, 0.25, 0, 0, 0.35355339059327, {0.125, -0.5}, 2},
};
// Tufts of three blades on a unit grid.
constexpr HATCH_LINE kGrass[] = {
    {A90, 0, 0, 0, 1, {0.1875, -0.8125}, 2},
    {A45, 0, 0, -0.70710678118655, 0.70710678118655, {0.1875, -1.2267766952966}, 2},
    {A135, 0, 0, 0.70710678118655, 0.70710678118655, {0.1875, -1.2267766952966}, 2},
};
constexpr HATCH_LINE kGrate[] = {
    {0, 0, 0, 0, 0.03125, {}, 0},
    {A90, 0, 0, 0, 0.125, {}, 0},
};
// Hexagons of side 1/8, flat side up: each hexagon draws its top and its two upper slanted sides.
constexpr HATCH_LINE kHex[] = {
    {0, -0.0625, 0.125 * SQ3_2, 0.1875, 0.125 * SQ3_2, {0.125, -0.25}, 2},
    {A60, -0.125, 0, -0.1875, 0.125 * SQ3_2, {0.125, -0.25}, 2},
    {A120, 0.125, 0, -0.1875, 0.125 * SQ3_2, {0.125, -0.25}, 2},
};
// Hexagons of side 3/16, point up: the hexagons above turned by a right angle.
constexpr HATCH_LINE kHoney[] = {
    {A90, -0.1875 * SQ3_2, -0.09375, 0.28125, 0.1875 * SQ3_2, {0.1875, -0.375}, 2},
    {A150, 0, -0.1875, -0.28125, 0.1875 * SQ3_2, {0.1875, -0.375}, 2},
    {A210, 0, 0.1875, -0.28125, 0.1875 * SQ3_2, {0.1875, -0.375}, 2},
};
constexpr HATCH_LINE kHound[] = {
    {0, 0, 0, 0.25, 0.0625, {1, -0.5}, 2},
    {A90, 0, 0, -0.25, 0.0625, {1, -0.5}, 2},
};
constexpr HATCH_LINE kInsul[] = {
    {0, 0, 0, 0, 0.375, {}, 0},
    {0, 0, 0.125, 0, 0.375, {0.125, -0.125}, 2},
    {0, 0, 0.25, 0, 0.375, {0.125, -0.125}, 2},
};
constexpr HATCH_LINE kIso02[] = {{0, 0, 0, 0, 5, {12, -3}, 2}};
constexpr HATCH_LINE kIso03[] = {{0, 0, 0, 0, 5, {12, -18}, 2}};
constexpr HATCH_LINE kIso04[] = {{0, 0, 0, 0, 5, {24, -3, 0.5, -3}, 4}};
constexpr HATCH_LINE kIso05[] = {{0, 0, 0, 0, 5, {24, -3, 0.5, -3, 0.5, -3}, 6}};
// The second family has the same period as the first: 24 + 3 + 0.5 + 3 + 0.5 + 6.5 = 37.5 and 34 +
// 0.5 + 3 = 37.5. Its dot at 34 lands in the first family's 6.5 gap (31 to 37.5), 3 after the dot
// at 30.5, which gives the third dot.
constexpr HATCH_LINE kIso06[] = {
    {0, 0, 0, 0, 5, {24, -3, 0.5, -3, 0.5, -6.5}, 6},
    {0, 0, 0, 0, 5, {-34, 0.5, -3}, 3},
};
// A dot every 0.5 + 3 = 3.5.
constexpr HATCH_LINE kIso07[] = {{0, 0, 0, 0, 5, {0.5, -3}, 2}};
constexpr HATCH_LINE kIso08[] = {{0, 0, 0, 0, 5, {24, -3, 6, -3}, 4}};
constexpr HATCH_LINE kIso09[] = {{0, 0, 0, 0, 5, {24, -3, 6, -3, 6, -3}, 6}};
constexpr HATCH_LINE kIso10[] = {{0, 0, 0, 0, 5, {12, -3, 0.5, -3}, 4}};
constexpr HATCH_LINE kIso11[] = {{0, 0, 0, 0, 5, {12, -3, 12, -3, 0.5, -3}, 6}};
constexpr HATCH_LINE kIso12[] = {{0, 0, 0, 0, 5, {12, -3, 0.5, -3, 0.5, -3}, 6}};
// Both families have period 37 (12 + 3 + 12 + 3 + 0.5 + 6.5, and 33.5 + 0.5 + 3). The second dot
// at 33.5 sits 3 after the first dot, which ends at 30.5.
constexpr HATCH_LINE kIso13[] = {
    {0, 0, 0, 0, 5, {12, -3, 12, -3, 0.5, -6.5}, 6},
    {0, 0, 0, 0, 5, {-33.5, 0.5, -3}, 3},
};
// Period 25.5 in both families. The dot at 22 follows the first family's second dot, which ends at
// 19, after a gap of 3.
constexpr HATCH_LINE kIso14[] = {
    {0, 0, 0, 0, 5, {12, -3, 0.5, -3, 0.5, -6.5}, 6},
    {0, 0, 0, 0, 5, {-22, 0.5, -3}, 3},
};
// Period 40.5 in both families. After the first dot, which ends at 30.5, the second family adds
// dots at 33.5 and 37 inside the 10 gap.
constexpr HATCH_LINE kIso15[] = {
    {0, 0, 0, 0, 5, {12, -3, 12, -3, 0.5, -10}, 6},
    {0, 0, 0, 0, 5, {-33.5, 0.5, -3, 0.5, -3}, 5},
};
constexpr HATCH_LINE kLine[] = {{0, 0, 0, 0, 0.125, {}, 0}};
// One dash of 0.25 and two dots, each followed by a 0.25 gap, making a period of 1.0. Lines are
// 0.25 apart, each shifted 0.5 along the last.
constexpr HATCH_LINE kMudst[] = {{0, 0, 0, 0.5, 0.25, {0.25, -0.25, 0, -0.25, 0, -0.25}, 6}};
// Continuous horizontal and vertical lines, both 1/8 apart, make a square grid.
constexpr HATCH_LINE kNet[] = {
    {0, 0, 0, 0, 0.125, {}, 0},
    {A90, 0, 0, 0, 0.125, {}, 0},
};
// Three continuous families through the same origin at 0, A60 and A120, all 1/8 apart.
constexpr HATCH_LINE kNet3[] = {
    {0, 0, 0, 0, 0.125, {}, 0},
    {A60, 0, 0, 0, 0.125, {}, 0},
    {A120, 0, 0, 0, 0.125, {}, 0},
};
constexpr HATCH_LINE kPlast[] = {
    {0, 0, 0, 0, 0.25, {}, 0},
    {0, 0, 0.03125, 0, 0.25, {}, 0},
    {0, 0, 0.0625, 0, 0.25, {}, 0},
};
// As PLAST, with a fourth line at 0.15625 in each 1/4 period.
constexpr HATCH_LINE kPlasti[] = {
    {0, 0, 0, 0, 0.25, {}, 0},
    {0, 0, 0.03125, 0, 0.25, {}, 0},
    {0, 0, 0.0625, 0, 0.25, {}, 0},
    {0, 0, 0.15625, 0, 0.25, {}, 0},
};
// Lines with rows of dots half-way between them.
constexpr HATCH_LINE kSacncr[] = {
    {A45, 0, 0, 0, 0.09375, {}, 0},
    {A45, 0.06629126073624, 0, 0, 0.09375, {0, -0.09375}, 2},
};
// Horizontal and vertical families, both with dash = gap = spacing = 0.125.
constexpr HATCH_LINE kSquare[] = {
    {0, 0, 0, 0, 0.125, {0.125, -0.125}, 2},
    {A90, 0, 0, 0, 0.125, {0.125, -0.125}, 2},
};
// The spacing 0.21650635094611 is 0.25 * sqrt(3) / 2. The A120 family starts at X = 0.25, while
// the other two start at the origin.
constexpr HATCH_LINE kStars[] = {
    {0, 0, 0, 0, 0.21650635094611, {0.125, -0.125}, 2},
    {A60, 0, 0, 0, 0.21650635094611, {0.125, -0.125}, 2},
    {A120, 0.25, 0, 0, 0.21650635094611, {0.125, -0.125}, 2},
};
// Two continuous 45-degree families 1/8 apart. The second is moved 0.0625 in Y, which is 0.0625 /
// sqrt(2) ≈ 0.0442 across the lines.
constexpr HATCH_LINE kSteel[] = {
    {A45, 0, 0, 0, 0.125, {}, 0},
    {A45, 0, 0.0625, 0, 0.125, {}, 0},
};
// Stretches of ground with tufts of reeds.
constexpr HATCH_LINE kSwamp[] = {
    {0, 0, 0, 0.5, 0.8660254037844, {0.125, -0.875}, 2},
    {A90, 0.0625, 0, -0.8660254037844, 0.5, {0.09375, -1.6383016151378}, 2},
    {A90, 0.09375, 0, -0.8660254037844, 0.5, {0.0625, -1.6695508075689}, 2},
    {A90, 0.03125, 0, -0.8660254037844, 0.5, {0.0625, -1.6695508075689}, 2},
    {A60, 0.0625, 0, 0.5, 0.8660254037844, {0.0625, -0.9375}, 2},
    {A120, 0.0625, 0, 0.5, 0.8660254037844, {0.0625, -0.9375}, 2},
};
constexpr HATCH_LINE kTrans[] = {
    {0, 0, 0, 0, 0.25, {}, 0},
    {0, 0, 0.125, 0, 0.25, {0.125, -0.125}, 2},
};
// Equilateral triangles of side 3/16, one per cell of the triangular grid.
constexpr HATCH_LINE kTriang[] = {
    {0, 0, 0, 0.1875, 0.32475952641916, {0.1875, -0.1875}, 2},
    {A60, 0, 0, -0.1875, 0.32475952641916, {0.1875, -0.1875}, 2},
    {A120, 0.1875, 0, 0.1875, 0.32475952641916, {0.1875, -0.1875}, 2},
};
// Treads and risers of 1/8.
constexpr HATCH_LINE kZigzag[] = {
    {0, 0, 0, 0.125, 0.125, {0.125, -0.125}, 2},
    {A90, 0.125, 0, -0.125, 0.125, {0.125, -0.125}, 2},
};
constexpr HATCH_LINE kCatasto1[] = {{A45, 0, 0, 0.125, 0.125, {0.375, -0.125}, 2}};

// N is deduced from the array, so the count stored in a row always matches its array.
template <std::size_t N>
constexpr HATCH_TYPE Row(const char* name, const char* desc, const HATCH_LINE (&lines)[N])
{
    return {name, desc, lines, static_cast<std::uint32_t>(N)};
}

// A row's position is its index for both GetHatch(long) and GetHatch(pattern), so inserting a row
// renumbers every later one. More initialisers than kHatchPatternCount would not compile.
constexpr HATCH_TYPE kTable[kHatchPatternCount] = {
    Row("ANGLE", "Angle steel", kAngle),
    Row("ANSI31", "ANSI Iron, Brick, Stone masonry", kAnsi31),
    Row("ANSI32", "ANSI Steel", kAnsi32),
    Row("ANSI33", "ANSI Bronze, Brass, Copper", kAnsi33),
    Row("ANSI34", "ANSI Plastic, Rubber", kAnsi34),
    Row("ANSI35", "ANSI Fire brick, Refractory material", kAnsi35),
    Row("ANSI36", "ANSI Marble, Slate, Glass", kAnsi36),
    Row("ANSI37", "ANSI Lead, Zinc, Magnesium, Sound/Heat/Elec Insulation", kAnsi37),
    Row("ANSI38", "ANSI Aluminum", kAnsi38),
    Row("AR-B816", "8x16 Block elevation stretcher bond", kArB816),
    Row("AR-B816C", "8x16 Block elevation stretcher bond with mortar joints", kArB816C),
    Row("AR-B88", "8x8 Block elevation stretcher bond", kArB88),
    Row("AR-BRELM", "Standard brick elevation english bond with mortar joints", kArBrelm),
    Row("AR-BRSTD", "Standard brick elevation stretcher bond", kArBrstd),
    Row("AR-CONC", "Random dot and stone pattern", kArConc),
    Row("AR-HBONE", "Standard brick herringbone pattern @ 45 degrees", kArHbone),
    Row("AR-PARQ1", "2x12 Parquet flooring: pattern of 12x12", kArParq1),
    Row("AR-RROOF", "Roof shingle texture", kArRroof),
    Row("AR-RSHKE", "Roof wood shake texture", kArRshke),
    Row("AR-SAND", "Random dot pattern", kArSand),
    Row("BOX", "Box steel", kBox),
    Row("BRASS", "Brass material", kBrass),
    Row("BRICK", "Brick or masonry-type surface", kBrick),
    Row("BRSTONE", "Brick and stone", kBrstone),
    Row("CLAY", "Clay material", kClay),
    Row("CORK", "Cork material", kCork),
    Row("CROSS", "A series of crosses", kCross),
    Row("DASH", "Dashed lines", kDash),
    Row("DOLMIT", "Geological rock layering", kDolmit),
    Row("DOTS", "A series of dots", kDots),
    Row("EARTH", "Earth or ground (subterranean)", kEarth),
    Row("ESCHER", "Escher pattern", kEscher),
    Row("FLEX", "Flexible material", kFlex),
    Row("GRASS", "Grass area", kGrass),
    Row("GRATE", "Grated area", kGrate),
    Row("HEX", "Hexagons", kHex),
    Row("HONEY", "Honeycomb pattern", kHoney),
    Row("HOUND", "Houndstooth check", kHound),
    Row("INSUL", "Insulation material", kInsul),
    Row("ACAD_ISO02W100", "dashed line", kIso02),
    Row("ACAD_ISO03W100", "dashed space line", kIso03),
    Row("ACAD_ISO04W100", "long dashed dotted line", kIso04),
    Row("ACAD_ISO05W100", "long dashed double dotted line", kIso05),
    Row("ACAD_ISO06W100", "long dashed triplicate dotted line", kIso06),
    Row("ACAD_ISO07W100", "dotted line", kIso07),
    Row("ACAD_ISO08W100", "long dashed short dashed line", kIso08),
    Row("ACAD_ISO09W100", "long dashed double-short-dashed line", kIso09),
    Row("ACAD_ISO10W100", "dashed dotted line", kIso10),
    Row("ACAD_ISO11W100", "double-dashed dotted line", kIso11),
    Row("ACAD_ISO12W100", "dashed double-dotted line", kIso12),
    Row("ACAD_ISO13W100", "double-dashed double-dotted line", kIso13),
    Row("ACAD_ISO14W100", "dashed triplicate-dotted line", kIso14),
    Row("ACAD_ISO15W100", "double-dashed triplicate-dotted line", kIso15),
    Row("LINE", "Parallel horizontal lines", kLine),
    Row("MUDST", "Mud and sand", kMudst),
    Row("NET", "Horizontal / vertical grid", kNet),
    Row("NET3", "Network pattern 0-60-120", kNet3),
    Row("PLAST", "Plastic material", kPlast),
    Row("PLASTI", "Plastic material", kPlasti),
    Row("SACNCR", "Concrete", kSacncr),
    Row("SQUARE", "Small aligned squares", kSquare),
    Row("STARS", "Star of David", kStars),
    Row("STEEL", "Steel material", kSteel),
    Row("SWAMP", "Swampy area", kSwamp),
    Row("TRANS", "Heat transfer material", kTrans),
    Row("TRIANG", "Equilateral triangles", kTriang),
    Row("ZIGZAG", "Staircase effect", kZigzag),
    Row("CATASTO1", "Catasto1", kCatasto1),
};

}  // namespace

const HATCH_TYPE* GetHatch(long index)
{
    // Negative and too-large indices give nullptr instead of reading outside the table.
    return index >= 0 && index < kHatchPatternCount ? &kTable[index] : nullptr;
}

const HATCH_TYPE* GetHatch(const fnd::String& name)
{
    // The lookup ignores case and returns the first match. The solid hatch is tried only after the
    // table, so a table row of the same name would win.
    for (const HATCH_TYPE& t : kTable)
        if (name.EqualsNoCase(t.name))
            return &t;
    if (name.EqualsNoCase(GetSolidHatch().name))
        return &GetSolidHatch();
    return nullptr;
}

long GetHatch(const HATCH_TYPE& pattern)
{
    // Matches by address, not by content: a copy of a row, or the solid hatch, gives -1.
    for (long i = 0; i < kHatchPatternCount; ++i)
        if (&kTable[i] == &pattern)
            return i;
    return -1;
}

fnd::String GetHatchName(const CBlockTable* table) { return GetBlockProgressiveName(table, "*PAT"); }

}  // namespace lum::core
