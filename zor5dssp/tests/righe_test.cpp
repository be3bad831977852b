// SPDX-License-Identifier: MIT
// The gradient-variation and areas rows of the table, read back through the engine;
// expected values worked by hand (angles from the grades' arctangents, areas as
// triangles of the formation line).
#include "SheetSupport.h"

#include <zor5dssp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Texts of layer PRF_BASE_5 right of the titles, in order of x.
std::vector<std::pair<double, std::string>> TestiRiga(const std::vector<Letto>& ee)
{
    std::vector<std::pair<double, std::string>> t;
    for (const Letto& e : ee)
        if (!e.testo.empty() && e.layer == "PRF_BASE_5" && e.a.x >= 0)
            t.emplace_back(e.a.x, e.testo);
    std::sort(t.begin(), t.end());
    return t;
}

// Vertical pieces of lines at x on the rows' tick layer: (lower, upper) ends.
std::vector<std::pair<double, double>> TicA(const std::vector<Letto>& ee, double x)
{
    std::vector<std::pair<double, double>> t;
    for (const Letto& e : ee)
        if (e.kind == 2 && e.layer == "PRF_BASE_4" && Vicino(e.a.x, x, 1e-9) && Vicino(e.b.x, x, 1e-9))
            t.emplace_back(std::min(e.a.y, e.b.y), std::max(e.a.y, e.b.y));
    std::sort(t.begin(), t.end());
    return t;
}

// Grade line (0, 100) (50, 105) (100, 100): grades +10 % and -10 %, so the direction
// turns at 50 by atan(-0.1) - atan(0.1) = -0.19933730 rad = -12.69021 gon. At 4 decimals:
// "-12", a small raised "g", ".6902", centred on the vertex; with texts 2 high in a row
// 5 high the ticks are (5 - 2) / 2 - 0.5 = 1 long, from the row's two lines.
TEST(RigaVariazioni, CentesimalAngleBetweenTwoTicks)
{
    CSngPrfl prf;
    prf.limIni = 0;
    prf.limFin = 100;
    prf.quotaRif = 90;
    CPrgt g;
    g.vrt = {{COD_LIVELLETTA, 0, 100}, {COD_LIVELLETTA, 50, 105}, {COD_LIVELLETTA, 100, 100}};
    prf.prgt.push_back(g);
    COpzSngPrfl opz;
    opz.scalaH = 1;
    opz.righe = {{FINC_PROGETTO, 9, "Variazioni", 0, 4}};
    opz.righe[0].SetAltezza(1);   // one text line: 5 high, from 0 down to -5
    opz.DisponiRighe();
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const std::vector<Letto> ee = LeggiDisegno(eng);
    const auto testi = TestiRiga(ee);
    ASSERT_EQ(testi.size(), 3u);
    EXPECT_EQ(testi[0].second, "-12");
    EXPECT_EQ(testi[1].second, "g");
    EXPECT_EQ(testi[2].second, ".6902");
    const double t = opz.altTxtOriz;
    const double largh = (3 - 0.3333) * t + 0.9 * t + (5 - 0.3333) * t;
    EXPECT_NEAR(testi[0].first, 50 - largh / 2, 1e-9);
    EXPECT_NEAR(testi[2].first + (5 - 0.3333) * t, 50 + largh / 2, 1e-9);
    for (const Letto& e : ee)
        if (e.testo == "g") {
            EXPECT_DOUBLE_EQ(e.altezza, t / 2);
            EXPECT_NEAR(e.a.y, -2.5 - t / 2 + 0.65 * t, 1e-9);
        }
    EXPECT_EQ(TicA(ee, 50), (std::vector<std::pair<double, double>>{{-5, -4}, {-1, 0}}));
    // No variation at the first or the last vertex.
    EXPECT_TRUE(TicA(ee, 0).empty());
}

// A formation line (offset, project - ground): (-4, 0) (-2, -2) (0, 0) (2, 2) (4, 0): a cut
// triangle of 4 m2 left of the axis and a fill one of 4 m2 right of it.
std::unique_ptr<CSngPrfl> Sezione(const std::string& nome, double dist)
{
    auto s = std::make_unique<CSngPrfl>();
    s->tipo = PRF_SEZIONE;
    s->nome = nome;
    s->distProgr = dist;
    s->limIni = -4;
    s->limFin = 4;
    s->quotaRif = 95;
    CPrgt g;
    for (const auto& [x, d] : {std::pair{-4.0, 0.0}, std::pair{-2.0, -2.0}, std::pair{0.0, 0.0}, std::pair{2.0, 2.0},
                               std::pair{4.0, 0.0}}) {
        TVrtPrgt v;
        v.codice = COD_LIVELLETTA;
        v.dist = x;
        v.quota = 100 + d;
        v.diff = d;
        g.vrt.push_back(v);
    }
    s->prgt.push_back(g);
    return s;
}

TEST(RigaAree, SectionBlocksBetweenTicks)
{
    auto s = Sezione("S1", 0);
    COpzSngPrfl opz;
    opz.scalaH = 0.1;   // 1:100 along: offset o at (o + 4) x 10
    opz.righe = {{FINC_PROGETTO, 10, "Aree"}};
    opz.DisponiRighe();
    CLumaEng eng;
    CDisSezPrfl f(*s, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const std::vector<Letto> ee = LeggiDisegno(eng);
    EXPECT_EQ(TestiRiga(ee), (std::vector<std::pair<double, std::string>>{{20, "-4.00"}, {60, "4.00"}}));
    for (double x : {0.0, 40.0, 80.0})
        EXPECT_FALSE(TicA(ee, x).empty()) << x;
    // A row of another project has no areas: they belong to the formation.
    opz.righe = {{FINC_PROGETTO, 10, "Aree", 1}};
    s->prgt.push_back(s->prgt[0]);
    opz.DisponiRighe();
    CLumaEng eng2;
    CDisSezPrfl f2(*s, opz, eng2);
    ASSERT_TRUE(f2.DisAllEntDis());
    EXPECT_TRUE(TestiRiga(LeggiDisegno(eng2)).empty());
}

TEST(RigaAree, RoadCutAndFillAtEverySection)
{
    CSngPrfl strada;
    strada.ForceStrada();
    strada.limIni = 0;
    strada.limFin = 100;
    strada.quotaRif = 90;
    CPrgt g;
    g.vrt = {{COD_LIVELLETTA, 0, 100}, {COD_LIVELLETTA, 100, 100}};
    strada.prgt.push_back(g);
    strada.AddSezione(Sezione("S1", 20));
    strada.AddSezione(Sezione("S2", 60));
    auto vuota = std::make_unique<CSngPrfl>();   // no formation: no areas
    vuota->tipo = PRF_SEZIONE;
    vuota->distProgr = 80;
    strada.AddSezione(std::move(vuota));
    COpzSngPrfl opz;
    opz.scalaH = 1;
    opz.righe = {{FINC_PROGETTO, 10, "Aree"}};
    opz.righe[0].SetAltezza(12);
    opz.DisponiRighe();
    CLumaEng eng;
    CDisSezPrfl f(strada, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    EXPECT_EQ(TestiRiga(LeggiDisegno(eng)),
              (std::vector<std::pair<double, std::string>>{{20, "S 4.00 R 4.00"}, {60, "S 4.00 R 4.00"}}));
}

}  // namespace
