// The label-file converter (format 11): the fixture table, every prefix of
// each fixture, and the public Geodimeter samples when they are at hand.
#include "casi_fixture.h"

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

// The samples: each imports and gives its points (one value per file worked
// out by hand from the file).
TEST(Geodimeter, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/geodimeter");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Case {
        const char* file;
        int points;          // at least
        const char* point;   // a point of the file
        const char* code;
        double hz;           // its horizontal reading as written (label 7), or invalid
    } cases[] = {
        {"DT.are", 6, "P1", "", VAL_NON_VALIDO},
        {"ullo.are", 4, nullptr, nullptr, 0},
        {"DT.job", 80, "F1", "", VAL_NON_VALIDO},
        {"ullo.job", 40, nullptr, nullptr, 0},
        {"BSG-08-11-19.are", 100, "3", "FIX", 107.1313},
    };
    for (const Case& c : cases) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = dir + "/" + c.file;
        {
            CConvFileSPECTRA conv(lib, &name);
            ASSERT_TRUE(conv.Esegui()) << c.file;
        }
        EXPECT_GE(lib.GetNuTotPun(), c.points) << c.file;
        ASSERT_GE(lib.GetJobArSize(), 1) << c.file;
        EXPECT_EQ(lib.GetJobAt(0)->GetNome(), c.file);
        if (!c.point)
            continue;
        const CPun* found = nullptr;
        for (int i = 0; i < lib.GetStaArSize(0) && !found; ++i)
            for (int k = 0; k < lib.GetPunArSize(0, i) && !found; ++k)
                if (lib.GetPunAt(0, i, k)->GetNome() == c.point)
                    found = lib.GetPunAt(0, i, k);
        ASSERT_TRUE(found) << c.file << " " << c.point;
        EXPECT_EQ(found->GetCode(), c.code) << c.file;
        if (EstValido(c.hz)) {
            EXPECT_NEAR(found->GetDato2(), c.hz, 1e-9) << c.file;
        } else {
            EXPECT_FALSE(EstValido(found->GetDato2())) << c.file;
        }
    }
}

}  // namespace
