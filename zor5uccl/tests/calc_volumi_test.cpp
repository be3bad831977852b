// SPDX-License-Identifier: MIT
// Volumes between two models: identical models, closed forms, the grid index
// against every pair of triangles, the report and the questions.
#include "VolumiModelli.h"

#include <CalcVolumi.h>
#include <hostui.h>
#include <zor2cden.h>

#include <TestFiles.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using vtest::Griglia;

std::vector<TCoVrt> Quadrato(double a, double b)
{
    return {{a, a, 0}, {b, a, 0}, {b, b, 0}, {a, b, 0}};
}

TEST(CalcVolumi, IdenticalModelsGiveNoVolume)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    const CTri a = Griglia(1.5e6, 4.9e6, 2, 8, [](double x, double y) { return std::sin(x / 3) + std::cos(y / 4) + 50; },
                           [](int i, int j) { return (i * 3 + j) % 2; });
    CCalcVolumi calc(nullptr, a, nullptr, "/tmp/primo.off");
    EXPECT_EQ(calc.CalcoloVolumiPerDiffTriPerTri(a, "secondo.off"), 0);
    // Zero but for the rounding of each triangle's plane at national offsets.
    EXPECT_NEAR(calc.TotaliTriPerTri().sterro, 0, 1e-7);
    EXPECT_NEAR(calc.TotaliTriPerTri().riporto, 0, 1e-7);
    EXPECT_NEAR(calc.TotaliTriPerTri().areaPiana, 16 * 16, 1e-6);
    ASSERT_TRUE(calc.AssegnaPoligono({{1.5e6 + 1, 4.9e6 + 1, 0}, {1.5e6 + 15, 4.9e6 + 1, 0}, {1.5e6 + 8, 4.9e6 + 14, 0}}));
    EXPECT_EQ(calc.CalcoloVolumiPerDiffSemplice(a, "secondo.off", 40), 0);
    EXPECT_EQ(calc.DiffSemplice().differenza, 0);
    EXPECT_NEAR(calc.DiffSemplice().areaContorno, 0.5 * 14 * 13, 1e-9);
    EXPECT_EQ(calc.DiffSemplice().scoperta[0], 0);
    EXPECT_TRUE(sink.Saw("Differenza di volume: 0.00 mc"));
}

// The simple difference's two models: z = x + 1 in 50 triangles and z = 1 in
// 18, both on [0, 10]², the report written to a temporary file.
struct DueModelli {
    explicit DueModelli(const char* report) : rep(report) { calc.SetFileReport(rep.path()); }
    const CTri terreno = Griglia(0, 0, 2, 5, [](double x, double) { return x + 1; });
    const CTri piatto = Griglia(0, 0, 10.0 / 3, 3, [](double, double) { return 1; });
    rtest::TempFile rep;
    CCalcVolumi calc{nullptr, terreno, nullptr, ""};
};

TEST(CalcVolumi, SimpleDifferenceByHand)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    DueModelli m("diff_semplice.txt");
    CCalcVolumi& calc = m.calc;
    const CTri& piatto = m.piatto;
    const rtest::TempFile& rep = m.rep;
    // Without a boundary the simple difference is refused.
    EXPECT_EQ(calc.CalcoloVolumiPerDiffSemplice(piatto, "piatto", 0), VOL_DIFF_NO_CONTORNO);
    // The L of area 39 with ∫x dA = 157.5, and a part outside both models.
    ASSERT_TRUE(calc.AssegnaPoligono({{1, 1, 0}, {9, 1, 0}, {9, 4, 0}, {4, 4, 0}, {4, 9, 0}, {1, 9, 0}}));
    ASSERT_EQ(calc.CalcoloVolumiPerDiffSemplice(piatto, "piatto", 0), 0);
    const TDiffSemplice& d = calc.DiffSemplice();
    EXPECT_NEAR(d.volume[0], 157.5 + 39, 1e-9);
    EXPECT_NEAR(d.volume[1], 39, 1e-9);
    EXPECT_NEAR(d.differenza, 157.5, 1e-9);
    EXPECT_EQ(calc.ReportScritto(), rep.path());
    const std::string testo = rtest::ReadAll(rep.path());
    EXPECT_NE(testo.find("Senza nome"), std::string::npos);
    EXPECT_NE(testo.find("0.00 m       "), std::string::npos);
    EXPECT_NE(testo.find("            196.50             39.00            157.50\r\n"), std::string::npos);
    // A boundary beyond the models changes the question.
    ASSERT_TRUE(calc.AssegnaPoligono(Quadrato(-1, 9)));
    sink.ScriptButton(hostui::AnswerNo);
    EXPECT_EQ(calc.CalcoloVolumiPerDiffSemplice(piatto, "piatto", 0), VOL_DIFF_RIFIUTATO);
    EXPECT_TRUE(sink.Saw("non è coperto"));
    EXPECT_NEAR(calc.DiffSemplice().scoperta[0], 19, 1e-9);
}

// A sink that keeps the progress it is given.
class SinkProgresso : public hostui::RecordingSink {
public:
    void Progress(std::string_view, std::int64_t fatti, std::int64_t totale) override
    {
        passi.emplace_back(fatti, totale);
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> passi;
};

TEST(CalcVolumi, SimpleDifferenceFeedsTheProgressEveryTenthTriangle)
{
    SinkProgresso sink;
    hostui::ScopedSink scoped(sink);
    // 50 and 18 triangles, 68 in all: the window hears of the 11th, 21st … 61st
    // (positions 10 … 60), then the end when it closes.
    DueModelli m("diff_progresso.txt");
    ASSERT_TRUE(m.calc.AssegnaPoligono(Quadrato(-1, 11)));
    ASSERT_EQ(m.calc.CalcoloVolumiPerDiffSemplice(m.piatto, "piatto", 0), 0);
    const std::vector<std::pair<std::int64_t, std::int64_t>> attesi = {{10, 68}, {20, 68}, {30, 68}, {40, 68},
                                                                        {50, 68}, {60, 68}, {68, 68}};
    EXPECT_EQ(sink.passi, attesi);
}

TEST(CalcVolumi, TriangleByTriangleAgreesWithTheAllPairsRuleAndTheClosedForm)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    // Ground z = x, reference z = y/2 + 2, both exact on their triangles:
    // cut − fill = ∫(x − y/2 − 2) over [0, 10]² = 50.
    const CTri a = Griglia(0, 0, 10.0 / 7, 7, [](double x, double) { return x; }, [](int i, int j) { return (i + j) % 2; });
    const CTri b = Griglia(0, 0, 2.5, 4, [](double, double y) { return y / 2 + 2; }, [](int i, int) { return i % 2; });
    CLumaEng eng;
    CCalcVolumi indice(&eng, a, nullptr, "a"), coppie(nullptr, a, nullptr, "a");
    coppie.SetTutteLeCoppie(true);
    sink.ScriptButton(hostui::AnswerNo);   // no detail
    sink.ScriptButton(hostui::AnswerNo);   // no report
    ASSERT_EQ(indice.CalcoloVolumiPerDiffTriPerTri(b, "b"), 0);
    sink.ScriptButton(hostui::AnswerNo);
    sink.ScriptButton(hostui::AnswerNo);
    ASSERT_EQ(coppie.CalcoloVolumiPerDiffTriPerTri(b, "b"), 0);
    const TTotaliVol& i = indice.TotaliTriPerTri();
    const TTotaliVol& c = coppie.TotaliTriPerTri();
    EXPECT_EQ(i.sterro, c.sterro);
    EXPECT_EQ(i.riporto, c.riporto);
    EXPECT_EQ(i.areaPiana, c.areaPiana);
    EXPECT_EQ(i.areaReale, c.areaReale);
    EXPECT_EQ(indice.NumPezzi(), coppie.NumPezzi());
    EXPECT_NEAR(i.sterro - i.riporto, 50, 1e-9);
    EXPECT_NEAR(i.areaPiana, 100, 1e-9);
    EXPECT_GT(indice.NumSegmenti(), 0);
    EXPECT_TRUE(indice.ReportScritto().empty());
}

TEST(CalcVolumi, DetailReportAndAMissingTemplate)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    const CTri a = Griglia(0, 0, 5, 2, [](double x, double) { return x; });
    const CTri b = Griglia(0, 0, 10, 1, [](double, double) { return 5; });
    rtest::TempFile rep("tri_per_tri.txt");
    {
        CCalcVolumi calc(nullptr, a, nullptr, "dir/a.off");
        calc.SetFileReport(rep.path());
        ASSERT_EQ(calc.CalcoloVolumiPerDiffTriPerTri(b, "b.off"), 0);   // Yes to both
        EXPECT_EQ(calc.ReportScritto(), rep.path());
    }
    const std::string t = rtest::ReadAll(rep.path());
    // The heading, then for triangle 1 of b its vertices and the pieces of a.
    EXPECT_EQ(t.rfind("\r\nTri.           Nord            Est", 0), 0u) << t.substr(0, 200);
    EXPECT_NE(t.find("Triangolo del modello b.off\r\n   1\r\n"), std::string::npos);
    EXPECT_NE(t.find("confrontato con il modello a.off\r\n"), std::string::npos);
    EXPECT_NE(t.find("Volume di sterro (mc)                    125.00\r\n"), std::string::npos);
    // Equal cut and fill: the fill's line, with 0.00.
    const std::string ultima = "Riporto eccedente (mc)       " + std::string(14, ' ') + "0.00\r\n";
    ASSERT_GE(t.size(), ultima.size());
    EXPECT_EQ(t.substr(t.size() - ultima.size()), ultima);
    // Sections: the detail (1) before the totals (3).
    EXPECT_LT(t.find("confrontato"), t.find("Modello del terreno:"));

    const char* vecchia = std::getenv("RILIEVO_HOME");
    const std::string salvata = vecchia ? vecchia : "";
    setenv("RILIEVO_HOME", "/nonexistent-rilievo-home", 1);
    CCalcVolumi calc(nullptr, a, nullptr, "a");
    EXPECT_EQ(calc.CalcoloVolumiPerDiffTriPerTri(b, "b"), 0);
    EXPECT_TRUE(calc.ReportMancante());
    EXPECT_NEAR(calc.TotaliTriPerTri().sterro, 125, 1e-9);
    setenv("RILIEVO_HOME", salvata.c_str(), 1);
}

}  // namespace
