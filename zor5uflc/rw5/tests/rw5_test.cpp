// SPDX-License-Identifier: MIT
// The RW5 converter: the fixture table, every prefix of each fixture, what
// it reports of the lines it skipped, and the public samples when at hand.
#include "casi_fixture.h"

#include <Formati.h>
#include <rw5/ConvFileRW5.h>

namespace {

TEST(Rw5Fixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(Rw5Fixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

// A nameless observation and a record of another kind are counted and kept
// with their line numbers; notes are not.
TEST(Rw5, SkippedLinesAreReported)
{
    imptest::Ambiente amb;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = imptest::DataPath("usfeet_commented_mo.rw5");
    CConvFileRW5 conv(lib, &name);
    conv.SetDiceScartate(false);
    ASSERT_TRUE(conv.Esegui());
    EXPECT_EQ(conv.GetNuRighe(), 11);
    ASSERT_EQ(conv.GetNuScartate(), 2);
    EXPECT_EQ(conv.GetScartate()[0].numero, 9);
    EXPECT_EQ(conv.GetScartate()[0].testo, "SS,OP104,FP,AR1.0000,ZE90.0000,SD1.000");
    EXPECT_EQ(conv.GetScartate()[1].numero, 10);
}

// Each fixture is found as its format by its content, whatever its extension.
TEST(Rw5, DetectedByContent)
{
    imptest::VerificaRiconosciuti("rw5");
}

// The public samples: detected, and one observation each worked out by hand
// (DDD.MMSS to gon, feet to metres).
TEST(Rw5, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/carlson_rw5");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Case {
        const char* file;
        const char* station;
        double altStr;
        int point;           // index of the point in the first station
        const char* name;
        double sd, v, hz;
    } cases[] = {
        // HI5.684 ft; after the backsight BK BP108: SS FP108 AR0.00000
        // ZE0.00017 (1.7 seconds) SD3.3566 ft
        {"Leica1200.rw5", "111", 5.684 * 0.3048, 1, "108", 3.3566 * 0.3048, 1.7 / 3600 / 0.9, 0.0},
        // US survey feet: after the backsight BK BP103, BD FP103 AR0.0000
        // ZE90.5410 SD1085.996
        {"Trav_19leg.rw5", "104", 5.33 * 1200 / 3937, 1, "103", 1085.996 * 1200 / 3937,
         (90 + 54 / 60.0 + 10 / 3600.0) / 0.9, 0.0},
    };
    for (const Case& c : cases)
        imptest::VerificaCampione(dir + "/" + c.file, "rw5", c.station, c.altStr, c.point, c.name, c.sd, c.v, c.hz);
}

}  // namespace
