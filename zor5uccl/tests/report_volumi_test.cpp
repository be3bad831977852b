// SPDX-License-Identifier: MIT
// The volume report's behaviour around its blocks: the triangle's number once
// per triangle, sections in order, the plane's points under their headings, an
// inactive report when the template is missing.
#include "VolumiModelli.h"

#include <GestCalcVolumi.h>
#include <ReportGenerator.h>

#include <TestFiles.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plane at 0.5 over heights 0, 2 and −1: vertex 1 lies above it and vertices 0 and 2 below, so the
// triangle is cut into three pieces.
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
    // Searching again one past each match counts every occurrence once and ends the loop; the
    // triangle's number stands alone on a line, between two CRLFs.
    for (size_t at = 0; (at = t.find("\r\n   1\r\n", at)) != std::string::npos; ++at)
        ++numeri;
    // A piece's summary line starts with 34 spaces after the line break, so three pieces should
    // give three such lines.
    for (size_t at = 0; (at = t.find("\r\n" + std::string(34, ' '), at)) != std::string::npos; ++at)
        ++sommari;
    EXPECT_EQ(numeri, 1u);
    EXPECT_EQ(sommari, 3u);
    // The totals (section 10) after the pieces (section 1), titled with the file-name part.
    EXPECT_LT(t.find("   1\r\n"), t.find("CALCOLO DEI VOLUMI - rilievo.off"));
    EXPECT_NE(t.find("Piano di riferimento orizzontale a quota    0.500"), std::string::npos);
}

// The word of `line` that ends in the column where `heading` ends in `head`
// (the report's columns are right-aligned under their headings).
std::string SottoIntestazione(const std::string& head, const std::string& line, const std::string& heading)
{
    // Failures come back as text in brackets instead of stopping the test, so the EXPECT_EQ that
    // follows prints what was wrong beside the header and the row.
    const size_t at = head.find(heading);
    if (at == std::string::npos)
        return "(" + heading + " manca)";
    const size_t end = at + heading.size();
    // Columns are right-aligned, so the value must end in the heading's last column. A row too
    // short, or a blank there, means nothing is printed under that heading.
    if (line.size() < end || line[end - 1] == ' ')
        return "(niente sotto " + heading + ")";
    size_t begin = end;
    // Walk left from the end column to the previous space. With "Nord" ending at column 14 and
    // "7.000" ending there too, this gives back "7.000".
    while (begin > 0 && line[begin - 1] != ' ')
        --begin;
    return line.substr(begin, end - begin);
}

std::vector<std::string> Righe(const std::string& t)
{
    std::vector<std::string> out;
    std::istringstream in(t);
    // A CRLF file read with getline keeps the '\r' on each line. Dropping it lets the column
    // arithmetic above line up with the header.
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

TEST(ReportVolumi, ThePlanesPointsAreListedNorthEastHeightUnderTheirHeadings)
{
    // A base point (and three points) whose east and north differ: 2 and 7.
    const CTri tri = vtest::Griglia(0, 0, 10, 1, [](double, double) { return 50; });
    struct Caso {
        const char* nome;
        bool pendenza;
    };
    // The same three points set the plane, once through its slopes and once through the points
    // themselves; both reports must list the first point the same way.
    for (const Caso& c : {Caso{"pendenza", true}, Caso{"tre punti", false}}) {
        SCOPED_TRACE(c.nome);
        rtest::TempFile rep("vol_piano.txt");
        CGestCalcVolumi gest(nullptr, tri, nullptr, "piano.off");
        gest.SetFileReport(rep.path());
        TOpzCalcVol o;
        const double est[3] = {2, 12, 2}, nord[3] = {7, 7, 17};
        for (int i = 0; i < 3; ++i)
            o.x[i] = est[i], o.y[i] = nord[i], o.z[i] = 1, o.nome[i] = "P" + std::to_string(i + 1);
        o.azimut = 0, o.pendenza1 = 1, o.pendenza2 = 0;
        ASSERT_EQ(c.pendenza ? gest.SetModePendenza(o) : gest.SetMode3Pt(o), 0);
        o.stampaTotali = true;
        ASSERT_EQ(gest.CalcoloVolumiAssoluti(o), 0);
        const std::vector<std::string> r = Righe(rtest::ReadAll(rep.path()));
        // The first row that mentions "Nord" is taken as the points' header, and the first point's
        // row comes right after it; the assert keeps r[h + 1] in range.
        size_t h = 0;
        while (h < r.size() && r[h].find("Nord") == std::string::npos)
            ++h;
        ASSERT_LT(h + 1, r.size()) << rtest::ReadAll(rep.path());
        const std::string& punto = r[h + 1];
        EXPECT_EQ(SottoIntestazione(r[h], punto, "Nome"), "P1") << r[h] << "\n" << punto;
        EXPECT_EQ(SottoIntestazione(r[h], punto, "Nord"), "7.000") << r[h] << "\n" << punto;
        EXPECT_EQ(SottoIntestazione(r[h], punto, "Est"), "2.000") << r[h] << "\n" << punto;
        EXPECT_EQ(SottoIntestazione(r[h], punto, "Quota"), "1.000") << r[h] << "\n" << punto;
    }
}

TEST(ReportVolumi, AMissingTemplateLeavesTheReportInactiveAndTheRunGoesOn)
{
    const CTri tri = vtest::Griglia(0, 0, 10, 1, [](double x, double) { return x; });
    // The value is saved so it can be put back at the end, since pointing RILIEVO_HOME at a
    // missing directory affects every later test in the process.
    const char* vecchia = std::getenv("RILIEVO_HOME");
    const std::string salvata = vecchia ? vecchia : "";
    setenv("RILIEVO_HOME", "/nonexistent-rilievo-home", 1);
    // With no template found, each print call returns false instead of writing.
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
    // The volume is still computed. z = x on the 10 by 10 square rises above the plane at 5 by x −
    // 5 for x from 5 to 10, which gives 10 · 5²/2 = 125.
    EXPECT_NEAR(gest.GetVolumiCalcInfo().sterro, 125, 1e-9);
    setenv("RILIEVO_HOME", salvata.c_str(), 1);
}

}  // namespace
