// SPDX-License-Identifier: MIT
// Hatch generation: the edge cases of the generator as a table, scan lines through vertices
// and along edges, rings, self-crossing boundaries, limits, national-grid coordinates, and
// the boundary pieces.
#include "HatchSupport.h"

#include <cmath>

namespace lumtest {
namespace {

std::vector<PNT_3D> Square(double x0, double y0, double x1, double y1, double z = 0)
{
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

// Boundary, pattern, scale and angle, then whether a block comes, how many lines and dots it
// holds, and whether the failure message is shown.
TEST_F(HatchTest, EdgeCases)
{
    const std::vector<PNT_3D> sq = Square(1, 1, 11, 11);
    std::vector<PNT_3D> cw(sq.rbegin(), sq.rend());
    const std::vector<PNT_3D> tri{{0, 0, 0}, {20, 0, 0}, {0, 20, 0}};
    const std::vector<PNT_3D> same{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    // Two triangles meeting at a point (touching, not crossing) and a bow tie (crossing).
    const std::vector<PNT_3D> touching{{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}};
    const std::vector<PNT_3D> bowtie{{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}};
    struct Case {
        const char* what;
        std::vector<PNT_3D> boundary;
        const char* pattern;
        double scale, angle;
        bool made;
        std::size_t lines, dots, failures;
    } cases[] = {
        {"square", sq, "LINE", 1, 0, true, 3, 0, 0},
        {"square clockwise", cw, "LINE", 1, 0, true, 3, 0, 0},
        {"open triangle", tri, "LINE", 1, 0, true, 7, 0, 0},  // y = 0 lies on the bottom edge
        {"three equal points", same, "LINE", 1, 0, false, 0, 0, 0},
        {"two points", {{0, 0, 0}, {5, 5, 0}}, "LINE", 1, 0, false, 0, 0, 0},
        {"scale 0", sq, "LINE", 0, 0, false, 0, 0, 0},
        {"scale -1", sq, "LINE", -1, 0, false, 0, 0, 0},
        {"scale not a number", sq, "LINE", NAN, 0, false, 0, 0, 0},
        {"angle infinite", sq, "LINE", 1, INFINITY, false, 0, 0, 0},
        {"coordinate not a number", {{0, 0, 0}, {NAN, 0, 0}, {1, 1, 0}, {0, 1, 0}}, "LINE", 1, 0, false, 0, 0, 0},
        {"dots", sq, "DOTS", 1, 0, true, 0, 36, 0},
        {"touching rings", touching, "LINE", 1, 0, true, 4, 0, 0},
        {"bow tie", bowtie, "LINE", 1, 0, true, 6, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink->messages.clear();
        HatchGeometry g;
        EXPECT_EQ(Hatch(c.pattern, c.scale, c.angle, c.boundary, g), c.made);
        EXPECT_EQ(g.lines.size(), c.lines);
        EXPECT_EQ(g.dots.size(), c.dots);
        EXPECT_EQ(Failures(), c.failures);
        if (c.failures == 0) {
            EXPECT_TRUE(sink->messages.empty());
        }
    }
}

TEST_F(HatchTest, SquareGivesThreeLinesAtTheFirstCornersHeight)
{
    for (bool clockwise : {false, true}) {
        std::vector<PNT_3D> sq = Square(1, 1, 11, 11, 7);
        if (clockwise)
            std::reverse(sq.begin() + 1, sq.end());
        HatchGeometry g;
        ASSERT_TRUE(Hatch("LINE", 1, 0, sq, g));
        ASSERT_EQ(g.lines.size(), 3u);
        std::sort(g.lines.begin(), g.lines.end(), [](auto& a, auto& b) { return a.start.y < b.start.y; });
        const double ys[] = {3.175, 6.35, 9.525};
        for (int i = 0; i < 3; ++i) {
            const LINE_3D& l = g.lines[i];
            EXPECT_NEAR(std::min(l.start.x, l.end.x), 1, 1e-12);
            EXPECT_NEAR(std::max(l.start.x, l.end.x), 11, 1e-12);
            EXPECT_NEAR(l.start.y, ys[i], 1e-12);
            EXPECT_NEAR(l.end.y, ys[i], 1e-12);
            EXPECT_EQ(l.start.z, 7);
            EXPECT_EQ(l.end.z, 7);
        }
    }
}

// A square whose bottom and top edges lie on hatch lines, and a diamond whose vertices do:
// every line draws its stretch whole, none twice, no failure message.
TEST_F(HatchTest, ScanLinesThroughVerticesAndAlongEdges)
{
    const double d = 3.175;
    HatchGeometry g;
    ASSERT_TRUE(Hatch("LINE", 1, 0, Square(0, 0, 10, 2 * d), g));
    EXPECT_EQ(Failures(), 0u);
    // Lines at 0 and d; the one along the top edge is the region's edge and draws nothing.
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_NEAR(g.Length(), 20.0, 1e-12);
    const std::vector<PNT_3D> diamond{{0, 0, 0}, {2 * d, d, 0}, {0, 2 * d, 0}, {-2 * d, d, 0}};
    ASSERT_TRUE(Hatch("LINE", 1, 0, diamond, g));
    EXPECT_EQ(Failures(), 0u);
    ASSERT_EQ(g.lines.size(), 1u);  // the line through the side vertices; the tips are points
    EXPECT_NEAR(g.Length(), 4 * d, 1e-12);
    // The same on the national grid.
    std::vector<PNT_3D> far = diamond;
    const double ox = 1'500'000 * d / d, oy = 4'900'000;
    for (PNT_3D& p : far) {
        p.x += std::round(ox / d) * d;
        p.y += std::round(oy / d) * d;
    }
    ASSERT_TRUE(Hatch("LINE", 1, 0, far, g));
    EXPECT_EQ(Failures(), 0u);
    EXPECT_LE(g.lines.size(), 2u);
    EXPECT_NEAR(g.Length(), 4 * d, 1e-6);
}

// An outer square with a square island: the line through both is cut around the island; the
// join from one ring to the next is no edge, whatever the order of the rings.
TEST_F(HatchTest, IslandsAreLeftOut)
{
    std::vector<PNT_3D> rings = Square(0, 0, 20, 20);
    rings.push_back(rings.front());
    for (const PNT_3D& p : Square(5, 5, 15, 15))
        rings.push_back(p);
    HatchGeometry g;
    ASSERT_TRUE(Hatch("LINE", 1, 0, rings, g));  // the last ring is open: it closes on its own
    EXPECT_EQ(Failures(), 0u);
    // Lines at k d for k = 0 ... 6 (0 along the bottom edge): 0, 1, 5 and 6 lie outside the
    // island (20 each), 2, 3 and 4 cross it.
    EXPECT_EQ(g.lines.size(), 4u + 3 * 2);
    EXPECT_NEAR(g.Length(), 7 * 20.0 - 3 * 10.0, 1e-9);
    // Islands first, or reversed, give the same.
    std::vector<PNT_3D> other = Square(5, 5, 15, 15);
    other.push_back(other.front());
    for (const PNT_3D& p : Square(0, 0, 20, 20))
        other.push_back(p);
    ASSERT_TRUE(Hatch("LINE", 1, 0, other, g));
    EXPECT_NEAR(g.Length(), 110.0, 1e-9);
}

// Rings meeting at a vertex: touching from one side is no crossing, passing through is.
TEST_F(HatchTest, MeetingAtAVertexCrossesOnlyWhenPassingThrough)
{
    const std::vector<PNT_3D> outer = Square(0, 0, 20, 20);
    struct Case {
        const char* what;
        std::vector<PNT_3D> island;
        std::size_t failures;
    } cases[] = {
        {"vertex on an edge, inside", {{15, 5, 0}, {20, 10, 0}, {15, 15, 0}}, 0},
        {"vertex on an edge, through", {{15, 8, 0}, {20, 10, 0}, {25, 12, 0}, {25, 5, 0}}, 1},
        {"vertex on a vertex, inside", {{20, 20, 0}, {10, 15, 0}, {15, 10, 0}}, 0},
        {"vertex on a vertex, through", {{15, 15, 0}, {20, 20, 0}, {25, 25, 0}, {25, 15, 0}}, 1},
        {"edge along an edge", {{20, 5, 0}, {20, 15, 0}, {15, 10, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PNT_3D> b = outer;
        b.push_back(b.front());
        b.insert(b.end(), c.island.begin(), c.island.end());
        sink->messages.clear();
        HatchGeometry g;
        ASSERT_TRUE(Hatch("ANSI31", 1, 0.1, b, g));
        EXPECT_EQ(Failures(), c.failures);
    }
}

// A detailed outline (80,000 vertices on the national grid) with an island: inside it, no
// message; poking out through the outline, the message, once.
TEST_F(HatchTest, SelfCrossingIsFoundAmongManyEdges)
{
    const double e = 1'500'000, n = 4'900'000;
    std::vector<PNT_3D> outline;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 20000; ++i) {
            const double t = i * 100.0 / 20000, w = i % 2 ? 0.001 : 0.0;
            const PNT_3D p[] = {{e + t, n + w, 0}, {e + 100 - w, n + t, 0}, {e + 100 - t, n + 100 - w, 0}, {e + w, n + 100 - t, 0}};
            outline.push_back(p[side]);
        }
    outline.push_back(outline.front());
    for (const double reach : {90.0, 110.0}) {
        std::vector<PNT_3D> b = outline;
        for (const PNT_3D& p : Square(e + 60, n + 40, e + reach, n + 60))
            b.push_back(p);
        sink->messages.clear();
        HatchGeometry g;
        ASSERT_TRUE(Hatch("ANSI31", 1, 0, b, g));
        EXPECT_EQ(Failures(), reach > 100 ? 1u : 0u) << reach;
    }
}

// A pattern line whose angle is not a number has no direction: it draws nothing (no line
// index is made from the infinities of an empty extent), and the pattern's other lines draw.
TEST_F(HatchTest, APatternLineWithoutADirectionDrawsNothing)
{
    const HATCH_LINE lines[2] = {{std::nan(""), 0, 0, 0, 0.125, {}, 0}, {0, 0, 0, 0, 0.125, {}, 0}};
    const std::vector<PNT_3D> square = Square(0.5, 0.5, 10.5, 10.5);
    for (std::uint32_t count : {1u, 2u}) {
        const HATCH_TYPE pattern{"SENZA", "senza direzione", lines, count};
        sink->messages.clear();
        auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", pattern, 1, 0, square, data.get()));
        ASSERT_NE(b.get(), nullptr) << count;
        // 0.125 inch = 3.175 apart through the origin: lines at y = 3.175, 6.35 and 9.525.
        EXPECT_EQ(b->GetNoEnts(), count == 1 ? 0u : 3u) << count;
        EXPECT_TRUE(sink->messages.empty()) << count;
    }
}

// A solid fill draws no lines: its boundary crossing itself spoils nothing and nobody is told;
// the same boundary with a pattern of lines is told once.
TEST_F(HatchTest, ASolidFillIsNotCheckedForCrossings)
{
    const std::vector<PNT_3D> bowTie = {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0}};
    for (const char* pattern : {"SOLID", "ANSI31"}) {
        sink->messages.clear();
        HatchGeometry g;
        ASSERT_TRUE(Hatch(pattern, 1, 0, bowTie, g)) << pattern;
        EXPECT_EQ(sink->messages.size(), std::string(pattern) == "SOLID" ? 0u : 1u) << pattern;
    }
}

// A sawtooth of 2,000 teeth packed into one cell of the crossing check: too many pairs to
// test them all. The hatch is made and the user is told the check could not be made (not
// that the boundary crosses itself, nor nothing at all).
TEST_F(HatchTest, ACrossingCheckPastItsBudgetSaysItCouldNotDecide)
{
    std::vector<PNT_3D> saw;
    for (int i = 0; i <= 2000; ++i)
        saw.push_back({i * 0.0005, i % 2 ? 1.0 : 0.0, 0});
    saw.push_back({1.0, -1.0, 0});
    saw.push_back({0.0, -1.0, 0});
    saw.push_back(saw.front());
    HatchGeometry g;
    ASSERT_TRUE(Hatch("ANSI31", 0.01, 0, saw, g));
    EXPECT_EQ(Failures(), 0u);
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_NE(sink->messages[0].text.find("senza poter verificare"), std::string::npos);
    EXPECT_EQ(sink->messages[0].level, hostui::Level::Warning);
}

// Dashes are clipped at the boundary and anchored at multiples of the pattern length from
// each scan line's start, not at the boundary.
TEST_F(HatchTest, DashesAreAnchoredOnTheLinesNotOnTheBoundary)
{
    const double s = 25.4;  // DASH: lines 0.125 s apart shifted 0.125 s along, dash and gap 0.125 s
    const double T = 0.25 * s, a = 0.125 * s, d = 0.125 * s;
    for (const PNT_3D off : {PNT_3D{0, 0, 0}, PNT_3D{1'500'000, 4'900'000, 0}}) {
        std::vector<PNT_3D> sq = Square(off.x + 1.3, off.y + 0.7, off.x + 41.3, off.y + 30.7);
        HatchGeometry g;
        ASSERT_TRUE(Hatch("DASH", 1, 0, sq, g));
        ASSERT_FALSE(g.lines.empty());
        double total = 0;
        for (const LINE_3D& l : g.lines) {
            const double k = std::round(l.start.y / d);  // y = k d exactly, up to rounding
            EXPECT_NEAR(l.start.y, k * d, 1e-9);
            // Along the line, dashes start at k a + i T and end T / 2 later, unless clipped.
            const long double x0 = (static_cast<long double>(l.start.x) - k * a) / T;
            const long double x1 = (static_cast<long double>(l.end.x) - k * a) / T;
            const bool clippedStart = std::fabs(l.start.x - sq[0].x) < 1e-9;
            const bool clippedEnd = std::fabs(l.end.x - sq[1].x) < 1e-9;
            if (!clippedStart) {
                EXPECT_NEAR(static_cast<double>((x0 - std::round(x0)) * T), 0.0, 1e-9) << l.start.x;
            }
            if (!clippedEnd) {
                EXPECT_NEAR(static_cast<double>((x1 - std::round(x1 - 0.5L) - 0.5L) * T), 0.0, 1e-9) << l.end.x;
            }
            EXPECT_GT(l.end.x, l.start.x);
            total += l.end.x - l.start.x;
        }
        // Half of every line is drawn, up to one dash at each end.
        const double lines = 9;  // y = k d inside 0.7 ... 30.7 from the offset's multiple of d
        EXPECT_NEAR(total, lines * 40 / 2, lines * T);
    }
}

// Far from the origin, dashes keep their places and the walk always moves on: a dash far
// below the spacing of doubles at 5e6 is refused, not looped on.
TEST_F(HatchTest, LimitsRefuseTooMuchWorkAndSayWhy)
{
    const std::vector<PNT_3D> far = Square(1'500'000, 4'900'000, 1'501'000, 4'901'000);
    HatchGeometry g;
    // About 3.5e8 scan lines.
    EXPECT_FALSE(Hatch("LINE", 1e-8, 0, far, g));
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_NE(sink->messages[0].text.find("troppe linee"), std::string::npos);
    EXPECT_EQ(sink->messages[0].caption, "Errore");
    sink->messages.clear();
    // Few lines, but dashes of 1e-15 m along them.
    EXPECT_FALSE(Hatch("DASH", 1e-13, 0, Square(1'500'000, 4'900'000, 1'500'000 + 1e-9, 4'900'000 + 1e-6), g));
    EXPECT_EQ(sink->messages.size(), 1u);
    sink->messages.clear();
    // Line indices past 2^52: refused for the spacing, not counted wrongly.
    EXPECT_FALSE(Hatch("LINE", 1e-13, 0, Square(1'500'000, 4'900'000, 1'500'000 + 1e-9, 4'900'000 + 1e-9), g));
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_NE(sink->messages[0].text.find("spaziatura"), std::string::npos);
    sink->messages.clear();
    // Within the limits: ANSI31 at 0.5 m over 1 km^2, about 2,830 lines.
    ASSERT_TRUE(Hatch("ANSI31", 0.5 / 3.175, 0, far, g));
    EXPECT_TRUE(sink->messages.empty());
    EXPECT_NEAR(static_cast<double>(g.lines.size()), 2829, 2);
    EXPECT_NEAR(g.Length(), 1e6 / 0.5, 1000 * 0.5);  // area / spacing, within one chord
}

// Families the table never has, as a host or a damaged drawing might pass them: gaps only
// (at a scale that would walk 10^10 pattern repetitions), no spacing, a dash count past 6.
TEST_F(HatchTest, FamiliesThatCannotDrawAreSkippedQuickly)
{
    const HATCH_LINE gaps[] = {{0, 0, 0, 0, 1, {-1, -1}, 2}};
    const HATCH_TYPE onlyGaps{"GAPS", "gaps", gaps, 1};
    auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", onlyGaps, 1e-6, 0, Square(0, 0, 10, 10), data.get()));
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(b->GetNoEnts(), 0u);
    const HATCH_LINE odd[] = {
        {0.3, 0, 0, 1, 0, {}, 0},
        {0, 0, 0, 0, 0.125, {0.125, -0.125, 0, 0, 0, 0}, 9},
    };
    const HATCH_TYPE oddType{"ODD", "odd", odd, 2};
    b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", oddType, 1, 0, Square(0, 0, 10, 10), data.get()));
    ASSERT_NE(b.get(), nullptr);
    // Lines at y = 0 (the bottom edge), 3.175, 6.35, 9.525; each with the dashes [0, 3.175] and
    // [6.35, 9.525] and four dots (the four zero elements) at x = 0 and at x = 6.35.
    const HatchGeometry g = Geometry(b.get());
    EXPECT_EQ(g.lines.size(), 4u * 2);
    EXPECT_EQ(g.dots.size(), 4u * 8);
    EXPECT_TRUE(sink->messages.empty());
}

TEST_F(HatchTest, IndexAndDataFormsUseTheTableAndTheDrawingsDefaults)
{
    const std::vector<PNT_3D> sq = Square(1, 1, 11, 11);
    EXPECT_EQ(CreateHatch("*PAT1", 68L, 1, 0, sq, data.get()), nullptr);
    EXPECT_EQ(CreateHatch("*PAT1", -1L, 1, 0, sq, data.get()), nullptr);
    auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT9", 53L, 1, 0, sq, data.get()));
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(b->GetName(), "*PAT9");
    EXPECT_FALSE(b->IsInserted());
    EXPECT_EQ(b->GetNoEnts(), 3u);
    CEnt* e = b->GetCollection().GetEnt(0);
    EXPECT_EQ(e->GetLayer(), GetLayer0(data.get()));
    EXPECT_EQ(e->GetLtype(), GetLtypeByBlock(data.get()));
    EXPECT_EQ(e->GetColor(), 0);
}

// A drawing's own pattern line of more than six dashes becomes lines of six at most that draw
// the same: the table's ACAD_ISO15W100 holds the ISO line 12 -3 12 -3 (0.5 -3) x3 split by hand.
// The solid fill is found by name and draws no line.
TEST_F(HatchTest, FilePatternsAndTheSolidFill)
{
    std::vector<double> iso{12, -3, 12, -3, 0.5, -3, 0.5, -3, 0.5, -3};
    for (double& d : iso)
        d *= 25.4 * 2;  // stored at scale 2
    const HATCH_TYPE* own = GetFileHatch("ISO15", {{0, 0, 0, 0, 5 * 25.4 * 2, iso}}, 2, 0);
    const HATCH_TYPE* table = GetHatch(fnd::String("ACAD_ISO15W100"));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(own->lineCount, table->lineCount);
    for (std::uint32_t i = 0; i < own->lineCount; ++i) {
        const HATCH_LINE& a = own->lines[i];
        const HATCH_LINE& b = table->lines[i];
        EXPECT_NEAR(a.offsetAcross, b.offsetAcross, 1e-12);
        ASSERT_EQ(a.dashCount, b.dashCount) << i;
        for (std::uint32_t k = 0; k < a.dashCount; ++k)
            EXPECT_NEAR(a.dashes[k], b.dashes[k], 1e-12) << i << " " << k;
    }
    EXPECT_EQ(GetFileHatch("NONE", {}, 1, 0), nullptr);
    EXPECT_EQ(GetFileHatch("BAD", {{0, 0, 0, 0, 1, {}}}, 0, 0), nullptr);

    EXPECT_EQ(GetHatch(fnd::String("solid")), &GetSolidHatch());
    EXPECT_EQ(GetHatch(GetSolidHatch()), -1);
    auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", GetSolidHatch(), 1, 0, Square(0, 0, 5, 5), data.get()));
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(b->GetNoEnts(), 0u);
}

// Boundary pieces: counts, ends, directions, Z, and nothing for values that are not finite.
TEST(HatchBoundary, Pieces)
{
    std::vector<PNT_3D> out;
    hatch_add_circle({1, 2, 3}, 2, out);
    ASSERT_EQ(out.size(), 65u);
    EXPECT_EQ(out[0], (PNT_3D{3, 2, 3}));
    EXPECT_NEAR(out[64].x, 3, 1e-12);
    EXPECT_NEAR(out[64].y, 2, 1e-12);
    EXPECT_NEAR(out[16].x, 1, 1e-12);  // a quarter turn: (1, 4)
    EXPECT_NEAR(out[16].y, 4, 1e-12);

    out.clear();
    hatch_add_arc({0, 0, 5}, 1, 0, 0, out);  // equal angles: the whole circle
    ASSERT_EQ(out.size(), 65u);
    EXPECT_NEAR(out[32].x, -1, 1e-12);
    EXPECT_EQ(out[10].z, 5);
    out.clear();
    hatch_add_arc({0, 0, 0}, 1, 3 * M_PI / 2, M_PI / 2, out);  // counter-clockwise through 0
    ASSERT_EQ(out.size(), 65u);
    EXPECT_NEAR(out[0].y, -1, 1e-12);
    EXPECT_NEAR(out[32].x, 1, 1e-12);
    EXPECT_NEAR(out[64].y, 1, 1e-12);
    out.clear();
    hatch_add_arc({0, 0, 0}, 1, -1e300, 1e300, out);  // huge angles: fmod, no loop
    EXPECT_EQ(out.size(), 65u);
    out.clear();
    hatch_add_arc({0, 0, 0}, 1, NAN, 1, out);
    hatch_add_circle({INFINITY, 0, 0}, 1, out);
    hatch_add_ellipse({0, 0, 0}, 1, 0, NAN, 0, 1, out);
    hatch_add_segment_bulge({0, 0, 0}, {1, 0, 0}, INFINITY, out);
    EXPECT_TRUE(out.empty());

    // Ellipse with the major axis along Y, ratio 1/2, a half turn from 0 to pi.
    hatch_add_ellipse({10, 0, 1}, 0, 2, 0.5, 0, M_PI, out);
    ASSERT_EQ(out.size(), 65u);
    EXPECT_NEAR(out[0].x, 10, 1e-12);
    EXPECT_NEAR(out[0].y, 2, 1e-12);
    EXPECT_NEAR(out[32].x, 9, 1e-12);  // minor axis (-u.y, u.x) = (-1, 0), length 1
    EXPECT_NEAR(out[32].y, 0, 1e-12);
    EXPECT_NEAR(out[64].y, -2, 1e-12);

    // Bulges: 0 appends both points; otherwise the arc runs from p1 to p2 either way.
    out.clear();
    hatch_add_segment_bulge({0, 0, 0}, {1, 0, 0}, 0, out);
    hatch_add_segment_bulge({1, 0, 0}, {2, 0, 0}, 0, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], out[2]);
    for (double bulge : {1.0, -1.0, 0.3, -3.0}) {
        out.clear();
        hatch_add_segment_bulge({1, 0, 2}, {-1, 0, 2}, bulge, out);
        ASSERT_EQ(out.size(), 65u);
        EXPECT_NEAR(out.front().x, 1, 1e-12);
        EXPECT_NEAR(out.back().x, -1, 1e-12);
        EXPECT_EQ(out[5].z, 2);
        // Positive: counter-clockwise from p1, so the arc passes below... above the chord.
        EXPECT_EQ(out[32].y > 0, bulge > 0) << bulge;
    }
}

TEST(HatchBoundary, CompactionDropsRepeatsAndCloses)
{
    std::vector<PNT_3D> out{{9, 9, 9}};
    _hatch_compactVertex({{1, 1, 0}, {11, 1, 0}, {11, 1 + 1e-13, 5}, {11, 11, 0}, {1, 11, 0}}, out);
    ASSERT_EQ(out.size(), 6u);  // appended after what was there
    EXPECT_EQ(out[1], (PNT_3D{1, 1, 0}));
    EXPECT_EQ(out[5], (PNT_3D{1, 1, 0}));
    out.clear();
    _hatch_compactVertex({}, out);
    EXPECT_TRUE(out.empty());
    _hatch_compactVertex({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, out);
    EXPECT_EQ(out.size(), 4u);  // closed already
}

}  // namespace
}  // namespace lumtest
