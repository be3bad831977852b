// SPDX-License-Identifier: MIT
// The label-file converter (format 11): the fixture table, every prefix of
// each fixture, and the public Geodimeter samples when they are at hand.
#include "casi_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include <geodimeter/ConvFileGeodimeter.h>

namespace {

TEST(GeodimeterFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

// A prefix that cuts a label 23 short (its last line "23=" and fewer than
// four digits) is refused; every other prefix imports.
int PrefissoAtteso(const std::string& bytes, size_t n)
{
    const size_t inizio = bytes.find_last_of("\r\n", n == 0 ? 0 : n - 1);
    const std::string ultima = n == 0 ? std::string() : bytes.substr(inizio == std::string::npos ? 0 : inizio + 1,
                                                                      n - (inizio == std::string::npos ? 0 : inizio + 1));
    return ultima.starts_with("23=") && ultima.size() < 7 ? 0 : 1;
}

TEST(GeodimeterFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi(PrefissoAtteso);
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
        // 5=F1 17=84.0459 24=264.0449 11=32.392 after 23=2112 (metres,
        // DDD.MMSS): the face I reading 264d04'49" = 293.422531 gon, the
        // horizontal distance as a level sight; H8's reference reading (21)
        // and its measurement after it are two points; six labels 5 followed
        // at once by the next (H5 twice, H4, F1, H3, H1) add none.
        {"DT.job", 1, 9, 88, 0, "P F1|||X|32.392000|100.000000|293.422531"},
        // No label 23: its readings are taken as gon.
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

// DT.job declares its units (23=2112, DDD.MMSS); DT.are gives the
// coordinates of its first station and of five of the points seen from it.
// Read in the declared unit, each reading differs from the grid bearing of
// its point (atan2 of the coordinate differences) by one same orientation,
// to the few centimetres of the coordinates; the horizontal distances are
// those between the coordinates. Read as decimal degrees or as gon the
// orientations would scatter by tenths of a gon.
TEST(Geodimeter, CorpusReadingsAgreeWithTheAreaFile)
{
    const std::string dir = imptest::CartellaCorpus("instruments/geodimeter");
    if (dir.empty())
        GTEST_SKIP() << "the sample files (shared/corpus beside the project) are not at hand";
    imptest::Ambiente amb;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    for (const char* f : {"DT.are", "DT.job"}) {
        std::string name = dir + "/" + f;
        CConvFileSPECTRA conv(lib, &name);
        conv.SetDiceScartate(false);
        ASSERT_TRUE(conv.Esegui()) << f;
    }
    // Known points: name -> (east, north).
    std::map<std::string, std::pair<double, double>> noti;
    for (int i = 0; i < lib.GetOriArSize(); ++i)
        noti[lib.GetOriAt(i)->GetNome()] = {lib.GetOriAt(i)->GetCoordX(), lib.GetOriAt(i)->GetCoordY()};
    // The job of DT.job is the one job of the book; its first station.
    ASSERT_EQ(lib.GetJobArSize(), 1);
    const CSta* sta = lib.GetStaAt(0, 0);
    ASSERT_NE(sta, nullptr);
    ASSERT_TRUE(noti.count(sta->GetNome())) << sta->GetNome();
    const auto [e0, n0] = noti[sta->GetNome()];
    std::vector<double> orientamenti;
    for (int k = 0; k < lib.GetPunArSize(0, 0); ++k) {
        const CPun* p = lib.GetPunAt(0, 0, k);
        const auto it = noti.find(p->GetNome());
        if (it == noti.end() || !EstValido(p->GetDato2()))
            continue;
        const double de = it->second.first - e0, dn = it->second.second - n0;
        const double azimut = std::atan2(de, dn) * 200.0 / std::numbers::pi;
        orientamenti.push_back(std::remainder(azimut - p->GetDato2(), 400.0));
        // Level sights: the slope distance is the horizontal one.
        EXPECT_NEAR(p->GetDato0(), std::hypot(de, dn), 0.015) << p->GetNome();
    }
    ASSERT_EQ(orientamenti.size(), 5u);
    const auto [lo, hi] = std::minmax_element(orientamenti.begin(), orientamenti.end());
    EXPECT_LT(*hi - *lo, 0.02) << "orientations from " << *lo << " to " << *hi << " gon";
}

}  // namespace

namespace {

// A label 23 that is not four digits with a known length unit (third digit
// 1 or 2) and angle unit (fourth digit 1 to 4) refuses the file, naming the
// line, and the book stays as it was.
TEST(Geodimeter, UnknownUnitCodeRefusesTheFile)
{
    imptest::Ambiente amb;
    const TFormato* formato = TrovaFormato("11");
    ASSERT_NE(formato, nullptr);
    struct Caso {
        const char* valore;
        const char* cosa;
    } casi[] = {
        {"2115", "angles 5"},   {"2110", "angles 0"},  {"2132", "lengths 3"}, {"2102", "lengths 0"},
        {"211", "three digits"}, {"21122", "five digits"}, {"21a2", "a letter"}, {"", "empty"},
        {"-112", "a sign"},
    };
    for (const Caso& c : casi) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        lib.AddJob()->SetNome("VECCHIO");
        const std::vector<std::string> prima = imptest::Dump(lib);
        imptest::TempFile f("unita.job", std::string("2=S1\n5=P1\n7=10\n9=5\n23=") + c.valore + "\n5=P2\n7=20\n9=6\n");
        TEsitoImport esito;
        EXPECT_FALSE(FImportaFile(lib, f.path(), *formato, esito, false)) << c.cosa;
        EXPECT_NE(esito.errore.find("riga 5: unità \"" + std::string(c.valore) + "\" dell'etichetta 23"),
                  std::string::npos)
            << c.cosa << ": " << esito.errore;
        EXPECT_EQ(imptest::Dump(lib), prima) << c.cosa;
    }
}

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
