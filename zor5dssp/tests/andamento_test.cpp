// SPDX-License-Identifier: MIT
// The plan-layout row, the hectometre marks of style 2, the gradient row's grade codes and the
// comments, read back through the engine. Expected values worked by hand: a circular curve of
// radius R at a right angle has tangent T = R tan(45°) = R and arc R π/2; the straights end
// and start a tangent length from the vertex.
#include "SheetSupport.h"

#include <zor5dssp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

namespace {

// Texts of the row's layer right of the titles: (x, y, text), in order of x.
struct Testo {
    double x, y;
    std::string t;
    bool operator<(const Testo& o) const { return x < o.x; }
};
std::vector<Testo> Testi(const std::vector<Letto>& ee)
{
    std::vector<Testo> out;
    for (const Letto& e : ee)
        if (!e.testo.empty() && e.layer == "PRF_BASE_5" && e.a.x >= 0)
            out.push_back({e.a.x, e.a.y, e.testo});
    std::sort(out.begin(), out.end());
    return out;
}

// The principal lengths of a curve of radius R at a right angle with equal entry and exit
// clothoids of parameter A (none when 0), worked here from the clothoid's definition: its
// end point after L = A²/R is (∫cos(s²/2A²), ∫sin(s²/2A²)) over [0, L] (Simpson's rule), the
// tangent angle there τ = L/2R; the circle shifts inward by ΔR = Y − R(1 − cos τ) and its
// foot lies Xm = X − R sin τ along the straight, so the tangent length from the vertex is
// T = Xm + (R + ΔR) tan(45°), and the arc left between the clothoids R(π/2 − 2τ).
struct CurvaAMano {
    double tangente, clotoide, arco;
};
CurvaAMano CurvaAngoloRetto(double raggio, double a)
{
    if (a <= 0)
        return {raggio, 0, raggio * std::numbers::pi / 2};
    const double l = a * a / raggio;
    const int n = 4000;   // even
    double x = 0, y = 0;
    for (int i = 0; i <= n; ++i) {
        const double s = l * i / n, w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        x += w * std::cos(s * s / (2 * a * a));
        y += w * std::sin(s * s / (2 * a * a));
    }
    x *= l / n / 3;
    y *= l / n / 3;
    const double tau = l / (2 * raggio);
    const double dr = y - raggio * (1 - std::cos(tau)), xm = x - raggio * std::sin(tau);
    return {xm + (raggio + dr) * std::tan(std::numbers::pi / 4), l, raggio * (std::numbers::pi / 2 - 2 * tau)};
}

// A(0, 0) → V(400, 0) → C(400, 400): a left turn of 90°; at V a curve of radius 100 with
// entry and exit clothoids of parameter `a` (none when 0).
CSngPrfl StradaAngoloRetto(double a)
{
    CSngPrfl prf;
    prf.ForceStrada();
    const double xy[][2] = {{0, 0}, {400, 0}, {400, 400}};
    for (const auto& p : xy) {
        TVrtPrfl v;
        v.x = p[0];
        v.y = p[1];
        v.z = 100;
        prf.vrt.push_back(v);
    }
    TDefRaccO def;
    def.raggio = 100;
    if (a > 0) {
        def.tipoIn = def.tipoOut = TRANSIZ_CLOTOIDE;
        def.aIn = def.aOut = a;
    }
    CRaccOriz r;
    std::string perche;
    EXPECT_TRUE(r.CalcoloCompleto(def, {0, 0}, {400, 0}, {400, 400}, &perche)) << perche;
    prf.SetRaccOrizInVrt(1, r);
    // As the axis walk stores them: the curve vertex at the middle of its arc.
    const CurvaAMano c = CurvaAngoloRetto(100, a);
    EXPECT_NEAR(r.TangIn(), c.tangente, 1e-6);
    EXPECT_NEAR(r.TangOut(), c.tangente, 1e-6);
    EXPECT_NEAR(r.LungClotIn(), c.clotoide, 1e-9);
    EXPECT_NEAR(r.LungArco(), c.arco, 1e-9);
    const double dIni = 400 - c.tangente;
    prf.vrt[1].dist = dIni + c.clotoide + c.arco / 2;
    prf.vrt[2].dist = dIni + 2 * c.clotoide + c.arco + (400 - c.tangente);
    prf.limIni = 0;
    prf.limFin = prf.vrt[2].dist;
    prf.quotaRif = 90;
    return prf;
}

COpzSngPrfl SolaRiga(int16_t tipo, int16_t kind = FINC_TERRENO)
{
    COpzSngPrfl opz;
    opz.righe = {{kind, tipo, "Riga"}};
    opz.righe[0].SetAltezza(2);   // from 0 down to -10, texts on -5
    opz.DisponiRighe();
    return opz;
}

// The worked example: the curve from 400 − 100 = 300 to 300 + 50π = 457.08, the straights
// 300 and 300, the curve's data at the middle of the arc; the line steps up at IRC and down
// at FRC, from the axis start to its end.
TEST(RigaAndamentoPlan, ChangesAtTheCurvesPrincipalPoints)
{
    CSngPrfl prf = StradaAngoloRetto(0);
    const COpzSngPrfl opz = SolaRiga(12);
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const std::vector<Letto> ee = LeggiDisegno(eng);
    const double arco = 50 * std::numbers::pi, frc = 300 + arco, fine = frc + 300;
    const std::vector<Testo> t = Testi(ee);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].t, "Rettifilo L = 300.00");
    EXPECT_NEAR(t[0].x, 150, 1e-9);
    EXPECT_EQ(t[1].t, "Curva n. 1 R = 100.00 Sv = 157.08");
    EXPECT_NEAR(t[1].x, (300 + frc) / 2, 1e-9);
    EXPECT_EQ(t[2].t, "Rettifilo L = 300.00");
    EXPECT_NEAR(t[2].x, (frc + fine) / 2, 1e-9);
    // A left turn: the curve drops by the layout step below the row's middle (-5).
    const Letto* linea = nullptr;
    for (const Letto& e : ee)
        if (e.kind == 5 && e.layer == "PRF_BASE_5")
            linea = &e;
    ASSERT_NE(linea, nullptr);
    const double attesi[][2] = {{0, -5}, {300, -5}, {300, -7}, {frc, -7}, {frc, -5}, {fine, -5}};
    ASSERT_EQ(linea->vertici.size(), std::size(attesi));
    for (std::size_t i = 0; i < std::size(attesi); ++i) {
        EXPECT_NEAR(linea->vertici[i].x, attesi[i][0], 1e-9) << i;
        EXPECT_NEAR(linea->vertici[i].y, attesi[i][1], 1e-9) << i;
    }
}

// With symmetric clothoids the two straights are equal, each |AV| − T (T worked by hand
// above: 400 − 118.52 for A = 60, R = 100), and the line slopes over each clothoid of length
// A²/R: from ICL at the first straight's end to IRC, and from FRC down to FCL; the arc is
// R·(π/2) − A²/R long.
TEST(RigaAndamentoPlan, ClothoidsAreTheSlopesBetweenICLAndIRC)
{
    const double a = 60, l = a * a / 100;
    const double rettifilo = 400 - CurvaAngoloRetto(100, a).tangente;
    // The integral against the short series: Xm ≈ L/2 − L³/240R² = 17.981, ΔR ≈ L²/24R = 0.540,
    // T ≈ 118.52.
    EXPECT_NEAR(rettifilo, 400 - (17.981 + 100.540), 0.002);
    CSngPrfl prf = StradaAngoloRetto(a);
    const COpzSngPrfl opz = SolaRiga(12);
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const std::vector<Letto> ee = LeggiDisegno(eng);
    const Letto* linea = nullptr;
    for (const Letto& e : ee)
        if (e.kind == 5 && e.layer == "PRF_BASE_5")
            linea = &e;
    ASSERT_NE(linea, nullptr);
    ASSERT_EQ(linea->vertici.size(), 6u);
    const auto& v = linea->vertici;
    const double fine = 2 * rettifilo + 100 * std::numbers::pi / 2 + l;
    EXPECT_NEAR(v[0].x, 0, 1e-9);
    EXPECT_NEAR(v[1].x, rettifilo, 1e-6);                        // ICL
    EXPECT_NEAR(v[2].x, rettifilo + l, 1e-6);                    // IRC
    EXPECT_NEAR(v[3].x - v[2].x, 100 * std::numbers::pi / 2 - l, 1e-9);   // FRC
    EXPECT_NEAR(v[4].x - v[3].x, l, 1e-9);                       // FCL
    EXPECT_NEAR(v[5].x, fine, 1e-6);
    EXPECT_NEAR(fine - v[4].x, rettifilo, 1e-6);                 // equal straights
    EXPECT_NEAR(v[5].x, prf.limFin, 1e-9);
    EXPECT_DOUBLE_EQ(v[1].y, -5);
    EXPECT_DOUBLE_EQ(v[2].y, -7);
    EXPECT_DOUBLE_EQ(v[3].y, -7);
    EXPECT_DOUBLE_EQ(v[4].y, -5);
    char atteso[64];
    std::snprintf(atteso, sizeof atteso, "Rettifilo L = %.2f", rettifilo);
    int rettifili = 0;
    for (const Testo& t : Testi(ee))
        rettifili += t.t == atteso;
    EXPECT_EQ(rettifili, 2) << atteso;
}

// Style 2 of the hectometre and kilometre marks: a tick across the row at every mark and the
// mark's progressive distance "k+mmm" just before it.
TEST(RigaMarche, Style2WritesTheProgressiveAtEveryMark)
{
    EXPECT_EQ(TestoProgressiva(0), "0+000");
    EXPECT_EQ(TestoProgressiva(1234.4), "1+234");
    EXPECT_EQ(TestoProgressiva(999.6), "1+000");
    EXPECT_EQ(TestoProgressiva(2050), "2+050");
    CSngPrfl prf;
    prf.limIni = 0;
    prf.limFin = 350;
    for (double d : {0.0, 350.0}) {
        TVrtPrfl v;
        v.dist = d;
        v.z = 1;
        prf.vrt.push_back(v);
    }
    const COpzSngPrfl opz = SolaRiga(5);
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    const std::vector<Letto> ee = LeggiDisegno(eng);
    std::vector<std::pair<double, std::string>> testi;
    for (const Letto& e : ee)
        if (!e.testo.empty() && e.layer == "PRF_BASE_5" && e.a.x > -10) {
            testi.emplace_back(e.a.x, e.testo);
            EXPECT_DOUBLE_EQ(e.a.y, -5);
            EXPECT_EQ(e.giust, 8u);   // middle right, just before the mark
        }
    std::sort(testi.begin(), testi.end());
    EXPECT_EQ(testi, (std::vector<std::pair<double, std::string>>{
                         {-0.5, "0+000"}, {99.5, "0+100"}, {199.5, "0+200"}, {299.5, "0+300"}}));
    std::vector<double> tic;
    for (const Letto& e : ee)
        if (e.kind == 2 && e.layer == "PRF_BASE_4" && Vicino(e.a.x, e.b.x) && Vicino(std::fabs(e.a.y - e.b.y), 10))
            tic.push_back(e.a.x);
    std::sort(tic.begin(), tic.end());
    EXPECT_EQ(tic, (std::vector<double>{0, 100, 200, 300}));
}

// The gradient row reads grade vertices of codes '3' (51), '6' (54), ':' (58) and ';' (59):
// (0, 100) '3', (50, 105) '6', (100, 100) ';' and (150, 103) '3' give +10 %, -10 % and
// +6 %; a vertex of code 52 between is not a grade vertex.
TEST(RigaPendenze, GradeCodesSixAndSemicolon)
{
    CSngPrfl prf;
    prf.limIni = 0;
    prf.limFin = 150;
    CPrgt g;
    g.vrt = {{COD_LIVELLETTA, 0, 100},
             {52, 25, 90},
             {COD_LIVELLETTA_B, 50, 105},
             {COD_RACC_VERT_B, 100, 100},
             {COD_LIVELLETTA, 150, 103}};
    prf.prgt.push_back(g);
    const COpzSngPrfl opz = SolaRiga(8, FINC_PROGETTO);
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    std::vector<std::pair<double, std::string>> t;
    for (const Testo& x : Testi(LeggiDisegno(eng)))
        t.emplace_back(x.x, x.t);
    EXPECT_EQ(t, (std::vector<std::pair<double, std::string>>{{25, "10.00 %"}, {75, "-10.00 %"}, {125, "6.00 %"}}));
}

// A comment: a vertical text centred on its distance, starting the options' gap above the
// datum line and reading upward.
TEST(Commenti, CentredOnTheDistanceAboveTheDatum)
{
    CSngPrfl prf;
    prf.limIni = 0;
    prf.limFin = 100;
    prf.quotaRif = 90;
    for (double d : {0.0, 100.0}) {
        TVrtPrfl v;
        v.dist = d;
        v.z = 100;
        prf.vrt.push_back(v);
    }
    prf.commenti.push_back({71, 40, 90, "V."});
    prf.commenti.push_back({72, 60, 90, "altro"});
    COpzSngPrfl opz;
    opz.righe.clear();
    CLumaEng eng;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(f.DisAllEntDis());
    int n = 0;
    for (const Letto& e : LeggiDisegno(eng)) {
        if (e.utente != kPrflUtenteCommento)
            continue;
        ++n;
        EXPECT_EQ(e.testo, "V.");
        EXPECT_NEAR(e.rotazione, std::numbers::pi / 2, 1e-9);
        // Reading upward the glyphs lie left of the baseline: from x − t to x, so the
        // baseline at 40 + t/2 centres them on 40.
        const double t = opz.altTxtVert;
        EXPECT_EQ(e.giust, 0u);
        EXPECT_NEAR(e.a.x - t / 2, 40, 1e-9);
        EXPECT_NEAR(e.a.y, opz.distCommento, 1e-9);
    }
    EXPECT_EQ(n, 1);
}

}  // namespace
