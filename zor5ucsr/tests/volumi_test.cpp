// SPDX-License-Identifier: MIT
// Road volumes: blocks of one sign along a formation line, their matching
// between sections, and the earthwork and box reports, against figures
// computed by hand (written in the comments beside each case).
#include "AreeSezione.h"
#include "CalcVolCass.h"
#include "CalcVolStra.h"
#include "FileSezioni.h"

#include <TestFiles.h>
#include <hostui.h>
#include <zor0util.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr double NV = VAL_NON_VALIDO;

std::vector<std::string> Righe(const std::string& testo)
{
    std::vector<std::string> out;
    std::size_t inizio = 0;
    for (std::size_t at = testo.find("\r\n"); at != std::string::npos; at = testo.find("\r\n", inizio)) {
        out.push_back(testo.substr(inizio, at - inizio));
        inizio = at + 2;
    }
    if (inizio < testo.size())
        out.push_back(testo.substr(inizio));
    return out;
}

// A text right-aligned in n columns (the report's fields), and n blanks.
std::string R(const std::string& t, std::size_t n)
{
    return t.size() < n ? std::string(n - t.size(), ' ') + t : t;
}
std::string B(std::size_t n)
{
    return std::string(n, ' ');
}

struct CasoBlocchi {
    const char* nome;
    std::vector<TPtFormaz> linea;
    std::vector<double> divisioni;
    std::vector<TBloccoArea> attesi;
};

class Blocchi : public ::testing::TestWithParam<CasoBlocchi> {};

TEST_P(Blocchi, AreasBySignAndPiece)
{
    const CasoBlocchi& c = GetParam();
    TAreeSez aree;
    aree.divisioni = c.divisioni;
    CalcAreeeSezione(c.linea, aree);
    ASSERT_EQ(aree.blocchi.size(), c.attesi.size()) << c.nome;
    for (std::size_t i = 0; i < c.attesi.size(); ++i) {
        const TBloccoArea& b = aree.blocchi[i];
        const TBloccoArea& e = c.attesi[i];
        EXPECT_DOUBLE_EQ(b.inizio, e.inizio) << c.nome << " block " << i;
        EXPECT_DOUBLE_EQ(b.fine, e.fine) << c.nome << " block " << i;
        EXPECT_NEAR(b.area, e.area, 1e-9) << c.nome << " block " << i;
        EXPECT_EQ(b.segno, e.segno) << c.nome << " block " << i;
        EXPECT_EQ(b.pezzo, e.pezzo) << c.nome << " block " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sezione, Blocchi,
    ::testing::Values(
        // A 10 m formation 1 m above the ground: 10 m² of fill.
        CasoBlocchi{"fill", {{-5, 1}, {5, 1}}, {}, {{-5, 5, 10, 1, 0}}},
        // Cut from −1 to +1 across the axis: crossing at 0, 2.5 m² of cut on the
        // left and 2.5 m² of fill on the right, not netted to 0 in one block.
        CasoBlocchi{"crossing inside a segment", {{-5, -1}, {5, 1}}, {}, {{-5, 0, -2.5, -1, 0}, {0, 5, 2.5, 1, 0}}},
        // The same with the crossing on a vertex: the same two blocks.
        CasoBlocchi{"crossing on a vertex", {{-5, -1}, {0, 0}, {5, 1}}, {}, {{-5, 0, -2.5, -1, 0}, {0, 5, 2.5, 1, 0}}},
        // Crossing at 2.5 of a (0,-1)-(10,3) segment: −1.25 then (3·7.5)/2 = 11.25.
        CasoBlocchi{"crossing off the middle", {{0, -1}, {10, 3}}, {}, {{0, 2.5, -1.25, -1, 0}, {2.5, 10, 11.25, 1, 0}}},
        // A repeated point counts once.
        CasoBlocchi{"repeated point", {{-5, 1}, {-5, 1}, {5, 1}}, {}, {{-5, 5, 10, 1, 0}}},
        // An undefined difference closes the block; the points after it open a new one.
        CasoBlocchi{"gap", {{-5, 1}, {0, 1}, {1, NV}, {2, 1}, {5, 1}}, {}, {{-5, 0, 5, 1, 0}, {2, 5, 3, 1, 0}}},
        // Split at −2 and 0: pieces of 3, 2 and 5 m² numbered 1, 2, 3.
        CasoBlocchi{"two splits", {{-5, -1}, {5, -1}}, {-2, 0}, {{-5, -2, -3, -1, 1}, {-2, 0, -2, -1, 2}, {0, 5, -5, -1, 3}}},
        // A split on a vertex: pieces 1 and 2.
        CasoBlocchi{"split on a vertex", {{-5, 2}, {0, 2}, {5, 2}}, {0}, {{-5, 0, 10, 1, 1}, {0, 5, 10, 1, 2}}},
        // Areas from the rounded values: (0.124 → 0.12, 0.126 → 0.13) over 2 m:
        // (0.12 + 0.13)·2/2 = 0.25.
        CasoBlocchi{"rounded differences", {{0, 0.124}, {2, 0.126}}, {}, {{0, 2, 0.25, 1, 0}}},
        // Nothing valid: no block.
        CasoBlocchi{"no valid point", {{0, NV}, {1, NV}}, {}, {}}),
    [](const ::testing::TestParamInfo<CasoBlocchi>& i) {
        std::string n = i.param.nome;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Uguaglia, ABoundaryOfOneSectionSplitsTheOthersBlock)
{
    // Section 1 all cut, section 2 cut then fill from the axis: section 1's
    // block is split at 0 into pieces 1 and 2 of 5 m² each.
    const std::vector<TPtFormaz> l1{{-5, -1}, {5, -1}}, l2{{-5, -1}, {5, 1}};
    TAreeSez a1, a2;
    CalcAreeeSezione(l1, a1);
    CalcAreeeSezione(l2, a2);
    EXPECT_EQ(UguagliaBlocchi(l1, a1, l2, a2), 0);
    ASSERT_EQ(a1.blocchi.size(), 2u);
    EXPECT_EQ(a1.blocchi[0].pezzo, 1);
    EXPECT_EQ(a1.blocchi[1].pezzo, 2);
    EXPECT_DOUBLE_EQ(a1.blocchi[0].area, -5);
    EXPECT_DOUBLE_EQ(a1.blocchi[1].area, -5);
    ASSERT_EQ(a2.blocchi.size(), 2u);
}

TEST(Uguaglia, BlocksBeyondTheOthersEndsAreCopiedWithNoArea)
{
    // Section 1: cut from −10 to −5, fill from −5 to 5; section 2: fill from −5 to 5.
    const std::vector<TPtFormaz> l1{{-10, -1}, {-5, -1}, {-5, 1}, {5, 1}}, l2{{-5, 1}, {5, 1}};
    TAreeSez a1, a2;
    CalcAreeeSezione(l1, a1);
    CalcAreeeSezione(l2, a2);
    EXPECT_EQ(UguagliaBlocchi(l1, a1, l2, a2), 0);
    ASSERT_EQ(a2.blocchi.size(), 2u);
    EXPECT_DOUBLE_EQ(a2.blocchi[0].inizio, -10);
    EXPECT_DOUBLE_EQ(a2.blocchi[0].fine, -5);
    EXPECT_EQ(a2.blocchi[0].area, 0);
    EXPECT_EQ(a2.blocchi[0].segno, -1);
    EXPECT_DOUBLE_EQ(a2.blocchi[1].area, 10);
}

TEST(Uguaglia, ASectionWithoutBlocksTakesTheOthersWithNoArea)
{
    const std::vector<TPtFormaz> l1{}, l2{{-5, 1}, {5, 1}};
    TAreeSez a1, a2;
    CalcAreeeSezione(l1, a1);
    CalcAreeeSezione(l2, a2);
    EXPECT_EQ(UguagliaBlocchi(l1, a1, l2, a2), 0);
    ASSERT_EQ(a1.blocchi.size(), 1u);
    EXPECT_EQ(a1.blocchi[0].area, 0);
    EXPECT_DOUBLE_EQ(a1.blocchi[0].fine, 5);
}

class Report : public ::testing::Test {
protected:
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    rtest::TempFile report{"volstra.txt"};
};

// Four sections 10 m wide:
//   1 at 0   fill 1 m   → 10 m² fill
//   2 at 20  fill 2 m   → 20 m² fill
//   3 at 40  cut 1 m    → 10 m² cut
//   4 at 52  cut 1 m on the left rising to fill 1 m on the right → 2.5 cut | 2.5 fill
// Pair 1-2: mean 15, d 20 → 300 fill.
// Pair 2-3: 20 fill to 10 cut: d0 = 20·20/30 = 13.33, d1 = 6.67;
//           10·13.33 = 133.300 fill, 5·6.67 = 33.350 cut; balance 99.95.
// Pair 3-4: section 3 split at 0 into 3s1, 3s2 of 5 m² each.
//           3s1-4s: mean 3.75 · 12 = 45 cut;
//           3s2-4r: d0 = 5·12/7.5 = 8, d1 = 4; 2.5·8 = 20 cut, 1.25·4 = 5 fill;
//           balance 5 − 65 = −60, running 399.95 − 60 = 339.95.
// Totals: cut 33.35 + 45 + 20 = 98.35, fill 300 + 133.3 + 5 = 438.3.
std::vector<TSezVol> QuattroSezioni()
{
    return {{"S1", 0, 0, {{-5, 1}, {5, 1}}},
            {"S2", 20, 20, {{-5, 2}, {5, 2}}},
            {"S3", 40, 20, {{-5, -1}, {5, -1}}},
            {"S4", 52, 12, {{-5, -1}, {5, 1}}}};
}

TEST_F(Report, HandComputedVolumesWithAPassageLine)
{
    CCalcVolStra calc(nullptr, QuattroSezioni());
    calc.SetFileReport(report.path());
    ASSERT_TRUE(calc.EffettuaCalcolo()) << calc.GetErrore();
    const std::vector<std::string> righe = Righe(calc.GetTesto());
    const std::vector<std::string> attese{
        "",
        "   SEZ       AREA       AREA      MEDIA      MEDIA      DIST.     VOLUME     VOLUME      SALDO      SALDO  SALDO PR.  SALDO PR.",
        "           STERRO    RIPORTO     STERRO    RIPORTO        (m)     STERRO    RIPORTO     STERRO    RIPORTO     STERRO    RIPORTO",
        "",
        // pair 1-2
        "    1r" + R("10.000", 22),
        "    2r" + R("20.000", 22) + R("15.000", 22) + R("20.00", 11) + R("300.000", 22) + R("300.000", 22) + R("300.000", 22),
        "",
        "----------------------------",
        "",
        // pair 2-3
        "    2r" + R("20.000", 22),
        "   pp." + R("0.000", 11) + R("0.000", 11) + R("10.000", 22) + R("13.33", 11) + R("133.300", 22),
        "    3s" + R("10.000", 11) + B(11) + R("5.000", 11) + R("6.67", 22) + R("33.350", 11) + B(11) + R("99.950", 22) + R("399.950", 22),
        "",
        "----------------------------",
        "",
        // pair 3-4
        "   3s1" + R("5.000", 11),
        "    4s" + R("2.500", 11) + R("3.750", 22) + R("12.00", 22) + R("45.000", 11) + B(11),
        "",
        "   3s2" + R("5.000", 11),
        "   pp." + R("0.000", 11) + R("0.000", 11) + R("2.500", 11) + R("8.00", 22) + R("20.000", 11),
        "    4r" + R("2.500", 22) + R("1.250", 22) + R("4.00", 11) + R("5.000", 22) + R("60.000", 11) + B(11) + R("339.950", 22),
        "",
        "----------------------------",
        "",
        "",
        "    TOTALI" + R("98.350", 62) + R("438.300", 11),
    };
    ASSERT_EQ(righe.size(), attese.size()) << calc.GetTesto();
    for (std::size_t i = 0; i < attese.size(); ++i)
        EXPECT_EQ(righe[i], attese[i]) << "line " << i;
    EXPECT_DOUBLE_EQ(calc.GetTotSterro(), 98.35);
    EXPECT_DOUBLE_EQ(calc.GetTotRiporto(), 438.3);
    // The report file holds the body in the template.
    EXPECT_EQ(rtest::ReadAll(report.path()), calc.GetTesto());
    const auto& v = calc.GetVolumiSezioni();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_DOUBLE_EQ(v[2].riporto, 133.3);
    EXPECT_DOUBLE_EQ(v[2].sterro, 33.35);
    EXPECT_DOUBLE_EQ(v[3].sterro, 65);
}

TEST_F(Report, ASectionWithoutBlocksFacesZeroAreas)
{
    // Section 1 has no formation: the pair takes half of section 2's 10 m² over 10 m.
    CCalcVolStra calc(nullptr, {{"S1", 0, 0, {}}, {"S2", 10, 10, {{-5, 1}, {5, 1}}}});
    calc.SetFileReport(report.path());
    ASSERT_TRUE(calc.EffettuaCalcolo());
    EXPECT_DOUBLE_EQ(calc.GetTotRiporto(), 50);
    EXPECT_NE(calc.GetTesto().find("    1r" + R("0.000", 22) + "\r\n"), std::string::npos) << calc.GetTesto();
}

TEST_F(Report, NoSectionsGivesTheWarningAndNoReport)
{
    CCalcVolStra calc(nullptr, std::vector<TSezVol>{});
    calc.SetFileReport(report.path());
    EXPECT_FALSE(calc.EffettuaCalcolo());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(report.path()));
}

TEST_F(Report, MissingTemplateMakesTheRunSilent)
{
    ::setenv("RILIEVO_HOME", "/nonexistent-rilievo-home", 1);
    CCalcVolStra calc(nullptr, QuattroSezioni());
    ::setenv("RILIEVO_HOME", RILIEVO_SOURCE_DIR, 1);
    calc.SetFileReport(report.path());
    EXPECT_FALSE(calc.EffettuaCalcolo());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(report.path()));
}

TEST(ValAdAlt, RowsOfEqualHeightMerge)
{
    CValAdAltAr r;
    r.Aggiunge({3, 3.1, 1, 0.5});
    r.Aggiunge({2, 2, 0.4, 0.3});
    r.Aggiunge({1, 1.2, 0.5, 0.5});
    ASSERT_EQ(r.Righe().size(), 2u);
    EXPECT_DOUBLE_EQ(r.Righe()[0].largRid, 4);
    EXPECT_DOUBLE_EQ(r.Righe()[0].largIncl, 4.3);
    EXPECT_DOUBLE_EQ(r.Righe()[0].area, 1.5);
    const TValAdAlt assente = r.Cerca(0.7);
    EXPECT_EQ(assente.largRid, 0);
    EXPECT_FALSE(EstValido(assente.altezza));
}

// Box case: formation flat at 100; box bottoms 0.5 deep on both sides and 0.3
// deep in the middle (3 + 3 m, then 4 + 4 m; 2 m in the middle), sections at 0
// and 10, grade 200 → 201.
//   Section 1: 0.5 → 6 m wide, area 3; 0.3 → 2 m, area 0.6; Dr = Di = 0.
//   Section 2: 0.5 → 8 m, area 4; 0.3 → 2 m, area 0.6; Dr = 10,
//     Di = √(10² + 1²) = 10.04988 → 10.050.
//     0.5: M = 3.5, V = 35, S = (6 + 8)·10.05/2 = 70.35.
//     0.3: M = 0.6, V = 6,  S = (2 + 2)·10.05/2 = 20.1.
//   Totals: surface 90.45, volume 41.
std::vector<TPtQuota> Cassonetto(double l)
{
    return {{-l, 100}, {-l, 99.5}, {-1, 99.5}, {-1, 99.7}, {1, 99.7}, {1, 99.5}, {l, 99.5}, {l, 100}};
}

TEST_F(Report, BoxRowsOfOneHeightMergeAndGiveVolumes)
{
    std::vector<TSezCass> sez(2);
    sez[0].distProgr = 0;
    sez[0].formazione = {{-6, 100}, {6, 100}};
    sez[0].cassonetto = Cassonetto(4);
    sez[1].distProgr = 10;
    sez[1].formazione = {{-6, 100}, {6, 100}};
    sez[1].cassonetto = Cassonetto(5);
    CCalcVolCassEx calc(nullptr, sez, {{0, 200}, {10, 201}});
    calc.SetFileReport(report.path());
    ASSERT_TRUE(calc.EffettuaCalcolo()) << calc.GetErrore();
    const std::vector<std::string> righe = Righe(calc.GetTesto());
    const std::vector<std::string> attese{
        "",
        "SEZIONE   LARG.RID.   LARG.IN.   ALTEZZA       AREA   DIST.RID.   DIST.IN.   SUPERFICIE   SUPERFICIE       VOLUME       VOLUME",
        "              CASS.      CASS.     CASS.    SEZIONE    FRA SEZ.   FRA SEZ.        PARZ.         TOT.        PARZ.         TOT.",
        "                (m)        (m)       (m)       (m2)         (m)        (m)         (m2)         (m2)         (m3)         (m3)",
        "",
        R("1", 6) + R("6.000", 13) + R("6.000", 11) + R("0.500", 10) + R("3.000", 11) + R("0.000", 11) + R("0.000", 12),
        B(6) + R("2.000", 13) + R("2.000", 11) + R("0.300", 10) + R("0.600", 11) + R("0.000", 11) + R("0.000", 12),
        "",
        R("2", 6) + R("8.000", 13) + R("8.000", 11) + R("0.500", 10) + R("4.000", 11) + R("10.000", 11) + R("10.050", 12) +
            R("70.350", 13) + R("70.350", 13) + R("35.000", 13) + R("35.000", 13),
        B(6) + R("2.000", 13) + R("2.000", 11) + R("0.300", 10) + R("0.600", 11) + R("10.000", 11) + R("10.050", 12) +
            R("20.100", 13) + R("20.100", 13) + R("6.000", 13) + R("6.000", 13),
        "",
        "",
        "    TOTALI" + R("90.450", 90) + R("41.000", 26),
    };
    ASSERT_EQ(righe.size(), attese.size()) << calc.GetTesto();
    for (std::size_t i = 0; i < attese.size(); ++i)
        EXPECT_EQ(righe[i], attese[i]) << "line " << i;
}

TEST(FileSezioni, ReadsSectionsPointsAndBox)
{
    TFileSezioni f;
    std::string err;
    ASSERT_TRUE(LeggeTestoSezioni("# road\nSEZ S1 0\n-5 1\n5 1 # right\n\nSEZ S2 20.5\r\n-5 *\n5 2\nPRG -6 100\nCAS -4 99.5\n"
                                  "ASSE 0 200\n",
                                  f, err))
        << err;
    ASSERT_EQ(f.sezioni.size(), 2u);
    EXPECT_EQ(f.sezioni[1].nome, "S2");
    EXPECT_DOUBLE_EQ(f.sezioni[1].distDaPrec, 20.5);
    EXPECT_FALSE(EstValido(f.sezioni[1].linea[0].h));
    EXPECT_EQ(f.cassonetti[1].formazione.size(), 1u);
    EXPECT_EQ(f.cassonetti[1].cassonetto.size(), 1u);
    EXPECT_EQ(f.asse.size(), 1u);
}

TEST(FileSezioni, RefusesWhatItDoesNotAccept)
{
    const std::pair<const char*, const char*> casi[] = {
        {"", "nessuna sezione"},
        {"1 2\n", "riga 1"},
        {"SEZ S1\n", "riga 1"},
        {"SEZ S1 0\n1 x\n", "riga 2"},
        {"SEZ S1 0\n1 2 3\n", "riga 2"},
        {"SEZ S1 10\nSEZ S2 5\n", "non crescente"},
        {"SEZ S1 0\n2 1\n1 1\n", "ordine"},
        {"SEZ S1 1e300\n", "riga 1"},
        {"SEZ S1 nan\n", "riga 1"},
    };
    for (const auto& [testo, atteso] : casi) {
        TFileSezioni f;
        std::string err;
        EXPECT_FALSE(LeggeTestoSezioni(testo, f, err)) << testo;
        EXPECT_NE(err.find(atteso), std::string::npos) << testo << " -> " << err;
        EXPECT_TRUE(f.sezioni.empty());
    }
}

}  // namespace
