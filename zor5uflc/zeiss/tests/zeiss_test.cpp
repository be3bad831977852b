// SPDX-License-Identifier: MIT
// The Zeiss Elta converter: the fixture table, every prefix of each fixture,
// the lines it reports, detection, and the public samples when at hand.
#include "casi_fixture.h"

#include <zeiss/ConvFileZeiss.h>

namespace {

TEST(ZeissFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(ZeissFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

TEST(Zeiss, DetectedByContent)
{
    imptest::VerificaRiconosciuti("zeiss");
}

// A height without X and Y, and a record that is not a point, are reported
// with their line numbers; text records are not.
TEST(Zeiss, SkippedLinesAreReported)
{
    imptest::Ambiente amb;
    struct Caso {
        const char* file;
        std::vector<long long> righe;
        const char* perche;   // of the first
    } casi[] = {
        {"rec500.rec", {7}, "punto con la sola quota Z, senza X e Y"},
        {"r5.r5", {5, 8}, "punto con la sola quota Z, senza X e Y"},
        {"r4.r4", {5}, "punto con la sola quota Z, senza X e Y"},
    };
    for (const Caso& c : casi) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = imptest::DataPath(c.file);
        CConvFileZeiss conv(lib, &name);
        conv.SetDiceScartate(false);
        ASSERT_TRUE(conv.Esegui()) << c.file;
        ASSERT_EQ(conv.GetScartate().size(), c.righe.size()) << c.file;
        for (size_t i = 0; i < c.righe.size(); ++i)
            EXPECT_EQ(conv.GetScartate()[i].numero, c.righe[i]) << c.file;
        EXPECT_EQ(conv.GetScartate()[0].perche, c.perche) << c.file;
    }
}

// The public samples: REC 500, R4 and R5 of one job give the same known
// points (R4 and R5 the same 143; the REC 500 sample is another job), each
// checked on one point by hand: X north, Y east.
TEST(Zeiss, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/zeiss_m5");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Caso {
        const char* file;
        int noti;
        const char* riga;
    } casi[] = {
        // 0002 ... 0 S X 0.000 Y 0.000 Z 0.000; 0007 ... 1 X -0.472 Y 1.576 Z 0.004
        {"zeiss_elta_r55", 2, "K 1||1.576000|-0.472000|0.004000"},
        // 0008 ... 509 0863 X 78.045 Y -91.269 Z 156.234
        {"zeiss_elta_r55-REC_500.tops", 122, "K 509|0863|-91.269000|78.045000|156.234000"},
        // KR NTR1101|X 21.735 m|Y 50.712 m|Z 11.312 m
        {"zeiss_elta_r55-R4.tops", 143, "K 1101|NTR|50.712000|21.735000|11.312000"},
        {"zeiss_elta_r55-R5.tops", 143, "K 1101|NTR|50.712000|21.735000|11.312000"},
    };
    for (const Caso& c : casi)
        imptest::VerificaCampioneNoti(dir + "/" + c.file, "zeiss", c.noti, c.riga);
}

}  // namespace
