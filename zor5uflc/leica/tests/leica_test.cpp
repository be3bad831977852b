// SPDX-License-Identifier: MIT
// The Leica text converters (the TCR coordinate report and the System 1200
// export): the fixture table, every prefix of each fixture, the lines they
// report, detection, and the public samples when at hand.
#include "casi_fixture.h"

#include <leica/ConvFileLeica1200.h>
#include <leica/ConvFileTcr705.h>

namespace {

TEST(LeicaFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(LeicaFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

// Each fixture is found as the format its case names.
TEST(Leica, DetectedByContent)
{
    for (const imptest::Caso& c : imptest::LeggeCasi()) {
        std::string perche;
        const auto f = RiconosciTesto(rtest::ReadAll(imptest::DataPath(c.file)), "TXT", &perche);
        ASSERT_FALSE(f.empty()) << c.file << ": " << perche;
        EXPECT_EQ(f.front()->valore, c.conv) << c.file;
    }
}

// Stand-in coordinates, a point line without its numbers, a measurement
// before its unit is known and one that agrees with no unit are reported
// with their line numbers.
TEST(Leica, SkippedLinesAreReported)
{
    imptest::Ambiente amb;
    struct Caso {
        const char* file;
        std::vector<long long> righe;
        std::vector<const char*> perche;
    } casi[] = {
        // The set-up lines (7, 8, 10): the report holds no reading for them.
        {"tcr705.txt", {7, 8, 10, 13, 15},
         {"dato della stazione non letto: il rapporto dà solo coordinate già calcolate",
          "dato della stazione non letto: il rapporto dà solo coordinate già calcolate",
          "dato della stazione non letto: il rapporto dà solo coordinate già calcolate",
          "punto senza coordinate (scritte 1.00, 1.00, 1.00)", "riga di punto senza nome o senza le tre coordinate"}},
        {"export1200.txt", {22, 26},
         {"misura non letta: l'unità degli angoli non è ancora riconoscibile",
          "misura incoerente: HD e dH non tornano con SD e V"}},
    };
    for (const Caso& c : casi) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = imptest::DataPath(c.file);
        std::unique_ptr<CConvGen> conv = TrovaFormato(c.file[0] == 't' ? "tcr705" : "leica1200")->crea(lib, &name);
        conv->SetDiceScartate(false);
        ASSERT_TRUE(conv->Esegui()) << c.file;
        ASSERT_EQ(conv->GetScartate().size(), c.righe.size()) << c.file;
        for (size_t i = 0; i < c.righe.size(); ++i) {
            EXPECT_EQ(conv->GetScartate()[i].numero, c.righe[i]) << c.file;
            EXPECT_EQ(conv->GetScartate()[i].perche, c.perche[i]) << c.file;
        }
    }
}

// The public samples, one point each checked by hand.
TEST(Leica, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/leica");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Caso {
        const char* file;
        const char* formato;
        int noti;
        const char* riga;
    } casi[] = {
        // 110,    998.284,   1001.291,     98.372, WALL01 --------
        {"leica_tcr_705", "tcr705", 42, "K 110|WALL01|998.284000|1001.291000|98.372000"},
        // OA15  450400.633  205881.967  57.057  CTRL  STN (after its TPS Station row)
        {"leica_tcr_1205", "leica1200", 713, "K OA15|STN|450400.633000|205881.967000|57.057000"},
        // 10001  Hz 21.0602  V 56.2659  SD 4.696  HD 3.914  dH 4.252  hr 0.000, from
        // OA15 (hi 1.657): only DDD.MMSS gives HD 4.696 sin V and dH 4.696 cos V
        // + 1.657; 21 06' 02" = 23.445062 gon, 56 26' 59" = 62.721914 gon
        {"leica_tcr_1205", "leica1200", 713, "P 10001|||0.000000|4.696000|62.721914|23.445062"},
    };
    for (const Caso& c : casi)
        imptest::VerificaCampioneNoti(dir + "/" + c.file, c.formato, c.noti, c.riga);
    // The IDX export is refused, naming what it is.
    std::string perche;
    EXPECT_TRUE(RiconosciFormato(dir + "/maga0921.idx", &perche).empty());
    EXPECT_NE(perche.find("Leica IDX"), std::string::npos) << perche;
}

}  // namespace
