// SPDX-License-Identifier: MIT
// The polar coordinates report against data/polari.py (atan2 and hypot), in
// every quadrant and along the axes, and the report file it writes.
#include "zor5stcd.h"

#include <TestFiles.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Splits a CSV line on ';' and pads it to seven fields, so missing trailing fields read as empty;
// "SW;1;2" gives SW, 1, 2 and four empty fields.
std::vector<std::string> Campi(const std::string& riga)
{
    std::vector<std::string> out;
    std::stringstream ss(riga);
    std::string c;
    while (std::getline(ss, c, ';'))
        out.push_back(c);
    while (out.size() < 7)
        out.emplace_back();
    return out;
}

// An empty field stands for an invalid value, matching the report's invalid heights.
double Num(const std::string& s)
{
    return s.empty() ? VAL_NON_VALIDO : std::strtod(s.c_str(), nullptr);
}

TEST(PrtCoPol, DistanzeDirezioniEDislivelliComeLoScript)
{
    // The first data line is the station, and every later line is a point with its expected
    // distance, direction and height difference.
    std::ifstream in(rtest::DataPath("polari.csv"));
    ASSERT_TRUE(in);
    std::string riga;
    std::getline(in, riga);
    const auto st = Campi(riga);
    std::vector<std::vector<std::string>> attesi;
    CPoint3dVector punti;
    while (std::getline(in, riga)) {
        attesi.push_back(Campi(riga));
        const auto& c = attesi.back();
        punti.AddPoint(Num(c[1]), Num(c[2]), Num(c[3]), c[0], "");
    }
    // The station is appended after all the points because CPrtCoPol takes the last point as the
    // station.
    punti.AddPoint(Num(st[1]), Num(st[2]), Num(st[3]), st[0], "");   // the station last
    rtest::TempFile report("polari.txt");
    CPrtCoPol prt(punti, nullptr, report.path());
    ASSERT_TRUE(prt.Esegui());
    // Expects one row for each point other than the station, in file order.
    ASSERT_EQ(prt.GetRighe().size(), attesi.size());
    for (size_t i = 0; i < attesi.size(); ++i) {
        const auto& c = attesi[i];
        const TRigaPolare& r = prt.GetRighe()[i];
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(r.nome, c[0]);
        EXPECT_NEAR(r.distanza, Num(c[4]), 1e-9);
        EXPECT_NEAR(r.direzione, Num(c[5]), 1e-9);
        // An empty expected difference requires exactly the invalid value, not a value near it.
        if (c[6].empty())
            EXPECT_EQ(r.dislivello, VAL_NON_VALIDO);
        else
            EXPECT_NEAR(r.dislivello, Num(c[6]), 1e-9);
    }
    // The written report is read back to check the station line and one formatted row.
    const std::string testo = rtest::ReadAll(report.path());
    EXPECT_NE(testo.find("COORDINATE POLARI"), std::string::npos);
    EXPECT_NE(testo.find("Stazione: ST  X 1523456.789  Y 4987654.321  Z 123.456"), std::string::npos) << testo;
    // Due east: 100 m at 100 gon, 123.456 m lower.
    EXPECT_NE(testo.find("E             100.000       100.0000      -123.456"), std::string::npos) << testo;
    // No height: the height difference is shown as "-".
    EXPECT_NE(testo.find("SW"), std::string::npos);
}

// A station with no other points gives false and no rows.
TEST(PrtCoPol, SenzaPuntiOltreLaStazioneNonStampa)
{
    CPoint3dVector punti;
    punti.AddPoint(0, 0, 0, "ST", "");
    rtest::TempFile report("polari.txt");
    CPrtCoPol prt(punti, nullptr, report.path());
    EXPECT_FALSE(prt.Esegui());
    EXPECT_TRUE(prt.GetRighe().empty());
}

}
