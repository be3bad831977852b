// SPDX-License-Identifier: MIT
// The sheet of a profile with known data, read back through the engine. Expected values
// are worked by hand from the placement rule: with the default scales (1:1000 along, 1:100
// across) a point at distance d and height z lies at (d, (z - 90) x 10), the datum 90.
#include "SheetSupport.h"

#include <zor5dssp.h>

#include <lum/core/Block.h>
#include <lum/core/BlockTable.h>
#include <lum/core/Drawing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Ground (0, 100) (20, 102) (50, 101) (80, 104) (100, 103), a jump of -5 from 60 on; project
// (0, 100) (50, 105) (100, 100) with a parabolic vertical curve of radius 200 at 50:
// grades +10 % and -10 %, length 200 x 0.2 = 40, tangent points at 30 and 70.
class FoglioNoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        prf.nome = "P1";
        prf.limIni = 0;
        prf.limFin = 100;
        prf.quotaRif = 90;
        const double terreno[][2] = {{0, 100}, {20, 102}, {50, 101}, {80, 104}, {100, 103}};
        int n = 0;
        for (const auto& t : terreno) {
            TVrtPrfl v;
            v.dist = t[0];
            v.x = t[0];
            v.z = t[1];
            v.nome = "V" + std::to_string(++n);
            prf.vrt.push_back(v);
        }
        prf.salti.push_back({60, -5});
        CPrgt g;
        g.nome = "progetto";
        g.vrt = {{COD_LIVELLETTA, 0, 100}, {COD_LIVELLETTA, 50, 105}, {COD_LIVELLETTA, 100, 100}};
        prf.prgt.push_back(g);
        TDefRaccV def;
        def.valore = 200;
        std::string perche;
        ASSERT_TRUE(SetRaccVertInProg(prf.prgt[0], 1, def, &perche)) << perche;
        opz = COpzSngPrfl::Predefinite(false);
    }

    // The texts of the row whose texts are centred on y, in order of x.
    std::vector<std::string> Riga(const std::vector<Letto>& ee, double y) const
    {
        std::vector<std::pair<double, std::string>> t;
        for (const Letto& e : ee)
            if (!e.testo.empty() && e.layer == "PRF_BASE_5" && Vicino(e.a.y, y) && e.a.x >= 0)
                t.emplace_back(e.a.x, e.testo);
        std::sort(t.begin(), t.end());
        std::vector<std::string> out;
        for (auto& [x, s] : t)
            out.push_back(s);
        return out;
    }
    std::vector<double> XRiga(const std::vector<Letto>& ee, double y) const
    {
        std::vector<double> out;
        for (const Letto& e : ee)
            if (!e.testo.empty() && e.layer == "PRF_BASE_5" && Vicino(e.a.y, y) && e.a.x >= 0)
                out.push_back(e.a.x);
        std::sort(out.begin(), out.end());
        return out;
    }

    CSngPrfl prf;
    COpzSngPrfl opz;
    CLumaEng eng;
};

TEST_F(FoglioNoto, GroundLineJoinsTheVerticesAndBreaksAtTheJump)
{
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    std::vector<std::pair<TPnt3, TPnt3>> terra;
    for (const Letto& e : LeggiDisegno(eng))
        if (e.layer == "PRF_BASE_3" && e.kind == 2 && !(Vicino(e.a.x, e.b.x)))
            terra.emplace_back(e.a, e.b);
    // 0-20, 20-50, 50-60 at the old offset, 60-80 and 80-100 at the new one (z - 5).
    const double attese[][4] = {{0, 100, 20, 120},   {20, 120, 50, 110},  {50, 110, 60, 120},
                                {60, 70, 80, 90},    {80, 90, 100, 80}};
    ASSERT_EQ(terra.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(terra[i].first.x, attese[i][0], 1e-9) << i;
        EXPECT_NEAR(terra[i].first.y, attese[i][1], 1e-9) << i;
        EXPECT_NEAR(terra[i].second.x, attese[i][2], 1e-9) << i;
        EXPECT_NEAR(terra[i].second.y, attese[i][3], 1e-9) << i;
    }
    // No ground line crosses the jump.
    for (const auto& [a, b] : terra)
        EXPECT_FALSE(std::min(a.x, b.x) < 60 && std::max(a.x, b.x) > 60);
}

TEST_F(FoglioNoto, ProjectLiesOnTheGradeLineAndSpansTheCurve)
{
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const Letto* poly = nullptr;
    int tratteggiate = 0;
    const std::vector<Letto> ee = LeggiDisegno(eng);
    for (const Letto& e : ee)
        if (e.layer == "PRF_PROGETTO_0" && e.kind == 5) {
            EXPECT_EQ(e.utente, kPrflUtenteProgetto);
            if (e.vertici.size() > 3)
                poly = &e;
            else
                ++tratteggiate;
        }
    EXPECT_EQ(tratteggiate, 1);   // the dashed tangents
    ASSERT_NE(poly, nullptr);
    auto grade = [](double d) {
        if (d <= 30)
            return 100 + 0.1 * d;
        if (d >= 70)
            return 105 - 0.1 * (d - 50);
        const double u = d - 30;
        return 103 + 0.1 * u - 0.2 * u * u / 80;   // the parabola from (30, 103)
    };
    bool ini = false, fin = false;
    int dentro = 0;
    for (const TPnt3& p : poly->vertici) {
        // From the jump at 60 on everything is drawn 5 lower.
        const double d = p.x, q = p.y / 10 + 90 + (d >= 60 ? 5 : 0);
        EXPECT_NEAR(q, grade(d), 1e-6) << "d = " << d;
        ini |= Vicino(d, 30, 1e-9);
        fin |= Vicino(d, 70, 1e-9);
        dentro += d > 30 && d < 70;
    }
    EXPECT_TRUE(ini && fin);
    EXPECT_GE(dentro, 40);   // spread over the whole curve, not its first centimetres
    EXPECT_NEAR(poly->vertici.front().x, 0, 1e-9);
    EXPECT_NEAR(poly->vertici.back().x, 100, 1e-9);
}

TEST_F(FoglioNoto, RowTextsAreTheDataAtTheVertices)
{
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const std::vector<Letto> ee = LeggiDisegno(eng);
    // Rows from the datum down, 5 mm a text line: heights (4 lines) centred at -10, project
    // heights -30, differences -50, gradients (2 lines) -65, partial distances -75,
    // progressive distances -90.
    using V = std::vector<std::string>;
    EXPECT_EQ(Riga(ee, -10), (V{"100.00", "102.00", "101.00", "104.00", "103.00"}));
    EXPECT_EQ(XRiga(ee, -10), (std::vector<double>{0, 20, 50, 80, 100}));
    EXPECT_EQ(Riga(ee, -30), (V{"100.00", "105.00", "100.00"}));
    EXPECT_EQ(Riga(ee, -50), (V{"0.00", "4.00", "-3.00"}));
    EXPECT_EQ(Riga(ee, -65), (V{"10.00 %", "-10.00 %"}));
    EXPECT_EQ(XRiga(ee, -65), (std::vector<double>{25, 75}));
    EXPECT_EQ(Riga(ee, -75), (V{"20.00", "30.00", "30.00", "20.00"}));
    EXPECT_EQ(XRiga(ee, -75), (std::vector<double>{10, 35, 65, 90}));
    EXPECT_EQ(Riga(ee, -90), (V{"0.00", "20.00", "50.00", "80.00", "100.00"}));
    // Vertical numbers are turned a quarter, horizontal ones are not.
    for (const Letto& e : ee) {
        if (e.testo == "102.00") {
            EXPECT_NEAR(e.rotazione, 1.5707963268, 1e-12);
        } else if (e.testo == "10.00 %") {
            EXPECT_EQ(e.rotazione, 0);
        }
    }
    // Scale texts and titles.
    std::set<std::string> tutti;
    for (const Letto& e : ee)
        tutti.insert(e.testo);
    EXPECT_TRUE(tutti.count("Scala orizzontale 1:1000"));
    EXPECT_TRUE(tutti.count("Scala verticale 1:100"));
    EXPECT_TRUE(tutti.count("Pendenze"));
}

TEST_F(FoglioNoto, ErasingKeepsOtherUserTypesAndRedrawingGivesTheSame)
{
    // Entities of others: user types just outside the sheet's range stay, one inside goes.
    std::map<int, int> altri;
    for (int t : {0, 255, 2305, 300}) {
        const int e = eng.CreatePoint(0, 0, 7, {1, 2, 3});
        eng.SetUserInfoToEnt(e, t, 0);
        eng.AddEntToList(e);
        altri[t] = e;
    }
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    auto firma = [&] {
        std::multiset<std::string> s;
        for (const Letto& e : LeggiDisegno(eng))
            if (e.utente >= kPrflUtenteMin && e.utente <= kPrflUtenteMax && e.kind != 1)
                s.insert(std::to_string(e.kind) + e.layer + e.testo + std::to_string(e.utente) + " " +
                         std::to_string(std::lround(e.a.x * 1000)) + " " + std::to_string(std::lround(e.a.y * 1000)));
        return s;
    };
    const auto prima = firma();
    ASSERT_GT(prima.size(), 50u);
    ASSERT_TRUE(f.RicreaAllEntDis());
    EXPECT_EQ(firma(), prima);
    f.DelAllEntDis();
    std::set<int> restano;
    for (const Letto& e : LeggiDisegno(eng))
        restano.insert(e.handle);
    EXPECT_EQ(restano, (std::set<int>{altri[0], altri[255], altri[2305]}));
}

TEST_F(FoglioNoto, ScalesNotAboveZeroDrawNothing)
{
    for (const auto& [h, v] : {std::pair{0.0, 0.1}, std::pair{1.0, -0.1}, std::pair{1.0, 0.0}}) {
        opz.scalaH = h;
        opz.scalaV = v;
        CDisSezPrfl f(prf, opz, eng);
        EXPECT_FALSE(f.EstValido());
        EXPECT_FALSE(f.DisAllEntDis());
        EXPECT_TRUE(LeggiDisegno(eng).empty());
    }
}

TEST_F(FoglioNoto, DrawnIntoABlockEntitiesAreUnmarked)
{
    ASSERT_TRUE(eng.AddBlock("FOGLIO"));
    CDisSezPrfl f(prf, opz, eng, "FOGLIO");
    ASSERT_TRUE(f.DisAllEntDis(true));
    EXPECT_TRUE(LeggiDisegno(eng).empty());   // nothing in model space
    EXPECT_FALSE(eng.IsLayerPrivate(f.LayerBase(0)));
    const lum::core::CBlock* b = eng.GetData()->GetMainDrawing()->GetBlockTable()->Find(fnd::String("FOGLIO"));
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->GetNoEnts(), 50u);
    lum::core::CEntIterator it = b->GetCollection().GetIterator();
    while (const lum::core::CEnt* e = it.GetNext())
        EXPECT_EQ(e->GetUserType(), 0);
}

// Labels of vertices 0.5 apart, each wider than that: only the first unless overlap is allowed;
// distances whose rounded values are equal get no partial distance.
TEST(FoglioRegole, OverlapFitAndEqualRoundedDistances)
{
    for (const bool sovr : {false, true}) {
        CSngPrfl prf;
        prf.limIni = 0;
        prf.limFin = 30;
        prf.quotaRif = 0;
        for (const auto& [d, nome] : {std::pair{10.0, "AAAA"}, std::pair{10.5, "BBBB"}, std::pair{20.0, "CCCC"},
                                      std::pair{20.004, "DDDD"}}) {
            TVrtPrfl v;
            v.dist = d;
            v.z = 1;
            v.nome = nome;
            prf.vrt.push_back(v);
        }
        COpzSngPrfl opz;
        opz.sovrapposte = sovr;
        opz.righe = {{FINC_TERRENO, 8, "Nomi"}, {FINC_TERRENO, 2, "Parziali"}};
        opz.DisponiRighe();
        CLumaEng eng;
        CDisSezPrfl f(prf, opz, eng);
        ASSERT_TRUE(f.DisAllEntDis());
        std::vector<std::string> nomi, parziali;
        for (const Letto& e : LeggiDisegno(eng)) {
            if (e.a.x < 0)
                continue;   // the titles
            if (Vicino(e.a.y, -5))
                nomi.push_back(e.testo);
            if (Vicino(e.a.y, -15) && !e.testo.empty())
                parziali.push_back(e.testo);
        }
        std::sort(nomi.begin(), nomi.end());
        std::sort(parziali.begin(), parziali.end());
        if (sovr) {
            EXPECT_EQ(nomi, (std::vector<std::string>{"AAAA", "BBBB", "CCCC", "DDDD"}));
            // 0.50 does not fit in 0.5 mm but overlap is allowed; 20.00 - 20.00 is no distance.
            EXPECT_EQ(parziali, (std::vector<std::string>{"0.50", "9.50"}));
        } else {
            EXPECT_EQ(nomi, (std::vector<std::string>{"AAAA", "CCCC"}));
            EXPECT_EQ(parziali, (std::vector<std::string>{"9.50"}));
        }
    }
}

}  // namespace

namespace {

// A road turning right by 100.5 gon at its second vertex: the plan-angle row writes 100, a
// small g and .5000, then 90, a small o and 27'00''.
TEST(FoglioRegole, PlanAngleRowAtTheTurningVertex)
{
    CSngPrfl prf;
    prf.ForceStrada();
    prf.limIni = 0;
    prf.limFin = 200;
    // East from (0, 0) to (100, 0), then on at azimuth 200.5 gon (from north, clockwise).
    const double az = 200.5 * std::acos(-1.0) / 200.0;
    const TPnt3 punti[] = {{0, 0, 0}, {100, 0, 0}, {100 + 100 * std::sin(az), 100 * std::cos(az), 0}};
    for (int i = 0; i < 3; ++i) {
        TVrtPrfl v;
        v.tipo = VRT_ASSE;
        v.x = punti[i].x;
        v.y = punti[i].y;
        v.z = 10;
        v.dist = 100.0 * i;
        prf.vrt.push_back(v);
    }
    COpzSngPrfl opz;
    opz.righe = {{FINC_TERRENO, 11, "Angoli", 0, 4}};
    opz.DisponiRighe();
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    std::vector<std::string> testi;
    double altezzaG = 0;
    for (const Letto& e : LeggiDisegno(eng))
        if (!e.testo.empty() && e.a.x > 100 && e.a.x < 120) {
            testi.push_back(e.testo);
            if (e.testo == "g")
                altezzaG = e.altezza;
        }
    std::sort(testi.begin(), testi.end());
    EXPECT_EQ(testi, (std::vector<std::string>{".5000", "100", "27'00''", "90", "g", "o"}));
    EXPECT_DOUBLE_EQ(altezzaG, opz.altTxtOriz / 2);
}

}  // namespace

namespace {

// Height symbols: the datum at the first distance (90.00) and at the jump of -5 at 60 the
// datum less the running offset, 95.00; each over a vertical line down to the datum line.
TEST_F(FoglioNoto, HeightSymbolsAtTheStartAndAtTheJump)
{
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    std::vector<std::pair<double, std::string>> simboli;
    std::vector<double> aste;
    for (const Letto& e : LeggiDisegno(eng)) {
        if (e.layer != "PRF_BASE_3")
            continue;
        if (e.kind == 6)
            simboli.emplace_back(e.a.x, e.testo);
        else if (e.kind == 2 && Vicino(e.a.x, e.b.x) && Vicino(e.b.y, 0))
            aste.push_back(e.a.x);
    }
    std::sort(simboli.begin(), simboli.end());
    ASSERT_EQ(simboli.size(), 2u);
    EXPECT_EQ(simboli[0], (std::pair<double, std::string>{0, "90.00"}));
    EXPECT_EQ(simboli[1], (std::pair<double, std::string>{60, "95.00"}));
    std::sort(aste.begin(), aste.end());
    EXPECT_EQ(aste, (std::vector<double>{0, 60}));
}

// A cross section's template axis: a vertical line at offset 0 from the project (or ground)
// height up to the top of the sheet.
TEST(FoglioRegole, SectionAxisUpToTheTop)
{
    CSngPrfl sez;
    sez.tipo = PRF_SEZIONE;
    sez.limIni = -10;
    sez.limFin = 10;
    sez.quotaRif = 95;
    for (double o : {-10.0, 0.0, 10.0}) {
        TVrtPrfl v;
        v.dist = o;
        v.z = 100 + 0.1 * o;
        sez.vrt.push_back(v);
    }
    const COpzSngPrfl opz = COpzSngPrfl::Predefinite(false);
    CLumaEng eng;
    CDisSezPrfl f(sez, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    int assi = 0;
    for (const Letto& e : LeggiDisegno(eng))
        if (e.kind == 2 && e.layer == "PRF_BASE_0" && Vicino(e.a.x, 10) && Vicino(e.b.x, 10) && Vicino(e.a.y, 50) &&
            Vicino(e.b.y, f.Cima()))
            ++assi;
    EXPECT_EQ(assi, 1);   // offset 0 is 10 mm from the first offset -10; (100 - 95) x 10 = 50
}

}  // namespace
