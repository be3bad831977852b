// SPDX-License-Identifier: MIT
// The built-in pattern table: lookups, the rows the system fixes, the shape of every row, and
// the ANSI and ISO rows against an independent table (ezdxf's).
#include "HatchSupport.h"

#include "lum/core/BlockTable.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace lumtest {
namespace {

// The lookups take an index, a name or a row. Indexes 0 to 67 are valid, so 68 and -1 give null.
// Names match without regard to case, so "ansi31" finds row 1.
TEST(HatchTable, Lookups)
{
    EXPECT_EQ(GetHatch(68L), nullptr);
    EXPECT_EQ(GetHatch(-1L), nullptr);
    EXPECT_EQ(GetHatch(fnd::String("ansi31")), GetHatch(1L));
    EXPECT_EQ(GetHatch(fnd::String("NO-SUCH")), nullptr);
    // Looking up a row goes by its address, not its contents: row 67 itself gives 67, while an
    // equal copy on the stack gives -1.
    EXPECT_EQ(GetHatch(*GetHatch(67L)), 67);
    const HATCH_TYPE copy = *GetHatch(67L);
    EXPECT_EQ(GetHatch(copy), -1);
    EXPECT_STREQ(GetHatch(0L)->name, "ANGLE");  // the readers' default
}

// Names, descriptions and family counts of the 68 rows, in order.
TEST(HatchTable, EveryRowHasItsNameCountAndASoundShape)
{
    // The order matters: the loop checks GetHatch(i) against rows[i], so each entry must sit at
    // its row's index.
    const std::pair<const char*, unsigned> rows[] = {
        {"ANGLE", 2}, {"ANSI31", 1}, {"ANSI32", 2}, {"ANSI33", 2}, {"ANSI34", 4}, {"ANSI35", 2},
        {"ANSI36", 1}, {"ANSI37", 2}, {"ANSI38", 2}, {"AR-B816", 2}, {"AR-B816C", 4}, {"AR-B88", 2},
        {"AR-BRELM", 8}, {"AR-BRSTD", 2}, {"AR-CONC", 13}, {"AR-HBONE", 2}, {"AR-PARQ1", 14},
        {"AR-RROOF", 3}, {"AR-RSHKE", 9}, {"AR-SAND", 4}, {"BOX", 8}, {"BRASS", 2}, {"BRICK", 3},
        {"BRSTONE", 8}, {"CLAY", 4}, {"CORK", 4}, {"CROSS", 2}, {"DASH", 1}, {"DOLMIT", 2},
        {"DOTS", 1}, {"EARTH", 6}, {"ESCHER", 21}, {"FLEX", 2}, {"GRASS", 3}, {"GRATE", 2},
        {"HEX", 3}, {"HONEY", 3}, {"HOUND", 2}, {"INSUL", 3}, {"ACAD_ISO02W100", 1},
        {"ACAD_ISO03W100", 1}, {"ACAD_ISO04W100", 1}, {"ACAD_ISO05W100", 1}, {"ACAD_ISO06W100", 2},
        {"ACAD_ISO07W100", 1}, {"ACAD_ISO08W100", 1}, {"ACAD_ISO09W100", 1}, {"ACAD_ISO10W100", 1},
        {"ACAD_ISO11W100", 1}, {"ACAD_ISO12W100", 1}, {"ACAD_ISO13W100", 2}, {"ACAD_ISO14W100", 2},
        {"ACAD_ISO15W100", 2}, {"LINE", 1}, {"MUDST", 1}, {"NET", 2}, {"NET3", 3}, {"PLAST", 3},
        {"PLASTI", 4}, {"SACNCR", 2}, {"SQUARE", 2}, {"STARS", 3}, {"STEEL", 2}, {"SWAMP", 6},
        {"TRANS", 2}, {"TRIANG", 3}, {"ZIGZAG", 2}, {"CATASTO1", 1},
    };
    // This keeps rows[i] in bounds for the 68 indexes the loop reads.
    ASSERT_EQ(std::size(rows), 68u);
    std::set<std::string> names;
    for (long i = 0; i < 68; ++i) {
        const HATCH_TYPE* t = GetHatch(i);
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->name);
        EXPECT_STREQ(t->name, rows[i].first);
        EXPECT_EQ(t->lineCount, rows[i].second);
        // insert reports false for a name already seen, so any two rows with the same name fail
        // here.
        EXPECT_TRUE(names.insert(t->name).second);
        EXPECT_NE(std::string(t->description), "");
        // Each row must come back from its own name and from its own address, tying all three
        // lookups together.
        EXPECT_EQ(GetHatch(fnd::String(t->name)), t);
        EXPECT_EQ(GetHatch(*t), i);
        for (unsigned k = 0; k < t->lineCount; ++k) {
            const HATCH_LINE& l = t->lines[k];
            // offsetAcross is the spacing between neighbouring lines of a family. At zero, every
            // line of the family would fall on the same place.
            EXPECT_NE(l.offsetAcross, 0.0);
            EXPECT_LE(l.dashCount, 6u);
            double len = 0;
            for (unsigned e = 0; e < l.dashCount; ++e)
                len += std::fabs(l.dashes[e]);
            // A dash of 0 is a dot, as in DOTS {0, -0.0625}. So single entries may be zero, but
            // the absolute sum, 0.0625 there, must be positive, or the pattern would repeat over
            // no length.
            if (l.dashCount > 0) {
                EXPECT_GT(len, 0.0) << "family " << k;
            }
        }
    }
}

// The rows the system fixes, as (angle; base; along, across; dashes).
TEST(HatchTable, FixedRowsAreExact)
{
    // An angle is in radians, so 0.7853981633973 is 45 degrees. The base point, offsets and dashes
    // are in the table's units, and a negative dash is a gap.
    struct F {
        double angle, bx, by, along, across;
        std::vector<double> dashes;
    };
    const std::map<std::string, std::vector<F>> rows = {
        {"ANSI31", {{0.7853981633973, 0, 0, 0, 0.125, {}}}},
        {"ANSI37", {{0.7853981633973, 0, 0, 0, 0.125, {}}, {2.3561944901919, 0, 0, 0, 0.125, {}}}},
        {"LINE", {{0, 0, 0, 0, 0.125, {}}}},
        {"NET", {{0, 0, 0, 0, 0.125, {}}, {1.5707963267946, 0, 0, 0, 0.125, {}}}},
        {"DASH", {{0, 0, 0, 0.125, 0.125, {0.125, -0.125}}}},
        {"DOTS", {{0, 0, 0, 0.03125, 0.0625, {0, -0.0625}}}},
        {"BRICK", {{0, 0, 0, 0, 0.25, {}}, {1.5707963267946, 0, 0, 0, 0.5, {0.25, -0.25}},
                   {1.5707963267946, 0.25, 0, 0, 0.5, {-0.25, 0.25}}}},
        {"ANGLE", {{0, 0, 0, 0, 0.275, {0.2, -0.075}}, {1.5707963267946, 0, 0, 0, 0.275, {0.2, -0.075}}}},
        {"ACAD_ISO02W100", {{0, 0, 0, 0, 5, {12, -3}}}},
        {"ACAD_ISO06W100", {{0, 0, 0, 0, 5, {24, -3, 0.5, -3, 0.5, -6.5}}, {0, 0, 0, 0, 5, {-34, 0.5, -3}}}},
        {"CATASTO1", {{0.7853981633973, 0, 0, 0.125, 0.125, {0.375, -0.125}}}},
    };
    for (const auto& [name, families] : rows) {
        SCOPED_TRACE(name);
        const HATCH_TYPE* t = GetHatch(fnd::String(name.c_str()));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->lineCount, families.size());
        for (std::size_t k = 0; k < families.size(); ++k) {
            const HATCH_LINE& l = t->lines[k];
            const F& f = families[k];
            // Exact equality is intended: each literal must carry the same digits as the built-in
            // table, not a recomputed constant such as M_PI / 4.
            EXPECT_EQ(l.angle, f.angle);
            EXPECT_EQ(l.baseX, f.bx);
            EXPECT_EQ(l.baseY, f.by);
            EXPECT_EQ(l.offsetAlong, f.along);
            EXPECT_EQ(l.offsetAcross, f.across);
            ASSERT_EQ(l.dashCount, f.dashes.size());
            for (std::size_t e = 0; e < f.dashes.size(); ++e)
                EXPECT_EQ(l.dashes[e], f.dashes[e]);
        }
    }
}

// ANSI31 ... ANSI38 and the ACAD_ISO rows draw the same lines as ezdxf's tables: same angle,
// base point, shift from line to line (as a vector of the drawing) and dashes.
TEST(HatchTable, AnsiAndIsoRowsMatchAnIndependentTable)
{
    // The script prints one line per family. Each line holds the name, the family index, the angle
    // in degrees, the base x and y, the shift between lines as a drawing vector, and the dashes.
    // The test fails if the script cannot run.
    std::string text;
    ASSERT_TRUE(RunOracle("hatch_ezdxf.py", "", text)) << "python3-ezdxf is needed";
    std::istringstream in(text);
    std::string line;
    std::map<std::string, unsigned> families;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string name;
        unsigned k = 0;
        double deg, bx, by, ox, oy;
        row >> name >> k >> deg >> bx >> by >> ox >> oy;
        std::vector<double> dashes;
        for (double d; row >> d;)
            dashes.push_back(d);
        SCOPED_TRACE(name + " family " + std::to_string(k));
        const HATCH_TYPE* t = GetHatch(fnd::String(name.c_str()));
        ASSERT_NE(t, nullptr);
        ASSERT_LT(k, t->lineCount);
        ++families[name];
        const HATCH_LINE& l = t->lines[k];
        // The table stores radians, but the script gives degrees.
        EXPECT_NEAR(l.angle * 180 / M_PI, deg, 1e-9);
        EXPECT_NEAR(l.baseX, bx, 1e-9);
        EXPECT_NEAR(l.baseY, by, 1e-9);
        const double c = std::cos(l.angle), s = std::sin(l.angle);
        // This rotates (along, across) by the family's angle into drawing axes. For ANSI31, at 45
        // degrees with along 0 and across 0.125, it gives (-0.0884, 0.0884).
        EXPECT_NEAR(l.offsetAlong * c - l.offsetAcross * s, ox, 1e-9);
        EXPECT_NEAR(l.offsetAlong * s + l.offsetAcross * c, oy, 1e-9);
        ASSERT_EQ(l.dashCount, dashes.size());
        for (std::size_t e = 0; e < dashes.size(); ++e)
            EXPECT_NEAR(l.dashes[e], dashes[e], 1e-9);
    }
    // Twenty-two names must appear, and each name's count of lines must equal its lineCount, so no
    // family of a checked row goes untested.
    EXPECT_EQ(families.size(), 8u + 14u);  // ANSI31 ... ANSI38, ACAD_ISO02W100 ... 15
    for (const auto& [name, n] : families)
        EXPECT_EQ(n, GetHatch(fnd::String(name.c_str()))->lineCount) << name;
}

// GetHatchName returns the lowest *PATn not yet in the table. An empty table gives *PAT1. Once
// *PAT1 and *pat2 are added, it gives *PAT3, because the lowercase name still counts as taken.
TEST_F(DataTest, HatchNameIsTheFirstFreePatNumber)
{
    CBlockTable* blocks = GetMainBlockTable(data.get());
    EXPECT_EQ(GetHatchName(blocks), "*PAT1");
    for (const char* n : {"*PAT1", "*pat2"}) {
        auto b = RefPtr<CBlock>::Adopt(CBlock::Create(n, {}, 1, 0));
        blocks->Add(b.get());
    }
    EXPECT_EQ(GetHatchName(blocks), "*PAT3");
}

}  // namespace
}  // namespace lumtest
