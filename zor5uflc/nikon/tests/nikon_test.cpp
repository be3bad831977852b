// SPDX-License-Identifier: MIT
// The Nikon RAW converter: the fixture table, every prefix of each fixture, what
// it reports of the lines it skipped, and the public samples when at hand.
#include "casi_fixture.h"

#include <Formati.h>
#include <nikon/ConvFileNikon.h>

namespace {

TEST(NikonFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

// A prefix that ends inside a comment stating units may leave a unit value
// cut short, which refuses the file; every other prefix imports.
TEST(NikonFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi([](const std::string& bytes, size_t n) {
        const std::string prefisso = bytes.substr(0, n);
        const size_t a = prefisso.rfind('\n');
        const std::string ultima = a == std::string::npos ? prefisso : prefisso.substr(a + 1);
        return ultima.starts_with("CO,") && ultima.find(':') != std::string::npos ? -1 : 1;
    });
}

// A nameless observation is counted and kept with its line number; a
// replaced record and comments are not.
TEST(Nikon, SkippedLinesAreReported)
{
    imptest::Ambiente amb;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = imptest::DataPath("metres_gons_crlf.raw");
    CConvFileNikon conv(lib, &name);
    conv.SetDiceScartate(false);
    ASSERT_TRUE(conv.Esegui());
    EXPECT_EQ(conv.GetNuRighe(), 15);
    ASSERT_EQ(conv.GetNuScartate(), 1);
    EXPECT_EQ(conv.GetScartate()[0].numero, 11);
    EXPECT_EQ(conv.GetScartate()[0].testo, "F1,,1.500,,0.0000,110.5344,13:47:08");
}

// Each fixture is found as its format by its content, whatever its extension.
TEST(Nikon, DetectedByContent)
{
    imptest::VerificaRiconosciuti("nikon");
}

// The public samples: detected, and one observation each read by hand
// (DDDMMSS to gon).
TEST(Nikon, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/nikon_raw");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Case {
        const char* file;
        const char* station;
        double altStr;
        int point;           // index of the line after the station's
        const char* name;
        double sd, v, hz;
    } cases[] = {
        // ST,1,,,,1.286; the replaced *SS is left out; SS,2,1.800,30.188,0.0000,88.5655
        {"nikon_dtm.tops", "1", 1.286, 0, "2", 30.188, (88 + 56 / 60.0 + 55 / 3600.0) / 0.9, 0.0},
        // ST,1,,,,1.430; F1 without a name left out; SS,2,1.500,8.986,107.9916,102.3376
        {"nikon_raw_v200.tops", "1", 1.43, 0, "2", 8.986, 102.3376, 107.9916},
        // ST,1000,,,,1.500; SS,1001,3.610,5.74,0.0000,108.7690
        {"nikon_npl_350", "1000", 1.5, 0, "1001", 5.74, 108.769, 0.0},
    };
    for (const Case& c : cases)
        imptest::VerificaCampione(dir + "/" + c.file, "nikon", c.station, c.altStr, c.point, c.name, c.sd, c.v, c.hz);
}

}  // namespace
