/*
 * Tests the text readers of point lists and polylines: which separators, comment marks and line
 * ends they accept, and that a refused input names its line or reason and leaves the output vector
 * as it was.
 */
#include "zor3dtcl.h"

#include <gtest/gtest.h>

namespace {

TEST(LeggePuntiXYZ, ReadsPointsWithSeparatorsCommentsAndLineEnds)
{
    std::vector<TCoVrt> p;
    std::string err;
    ASSERT_TRUE(LeggePuntiXYZ("# rilievo\r\n1500000.125 4900000.5 101.25\r\n\n1,2,3\n4;5\t6 # note\n7 8\n", p, err))
        << err;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].x, 1500000.125);
    EXPECT_EQ(p[0].z, 101.25);
    EXPECT_EQ(p[2].z, 6);
    // The fourth line, "7 8", has only two values, so its Z is the invalid marker.
    EXPECT_EQ(p[3].z, VAL_NON_VALIDO);   // no height given
}

struct Cattivo {
    const char* what;
    std::string text;
    const char* fragment;
};

TEST(LeggePuntiXYZ, HostileLinesAreRefusedWithTheirNumber)
{
    const Cattivo cases[] = {
        {"one value", "1 2 3\n5\n", "Riga 2"},
        {"five values", "1 2 3 4 5\n", "troppi"},
        {"decimal comma as a number", "1 2 3\n1.5 2,5x 3\n", "Riga 2"},
        {"not a number", "nan 1 2\n", "Riga 1"},
        {"infinite", "1e999 1 2\n", "Riga 1"},
        {"beyond the grid", "1e10 1 2\n", "fuori dai limiti"},
        {"a long line", std::string(5000, '1') + " 2 3\n", "troppo lunga"},
        {"a NUL byte", std::string("1 2 3\n1 \0 3\n", 12), "Riga 2"},
    };
    for (const auto& c : cases) {
        // Prefilled with one point so each case can check that a failing read leaves the vector
        // untouched.
        std::vector<TCoVrt> p = {{9, 9, 9}};
        std::string err;
        EXPECT_FALSE(LeggePuntiXYZ(c.text, p, err)) << c.what;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(p.size(), 1u) << c.what;
    }
}

TEST(LeggePolilinee, BlankLinesSeparatePolylines)
{
    std::vector<std::vector<TCoVrt>> pol;
    std::string err;
    // Runs of blank lines make a single break and comment lines do not split a polyline, so the
    // result is three polylines of 2, 3 and 1 vertices.
    ASSERT_TRUE(LeggePolilinee("0 0\n1 0 5\n\n\n# second\n2 2\n# still the second\n3 3\n4 4\n\n5 5", pol, err)) << err;
    ASSERT_EQ(pol.size(), 3u);
    EXPECT_EQ(pol[0].size(), 2u);
    EXPECT_EQ(pol[0][1].z, 5);
    EXPECT_EQ(pol[1].size(), 3u);
    EXPECT_EQ(pol[2].size(), 1u);
    // The "x" is not a number; the three polylines of the earlier read must survive the failure.
    EXPECT_FALSE(LeggePolilinee("0 0\n1 x\n", pol, err));
    EXPECT_EQ(pol.size(), 3u);
}

}  // namespace
