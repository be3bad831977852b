// SPDX-License-Identifier: MIT
#include "zor3dtcl.h"

#include <gtest/gtest.h>

namespace {

TEST(VerticiDaPunti, TakesThePointsInOrderWithOrWithoutTheOnesWithoutHeight)
{
    TPuntiFile f;
    std::string err;
    ASSERT_TRUE(LeggePuntiTesto("# rilievo\r\n1500000.125 4900000.5 101.25\r\n\n1 2 3\n7 8\n4 5 6\n", f, err)) << err;
    std::vector<TCoVrt> p = {{9, 9, 9}};
    VerticiDaPunti(f, p, false);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].x, 1500000.125);
    EXPECT_EQ(p[0].y, 4900000.5);
    EXPECT_EQ(p[0].z, 101.25);
    EXPECT_EQ(p[2].x, 7);
    EXPECT_EQ(p[2].z, VAL_NON_VALIDO);   // no height given
    VerticiDaPunti(f, p, true);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].x, 4);
    EXPECT_EQ(p[2].z, 6);
}

TEST(VerticiDaPunti, TakesTheCoordinatesAloneOver)
{
    const char* text = "# rilievo\r\n1500000.125 4900000.5 101.25\r\n\n1 2 3\n7 8\n4 5 -\n9 10 11\n";
    for (const bool soloConQuota : {false, true}) {
        TCoordPunti f;
        std::string err;
        ASSERT_TRUE(LeggePuntiTesto(text, f, err)) << err;
        std::vector<TCoVrt> p = {{9, 9, 9}};
        VerticiDaPunti(std::move(f), p, soloConQuota);
        const std::vector<double> x = soloConQuota ? std::vector<double>{1500000.125, 1, 9}
                                                   : std::vector<double>{1500000.125, 1, 7, 4, 9};
        ASSERT_EQ(p.size(), x.size()) << soloConQuota;
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_EQ(p[i].x, x[i]) << soloConQuota << " " << i;
        EXPECT_EQ(p[0].y, 4900000.5);
        EXPECT_EQ(p[0].z, 101.25);
        EXPECT_EQ(p.back().z, 11);
        if (!soloConQuota) {
            EXPECT_EQ(p[2].z, VAL_NON_VALIDO);   // no height given
            EXPECT_EQ(p[3].z, VAL_NON_VALIDO);   // "-"
        }
    }
}

TEST(LeggePolilinee, BlankLinesSeparatePolylines)
{
    std::vector<std::vector<TCoVrt>> pol;
    std::string err;
    ASSERT_TRUE(LeggePolilinee("0 0\n1 0 5\n\n\n# second\n2 2\n# still the second\n3 3\n4 4\n\n5 5", pol, err)) << err;
    ASSERT_EQ(pol.size(), 3u);
    EXPECT_EQ(pol[0].size(), 2u);
    EXPECT_EQ(pol[0][1].z, 5);
    EXPECT_EQ(pol[1].size(), 3u);
    EXPECT_EQ(pol[2].size(), 1u);
    EXPECT_FALSE(LeggePolilinee("0 0\n1 x\n", pol, err));
    EXPECT_EQ(pol.size(), 3u);
}

}  // namespace
