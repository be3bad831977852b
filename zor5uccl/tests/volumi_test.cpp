// SPDX-License-Identifier: MIT
// Volumes against a plane: closed forms worked by hand, the crossing rule,
// the balance, the modes and the cut/fill lines.
#include "VolumiModelli.h"

#include <ConstLineAdder.h>
#include <GestCalcVolumi.h>
#include <hostui.h>
#include <zor2cden.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vtest::Griglia;

void Vicino(double atteso, double v, const char* cosa)
{
    EXPECT_NEAR(v, atteso, 1e-9 * std::max(1.0, std::fabs(atteso))) << cosa;
}

// Ground against the plane, cut and fill from the closed form of each case.
struct TCaso {
    const char* nome;
    std::function<double(double, double)> z;
    TOPO_PLANE piano;
    double x0, h;
    int n;
    bool diagAlterne;
    double sterro, riporto, areaPiana;
};

TEST(Volumi, ClosedFormsAgainstAPlane)
{
    const double A = 10, h = 1, R = 7;
    const double parab = (8 * std::pow(A, 4) / 3 + 4 * A * A * h * h / 3) / R;
    const TCaso casi[] = {
        // z = x on [0, 10]² against z = 5: ∫(x − 5)⁺ = 10 · 12.5.
        {"z=x, two triangles", [](double x, double) { return x; }, {0, 0, 5}, 0, 10, 1, false, 125, 125, 100},
        {"z=x, grid", [](double x, double) { return x; }, {0, 0, 5}, 0, 1, 10, true, 125, 125, 100},
        {"z=x, odd grid", [](double x, double) { return x; }, {0, 0, 5}, 0, 10.0 / 7, 7, true, 125, 125, 100},
        // Two crossing planes: the difference 0.3·(x − y) gives 0.3 · 10³/6 each way.
        {"crossing planes", [](double x, double y) { return 0.5 * x + 0.2 * y + 1; }, {0.2, 0.5, 1}, 0, 2.5, 4, true,
         50, 50, 100},
        // A paraboloid on a grid of spacing h over [−A, A]², wholly above and
        // wholly below z = 0: the piecewise-linear surface holds
        // (8A⁴/3 + 4A²h²/3)/R whatever the diagonals.
        {"paraboloid above", [&](double x, double y) { return (x * x + y * y) / R; }, {0, 0, 0}, -A, h, 20, true,
         parab, 0, 400},
        {"paraboloid below", [&](double x, double y) { return -(x * x + y * y) / R; }, {0, 0, 0}, -A, h, 20, false,
         0, parab, 400},
        // A model lying in the plane: no volume.
        {"in the plane", [](double x, double y) { return 0.1 * x - 0.2 * y + 3; }, {0.1, -0.2, 3}, 0, 1, 3, true, 0,
         0, 9},
    };
    for (const TCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        const CTri tri = Griglia(c.x0, c.x0, c.h, c.n, c.z,
                                 [&](int i, int j) { return c.diagAlterne ? (i * 7 + j * 3) % 2 == 0 : true; });
        CCalcVolumiEx calc(tri);
        ASSERT_EQ(calc.SetModePlane(c.piano), 0);
        ASSERT_EQ(calc.CalcoloVolumiAssoluti(), 0);
        const TVOLUMICALCINFO& v = calc.GetVolumiCalcInfo();
        Vicino(c.sterro, v.sterro, "cut");
        Vicino(c.riporto, v.riporto, "fill");
        Vicino(c.areaPiana, v.areaPiana, "plan area");
    }
}

TEST(Volumi, TheThreeFormsOfOnePlaneGiveTheSameTotals)
{
    const CTri tri = Griglia(0, 0, 2.5, 4, [](double x, double y) { return 0.5 * x + 0.2 * y + 1; });
    // z = 0.2x + 0.5y + 1: given, through three of its points, and from its
    // base point with 50 % towards north (azimuth 0) and 20 % towards east.
    CCalcVolumiEx dato(tri), tre(tri), pend(tri);
    ASSERT_EQ(dato.SetModePlane({0.2, 0.5, 1}), 0);
    TOpzCalcVol o;
    const double x[3] = {0, 10, 0}, y[3] = {0, 0, 10}, z[3] = {1, 3, 6};
    for (int i = 0; i < 3; ++i)
        o.x[i] = x[i], o.y[i] = y[i], o.z[i] = z[i];
    ASSERT_EQ(tre.SetMode3Pt(o), 0);
    TOpzCalcVol g;
    g.x[0] = 0, g.y[0] = 0, g.z[0] = 1, g.azimut = 0, g.pendenza1 = 50, g.pendenza2 = 20;
    ASSERT_EQ(pend.SetModePendenza(g), 0);
    for (CCalcVolumiEx* c : {&dato, &tre, &pend}) {
        ASSERT_EQ(c->CalcoloVolumiAssoluti(), 0);
        Vicino(50, c->GetVolumiCalcInfo().sterro, "cut");
        Vicino(50, c->GetVolumiCalcInfo().riporto, "fill");
        EXPECT_NEAR(c->GetPlane().a, 0.2, 1e-12);
        EXPECT_NEAR(c->GetPlane().b, 0.5, 1e-12);
        EXPECT_NEAR(c->GetPlane().c, 1, 1e-12);
    }
    // The gradient form at azimuth 100 gon: 50 % towards east, −20 % towards north... as the gradient rule gives it.
    g.azimut = 100, g.pendenza1 = 20, g.pendenza2 = -50;
    ASSERT_EQ(pend.SetModePendenza(g), 0);
    EXPECT_NEAR(pend.GetPlane().a, 0.2, 1e-12);
    EXPECT_NEAR(pend.GetPlane().b, 0.5, 1e-12);
}

TEST(Volumi, CollinearOrInvalidPointsLeaveNoModeSet)
{
    const CTri tri = Griglia(0, 0, 10, 1, [](double x, double) { return x; });
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    CGestCalcVolumi gest(nullptr, tri, nullptr, "");
    ASSERT_EQ(gest.SetModeHoriz(1), 0);
    TOpzCalcVol o;
    const double x[3] = {0, 1, 2}, y[3] = {0, 1, 2}, z[3] = {0, 5, 9};
    for (int i = 0; i < 3; ++i)
        o.x[i] = x[i], o.y[i] = y[i], o.z[i] = z[i];
    EXPECT_EQ(gest.SetMode3Pt(o), -1);
    EXPECT_TRUE(sink.Saw("retta"));
    // The next run is refused: the old plane is not reported as the new one.
    EXPECT_EQ(gest.CalcoloVolumiAssoluti(TOpzCalcVol()), VOL_ERR_NESSUN_MODO);
    EXPECT_EQ(gest.GetVolumiCalcInfo().modo, VOL_MODO_NESSUNO);
    o.y[2] = 1.7e200;   // an invalid height, a point far away
    EXPECT_EQ(gest.Calc().SetMode3Pt(o), -1);
    EXPECT_EQ(gest.Calc().SetModeHoriz(NAN), -1);
    EXPECT_EQ(gest.Calc().SetModePlane({0, INFINITY, 0}), -1);
    EXPECT_EQ(gest.Calc().CalcoloVolumiAssoluti(), -2);
    EXPECT_EQ(gest.Calc().SetCalcModeEx(1999), -1);
    EXPECT_EQ(gest.Calc().SetCalcModeEx(2001), 0);
    EXPECT_EQ(gest.GetVolumiCalcInfo().modo, VOL_MODO_MIN_MAX_STERRO);
}

TEST(Volumi, CrossingThroughAVertexAndWholePieces)
{
    // One triangle: a vertex on the plane z = 0, the others on either side.
    CTri tri;
    tri.AddVrt(0, 0, 0);
    tri.AddVrt(4, -2, 2);
    tri.AddVrt(4, 2, -2);
    tri.AddTri(0, 1, 2);
    CCalcVolumiEx calc(tri);
    calc.SetModeHoriz(0);
    calc.CalcoloVolumiAssoluti();
    // Split along x-axis: two triangles of area 4, mean heights ±2/3.
    Vicino(8.0 / 3, calc.GetVolumiCalcInfo().sterro, "cut");
    Vicino(8.0 / 3, calc.GetVolumiCalcInfo().riporto, "fill");
    Vicino(8, calc.GetVolumiCalcInfo().areaPiana, "area");
    // Surface area: the triangle's own, 0.5·|(4,−2,2) × (4,2,−2)|.
    Vicino(0.5 * std::sqrt(0.0 + 16 * 16 + 16 * 16), calc.GetVolumiCalcInfo().areaReale, "surface");
    // Wholly above: only cut.
    calc.SetModeHoriz(-5);
    calc.CalcoloVolumiAssoluti();
    Vicino(8 * 5, calc.GetVolumiCalcInfo().sterro, "cut above");
    EXPECT_EQ(calc.GetVolumiCalcInfo().riporto, 0);
}

TEST(Volumi, SliversKeepTheirArea)
{
    // A sliver at national-grid offsets: 100 m long, 1 mm wide.
    CTri tri;
    tri.AddVrt(1.5e6, 5.0e6, 10);
    tri.AddVrt(1.5e6 + 100, 5.0e6, 10);
    tri.AddVrt(1.5e6 + 50, 5.0e6 + 0.001, 10);
    tri.AddTri(0, 1, 2);
    CCalcVolumiEx calc(tri);
    calc.SetModeHoriz(9);
    calc.CalcoloVolumiAssoluti();
    // The width as the stored coordinates hold it.
    const double area = 50 * ((5.0e6 + 0.001) - 5.0e6);
    EXPECT_NEAR(calc.GetVolumiCalcInfo().areaPiana, area, 1e-15);
    EXPECT_NEAR(calc.GetVolumiCalcInfo().sterro, area, 1e-15);
}

TEST(Volumi, BalancedHeights)
{
    const CTri tri = Griglia(0, 0, 1, 10, [](double x, double) { return x; }, [](int i, int j) { return (i + j) % 2; });
    struct {
        double k, h;
    } casi[] = {
        {1, 5},
        // fill = 2·cut: 10h²/2 = 2 · 10(10 − h)²/2, so h = 10√2/(1 + √2).
        {2, 10 * std::sqrt(2.0) / (1 + std::sqrt(2.0))},
        {0.5, 10 / (1 + std::sqrt(2.0))},
        // k = 0: no fill at all, the plane at the lowest point.
        {0, 0},
    };
    for (auto c : casi) {
        SCOPED_TRACE(c.k);
        CCalcVolumiEx calc(tri);
        double h = 0;
        // No mode set: the horizontal plane at 0 is used.
        ASSERT_EQ(calc.CalcoloVolumiAssolutiSterroEqRiporto(c.k, h), 0);
        EXPECT_NEAR(h, c.h, 1e-8);
        const TVOLUMICALCINFO& v = calc.GetVolumiCalcInfo();
        EXPECT_EQ(v.modo, VOL_MODO_ORIZZ);
        EXPECT_EQ(v.quota, h);
        EXPECT_EQ(v.sterroEqRiporto, 1);
        EXPECT_NEAR(v.riporto, c.k * v.sterro, 1e-7);
    }
    CCalcVolumiEx calc(tri);
    double h = 0;
    EXPECT_EQ(calc.CalcoloVolumiAssolutiSterroEqRiporto(-1, h), -3);
    EXPECT_EQ(calc.CalcoloVolumiAssolutiSterroEqRiporto(NAN, h), -3);
    // A sloping plane: the shift keeps its slopes.
    calc.SetModePlane({0.5, 0, 100});
    ASSERT_EQ(calc.CalcoloVolumiAssolutiSterroEqRiporto(1, h), 0);
    EXPECT_NEAR(h, 2.5, 1e-8);   // z = x against z = x/2 + c balances at c = 2.5
    EXPECT_EQ(calc.GetPlane().a, 0.5);
}

TEST(Volumi, BestFitPlaneAtNationalOffsets)
{
    // Exactly a plane, at Gauss–Boaga offsets: the centred fit recovers it.
    const CTri tri = Griglia(1.5e6, 4.9e6, 7, 30, [](double x, double y) {
        return 0.031 * (x - 1.5e6) - 0.017 * (y - 4.9e6) + 250;
    });
    CCalcVolumiEx calc(tri);
    TOPO_PLANE p;
    ASSERT_TRUE(calc.CalcolaPianoMiglioreApprossimazione(p));
    EXPECT_NEAR(p.a, 0.031, 1e-12);
    EXPECT_NEAR(p.b, -0.017, 1e-12);
    EXPECT_NEAR(CalcoloQuotaSuRiferimento(p, 1.5e6 + 105, 4.9e6 + 105), 0.031 * 105 - 0.017 * 105 + 250, 1e-7);
}

TEST(Volumi, CutFillLinesRunAlongTheCrossingWithTicksOnTheFillSide)
{
    const CTri tri = Griglia(0, 0, 1, 10, [](double x, double) { return x; }, [](int i, int j) { return (i * j) % 3; });
    CLumaEng eng;
    eng.SetDimensText(0.4);
    CGestCalcVolumi gest(&eng, tri, nullptr, "");
    gest.SetModeHoriz(5.5);
    TOpzCalcVol o;
    o.disegnaLinee = true;
    ASSERT_EQ(gest.CalcoloVolumiAssoluti(o), 0);
    double lunghezza = 0;
    int segmenti = 0, tacche = 0;
    for (CLumaEntIterator it(eng); *it; ++it) {
        TPnt3 a, b;
        ASSERT_TRUE(eng.GetValLine(*it, a, b));
        const std::string layer = eng.GetLayerNameOfEnt(*it);
        if (layer == "STER-RIP-1") {
            ++segmenti;
            lunghezza += std::hypot(b.x - a.x, b.y - a.y);
            EXPECT_NEAR(a.x, 5.5, 1e-12);
            EXPECT_NEAR(b.x, 5.5, 1e-12);
        } else {
            ASSERT_EQ(layer, "STER-RIP-2");
            ++tacche;
            EXPECT_NEAR(b.x, 5.5 - 0.2, 1e-12);   // half the text height, towards the fill (x < 5.5)
            EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 0.2, 1e-12);
        }
    }
    EXPECT_NEAR(lunghezza, 10, 1e-9);
    EXPECT_EQ(segmenti, gest.NumSegmenti());
    EXPECT_EQ(tacche, gest.NumTacche());
    EXPECT_GE(segmenti, 10);
    EXPECT_EQ(tacche, segmenti);
    EXPECT_NE(eng.GetLineType("CONTINUOUS"), 0);
}

}  // namespace
