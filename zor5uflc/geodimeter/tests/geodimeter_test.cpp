// The label-file converter (format 11): the fixture table, every prefix of
// each fixture, and the public Geodimeter samples when they are at hand.
#include "casi_fixture.h"

#include <algorithm>

#include <geodimeter/ConvFileGeodimeter.h>

namespace {

TEST(GeodimeterFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(GeodimeterFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

// The samples: each imports with the stations (labels 2), observed points
// (blocks opened by 5 or 62 that hold readings) and known points (blocks of
// coordinates 37, 38 without readings, stations with coordinates; by name)
// that their labels give, counted by hand from the files, and one point of
// each with the values written in it.
TEST(Geodimeter, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/geodimeter");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Case {
        const char* file;
        int jobs, stations, points, known;
        const char* line;   // a line of the book's dump, or null
    } cases[] = {
        {"DT.are", 0, 0, 0, 6, "K F1||992.819000|89.135000|X"},
        {"ullo.are", 0, 0, 0, 4, "K GP1||-23779.460000|12273.890000|X"},
        // 5=F1 17=84.0459 24=264.0449 11=32.392: face I reading, horizontal
        // distance as a level sight; H8's reference reading (21) and its
        // measurement after it are two points; six labels 5 followed at once
        // by the next (H5 twice, H4, F1, H3, H1) add none.
        {"DT.job", 1, 9, 88, 0, "P F1|||X|32.392000|100.000000|264.044900"},
        // 5=P3 17=43.1337 7=223.1343 11=85.921, the first point of GP1: label
        // 7 the horizontal reading, no vertical reading, no target height.
        {"ullo.job", 1, 8, 50, 0, "P P3|||X|85.921000|100.000000|223.134300"},
        {"BSG-08-11-19.are", 1, 3, 108, 3, "K 1000||490.567000|498.875000|-0.229000"},
    };
    for (const Case& c : cases) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = dir + "/" + c.file;
        {
            CConvFileSPECTRA conv(lib, &name);
            ASSERT_TRUE(conv.Esegui()) << c.file;
            conv.SetDiceScartate(false);
        }
        EXPECT_EQ(lib.GetNuTotJob(), c.jobs) << c.file;
        EXPECT_EQ(lib.GetNuTotSta(), c.stations) << c.file;
        EXPECT_EQ(lib.GetNuTotPun(), c.points) << c.file;
        EXPECT_EQ(lib.GetOriArSize(), c.known) << c.file;
        if (c.jobs > 0) {
            EXPECT_EQ(lib.GetJobAt(0)->GetNome(), c.file);
        }
        const std::vector<std::string> dump = imptest::Dump(lib);
        if (c.line) {
            EXPECT_NE(std::find(dump.begin(), dump.end(), c.line), dump.end()) << c.file << " " << c.line;
        }
        // No observed point without a name.
        for (const std::string& r : dump)
            EXPECT_FALSE(r.starts_with("P |")) << c.file << ": " << r;
    }
    // A point of BSG-08-11-19.are as written: "5=3", "4=FIX", "7=107.1313".
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = dir + "/BSG-08-11-19.are";
    CConvFileSPECTRA(lib, &name).Esegui();
    bool trovato = false;
    for (const std::string& r : imptest::Dump(lib))
        trovato = trovato || (r.starts_with("P 3|FIX||") && r.ends_with("|107.131300"));
    EXPECT_TRUE(trovato);
}

}  // namespace

namespace {

// A point label followed by nothing of the point's own (the next label 5
// at once) adds no point and is reported with its line.
TEST(Geodimeter, PointWithoutReadingsIsReported)
{
    imptest::Ambiente amb;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    imptest::TempFile f("vuoto.job", "2=S1\n5=A\n5=B\n7=10\n9=5\n");
    std::string name = f.path();
    CConvFileSPECTRA conv(lib, &name);
    conv.SetDiceScartate(false);
    ASSERT_TRUE(conv.Esegui());
    EXPECT_EQ(lib.GetNuTotPun(), 1);
    ASSERT_EQ(conv.GetScartate().size(), 1u);
    EXPECT_EQ(conv.GetScartate()[0].numero, 2);
    EXPECT_EQ(conv.GetScartate()[0].testo, "5=A");
    EXPECT_EQ(conv.GetScartate()[0].perche, "punto senza letture");
}

}  // namespace
