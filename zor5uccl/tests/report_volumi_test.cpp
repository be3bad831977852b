// The volume report's behaviour around its blocks: the triangle's number once
// per triangle, sections in order, an inactive report when the template is
// missing.
#include "VolumiModelli.h"

#include <GestCalcVolumi.h>
#include <ReportGenerator.h>

#include <TestFiles.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ReportVolumi, ATrianglesNumberPrecedesItsPiecesOnce)
{
    // One triangle crossed by the plane: three pieces under one number.
    CTri tri;
    tri.AddVrt(0, 0, 0);
    tri.AddVrt(4, -2, 2);
    tri.AddVrt(4, 2, -1);
    tri.AddTri(0, 1, 2);
    rtest::TempFile rep("vol_report.txt");
    CGestCalcVolumi gest(nullptr, tri, nullptr, "/percorso/rilievo.off");
    gest.SetFileReport(rep.path());
    gest.SetModeHoriz(0.5);
    TOpzCalcVol o;
    o.livelloReport = 1;
    o.stampaTotali = true;
    ASSERT_EQ(gest.CalcoloVolumiAssoluti(o), 0);
    EXPECT_FALSE(gest.ReportMancante());
    ASSERT_EQ(gest.ReportScritto(), rep.path());
    const std::string t = rtest::ReadAll(rep.path());
    size_t numeri = 0, sommari = 0;
    for (size_t at = 0; (at = t.find("\r\n   1\r\n", at)) != std::string::npos; ++at)
        ++numeri;
    for (size_t at = 0; (at = t.find("\r\n" + std::string(34, ' '), at)) != std::string::npos; ++at)
        ++sommari;
    EXPECT_EQ(numeri, 1u);
    EXPECT_EQ(sommari, 3u);
    // The totals (section 10) after the pieces (section 1), titled with the file-name part.
    EXPECT_LT(t.find("   1\r\n"), t.find("CALCOLO DEI VOLUMI - rilievo.off"));
    EXPECT_NE(t.find("Piano di riferimento orizzontale a quota    0.500"), std::string::npos);
}

TEST(ReportVolumi, AMissingTemplateLeavesTheReportInactiveAndTheRunGoesOn)
{
    const CTri tri = vtest::Griglia(0, 0, 10, 1, [](double x, double) { return x; });
    const char* vecchia = std::getenv("RILIEVO_HOME");
    const std::string salvata = vecchia ? vecchia : "";
    setenv("RILIEVO_HOME", "/nonexistent-rilievo-home", 1);
    CReportGenerator r("", 2, true);
    EXPECT_FALSE(r.Attivo());
    EXPECT_EQ(r.Titolo(), "Modello del terreno");
    EXPECT_FALSE(r.StampoIntestRisParz());
    EXPECT_FALSE(r.StampoRisTotali(TVOLUMICALCINFO()));
    EXPECT_FALSE(r.ChiudeFile());
    CGestCalcVolumi gest(nullptr, tri, nullptr, "");
    gest.SetModeHoriz(5);
    TOpzCalcVol o;
    o.stampaTotali = true;
    EXPECT_EQ(gest.CalcoloVolumiAssoluti(o), 0);
    EXPECT_TRUE(gest.ReportMancante());
    EXPECT_NEAR(gest.GetVolumiCalcInfo().sterro, 125, 1e-9);
    setenv("RILIEVO_HOME", salvata.c_str(), 1);
}

}  // namespace
