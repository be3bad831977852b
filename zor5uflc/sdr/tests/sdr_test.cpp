// SPDX-License-Identifier: MIT
// The SDR converters (formats 9 and 10): the fixture table, every prefix of
// each fixture, and the public SDR33 samples when they are at hand.
#include "casi_fixture.h"

#include <sdr/ConvFileSDR.h>

#include <cmath>

namespace {

TEST(SdrFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(SdrFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

TEST(Sdr, UnitsOfTheHeader)
{
    struct Case {
        const char* what;
        std::string header;
        double angle;   // 90 units of angle, in gon
        double feet;    // 10 units of distance, in metres
    } cases[] = {
        {"degrees and metres", std::string(40, ' ') + "11", 100.0, 10.0},
        {"gon and feet", std::string(40, ' ') + "22", 90.0, 3.048},
        {"mils", std::string(40, ' ') + "41", 5.625, 10.0},
        {"unknown flags keep gon and metres", std::string(40, ' ') + "93", 90.0, 10.0},
        {"a short header changes nothing", "", 90.0, 10.0},
    };
    for (const Case& c : cases) {
        CUnitaSDR u;
        u.LeggeIntestazione("00NM" + c.header.substr(std::min<size_t>(c.header.size(), 4)));
        EXPECT_NEAR(u.Angolo(90.0), c.angle, 1e-12) << c.what;
        EXPECT_NEAR(u.Zenit(90.0), c.angle, 1e-12) << c.what;
        EXPECT_NEAR(u.Distanza(10.0), c.feet, 1e-12) << c.what;
        EXPECT_EQ(u.Angolo(VAL_NON_VALIDO), VAL_NON_VALIDO) << c.what;
        EXPECT_EQ(u.Distanza(VAL_NON_VALIDO), VAL_NON_VALIDO) << c.what;
    }
    CUnitaSDR h;
    h.LeggeStrumento("01KI" + std::string(46, ' ') + "2");
    EXPECT_DOUBLE_EQ(h.Zenit(10.0), 90.0);
    EXPECT_EQ(h.Zenit(VAL_NON_VALIDO), VAL_NON_VALIDO);
    h.LeggeStrumento("01KI" + std::string(46, ' ') + "1");
    EXPECT_DOUBLE_EQ(h.Zenit(10.0), 10.0);
}

// The SDR33 samples: each imports, gives its stations, and its observations
// converted from decimal degrees (values worked out by hand from the files).
TEST(Sdr, CorpusSamples)
{
    const std::string dir = imptest::CartellaCorpus("instruments/sokkia_sdr");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    struct Case {
        const char* file;
        const char* station;   // first station
        double altStr;
        const char* point;     // a point of that station
        double sd, v, hz;      // its raw data in metres and gon
    } cases[] = {
        {"20151125.sdr", "STLEV", 0.9, "4", 79.323, 136.5077, 235.9602},
        {"20151130.sdr", "STLEV", 0.9, "1000", 82.227, 132.6130, 233.4985},
        {"20151204.sdr", "STLEV", 0.9, "2000", 84.015, 135.9762, 238.4380},
        {"focus6_1.sdr", "202", 0.0, "11", VAL_NON_VALIDO, 112.6698, 321.5981},
        {"focus6_2.sdr", nullptr, 0.0, nullptr, 0, 0, 0},
        {"sokkia_sdr33.tops", "31", 1.505, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = dir + "/" + c.file;
        {
            CConvFileSDR3 conv(lib, &name);
            ASSERT_TRUE(conv.Esegui()) << c.file;
        }
        if (!c.station) {
            EXPECT_EQ(lib.GetNuTotSta(), 0) << c.file;
            continue;
        }
        ASSERT_GE(lib.GetJobArSize(), 1) << c.file;
        ASSERT_GE(lib.GetStaArSize(0), 1) << c.file;
        const CSta* s = lib.GetStaAt(0, 0);
        EXPECT_EQ(s->GetNome(), c.station) << c.file;
        EXPECT_NEAR(s->GetAltStr(), c.altStr, 1e-9) << c.file;
        if (!c.point)
            continue;
        const CPun* found = nullptr;
        for (int k = 0; k < lib.GetPunArSize(0, 0) && !found; ++k)
            if (lib.GetPunAt(0, 0, k)->GetNome() == c.point)
                found = lib.GetPunAt(0, 0, k);
        ASSERT_TRUE(found) << c.file << " " << c.point;
        if (EstValido(c.sd))
            EXPECT_NEAR(found->GetDato0(), c.sd, 1e-9) << c.file;
        else
            EXPECT_FALSE(EstValido(found->GetDato0())) << c.file;
        EXPECT_NEAR(found->GetDato1(), c.v, 5e-5) << c.file;
        EXPECT_NEAR(found->GetDato2(), c.hz, 5e-5) << c.file;
        // Every observation of the samples is in gon now.
        for (int i = 0; i < lib.GetStaArSize(0); ++i)
            for (int k = 0; k < lib.GetPunArSize(0, i); ++k) {
                const CPun* p = lib.GetPunAt(0, i, k);
                if (EstValido(p->GetDato2())) {
                    EXPECT_LT(p->GetDato2(), 400.0) << c.file;
                }
            }
    }
}

}  // namespace
