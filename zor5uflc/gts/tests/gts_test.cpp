// SPDX-License-Identifier: MIT
// The serial-download converter: the fixture table, every prefix of each
// fixture, the block checks, and the public samples when at hand.
#include "casi_fixture.h"

#include <Formati.h>
#include <gts/ConvFileGTS.h>

#include <algorithm>

namespace {

TEST(GtsFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

// A framed file cut inside a block is refused (the block is not closed);
// any prefix imports or is refused cleanly.
TEST(GtsFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi([](const std::string&, size_t) { return -1; });
}

// A block whose check is wrong makes the file unreadable: the import fails.
TEST(Gts, WrongCheckRefused)
{
    imptest::Ambiente amb;
    const imptest::Esito e = imptest::Importa("gts", imptest::DataPath("bad_check.gts"));
    EXPECT_FALSE(e.ok);
}

TEST(Gts, DetectedByContent)
{
    imptest::VerificaRiconosciuti("gts");
}

// The public samples: the first point of each, read by hand.
TEST(Gts, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/topcon");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Case {
        const char* file;
        const char* line;   // the first point
    } cases[] = {
        // +1_ ?+00043575m0970930+1317260g..._*_,1.500_
        {"topcon_gts_229", "P 1|||1.500000|43.575000|97.093000|131.726000"},
        // +111_ ?+00041951m0860312+1035120d..._*COVEK_,1.500_
        {"minta.210", "P 111|COVEK||1.500000|41.951000|95.614815|115.395062"},
    };
    for (const Case& c : cases) {
        const imptest::Esito e = imptest::Importa("gts", dir + "/" + c.file);
        ASSERT_TRUE(e.ok) << c.file;
        const auto p = std::find_if(e.book.begin(), e.book.end(), [](const std::string& l) { return l[0] == 'P'; });
        ASSERT_NE(p, e.book.end()) << c.file;
        EXPECT_EQ(*p, c.line) << c.file;
    }
}

}  // namespace
