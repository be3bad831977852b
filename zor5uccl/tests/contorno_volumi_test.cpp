// SPDX-License-Identifier: MIT
// Boundary clipping: areas and volumes worked by hand for concave polygons,
// boundaries along model edges and through triangles.
#include "VolumiModelli.h"

#include <GestCalcVolumi.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vtest::Griglia;

std::vector<TCoVrt> Poligono(std::initializer_list<std::pair<double, double>> p)
{
    std::vector<TCoVrt> v;
    for (auto [x, y] : p)
        v.push_back({x, y, 0});
    return v;
}

// An L of area 39 whose ∫x dA is 157.5 (rectangles 8×3 at x̄ = 5 and 3×5 at x̄ = 2.5).
const auto kElle = Poligono({{1, 1}, {9, 1}, {9, 4}, {4, 4}, {4, 9}, {1, 9}});
// The same L, with its vertices between the grid's nodes and an edge along
// a diagonal: area 8·3.5 + 3.5·4.5 = 43.75, ∫x dA = 28·5 + 15.75·2.75.
const auto kElleStorta = Poligono({{1, 0.5}, {9, 0.5}, {9, 4}, {4.5, 4}, {4.5, 8.5}, {1, 8.5}});

TEST(ContornoVolumi, ConcaveBoundariesAgainstHandComputedIntegrals)
{
    struct {
        const char* nome;
        int n;   // cells per side of [0, 10]²
        const std::vector<TCoVrt>& pol;
        double area, integraleX;
    } casi[] = {
        {"two triangles, vertices inside them", 1, kElle, 39, 157.5},
        {"grid, boundary along model edges", 10, kElle, 39, 157.5},
        {"grid, boundary across triangles", 10, kElleStorta, 43.75, 28 * 5 + 15.75 * 2.75},
        {"coarse grid, boundary across triangles", 3, kElleStorta, 43.75, 28 * 5 + 15.75 * 2.75},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const CTri tri =
            Griglia(0, 0, 10.0 / c.n, c.n, [](double x, double) { return x + 1; }, [](int i, int j) { return (i + j) % 2; });
        CCalcVolumiEx calc(tri);
        ASSERT_TRUE(calc.SetBoundary(c.pol));
        calc.SetModeHoriz(0);
        ASSERT_EQ(calc.CalcoloVolumiAssoluti(), 0);
        const TVOLUMICALCINFO& v = calc.GetVolumiCalcInfo();
        EXPECT_NEAR(v.areaPiana, c.area, 1e-9);
        EXPECT_NEAR(v.sterro, c.integraleX + c.area, 1e-9);
        EXPECT_EQ(v.riporto, 0);
        // Crossing the plane inside the boundary: z = x + 1 against z = 4.
        calc.SetModeHoriz(4);
        calc.CalcoloVolumiAssoluti();
        EXPECT_NEAR(calc.GetVolumiCalcInfo().sterro - calc.GetVolumiCalcInfo().riporto,
                    c.integraleX + c.area - 4 * c.area, 1e-9);
    }
}

TEST(ContornoVolumi, ABoundaryAroundTheWholeModelEqualsNone)
{
    const CTri tri = Griglia(1.5e6, 4.9e6, 3, 12, [](double x, double y) {
        return std::sin((x - 1.5e6) / 5) * 3 + std::cos((y - 4.9e6) / 7) * 2 + 100;
    }, [](int i, int j) { return (i * 5 + j) % 3; });
    CCalcVolumiEx libero(tri), chiuso(tri), giusto(tri);
    ASSERT_TRUE(chiuso.SetBoundary(Poligono({{1.5e6 - 5, 4.9e6 - 5}, {1.5e6 + 50, 4.9e6 - 5}, {1.5e6 + 50, 4.9e6 + 50},
                                             {1.5e6 - 5, 4.9e6 + 50}})));
    // Exactly along the model's outline, closed by repeating the first point.
    ASSERT_TRUE(giusto.SetBoundary(Poligono({{1.5e6, 4.9e6}, {1.5e6 + 36, 4.9e6}, {1.5e6 + 36, 4.9e6 + 36},
                                             {1.5e6, 4.9e6 + 36}, {1.5e6, 4.9e6}})));
    for (CCalcVolumiEx* c : {&libero, &chiuso, &giusto}) {
        c->SetModeHoriz(100.5);
        c->CalcoloVolumiAssoluti();
    }
    for (CCalcVolumiEx* c : {&chiuso, &giusto}) {
        EXPECT_NEAR(c->GetVolumiCalcInfo().areaPiana, libero.GetVolumiCalcInfo().areaPiana, 1e-7);
        EXPECT_NEAR(c->GetVolumiCalcInfo().areaReale, libero.GetVolumiCalcInfo().areaReale, 1e-7);
        EXPECT_NEAR(c->GetVolumiCalcInfo().sterro, libero.GetVolumiCalcInfo().sterro, 1e-7);
        EXPECT_NEAR(c->GetVolumiCalcInfo().riporto, libero.GetVolumiCalcInfo().riporto, 1e-7);
    }
    EXPECT_NEAR(libero.GetVolumiCalcInfo().areaPiana, 36 * 36, 1e-6);
    EXPECT_EQ(chiuso.GetTriangles().NumTri(), static_cast<size_t>(tri.NumTri()));
}

TEST(ContornoVolumi, StoredRotatedWithTwoRepeatedPointsAndPointTests)
{
    const CTri tri = Griglia(0, 0, 1, 4, [](double, double) { return 0; });
    CGestCalcVolumi gest(nullptr, tri, nullptr, "");
    EXPECT_TRUE(gest.IsPtInBoundary(1e6, -1e6));
    ASSERT_TRUE(gest.SetBoundary(kElle));
    // The lowest vertex is (1, 1), the one before it (1, 9) starts the store.
    const CContornoVol& c = gest.Calc().GetBoundary();
    ASSERT_EQ(c.NumPunti(), 6u);
    ASSERT_EQ(c.X().size(), 8u);
    EXPECT_EQ(c.X()[0], 1);
    EXPECT_EQ(c.Y()[0], 9);
    EXPECT_EQ(c.X()[1], 1);
    EXPECT_EQ(c.Y()[1], 1);
    EXPECT_EQ(c.X()[6], c.X()[0]);
    EXPECT_EQ(c.Y()[7], c.Y()[1]);
    EXPECT_NEAR(c.Area(), 39, 1e-12);
    EXPECT_TRUE(gest.IsPtInBoundary(2, 8));
    EXPECT_TRUE(gest.IsPtInBoundary(4, 6));   // on a side
    EXPECT_FALSE(gest.IsPtInBoundary(6, 6));  // in the notch
    gest.ResetBoundary();
    EXPECT_TRUE(gest.IsPtInBoundary(6, 6));
    EXPECT_FALSE(gest.SetBoundary(Poligono({{0, 0}, {1, 1}})));
    EXPECT_FALSE(gest.SetBoundary(Poligono({{0, 0}, {1, 1}, {0, NAN}})));
}

TEST(ContornoVolumi, OnlyATriangularBoundaryKeepsAMatchingTriangleWhole)
{
    // The concave boundary below is stored starting (4, 0), (0, 0), (4, 4):
    // three consecutive points that are, in order, the vertices of the model
    // triangle, which it does not enclose: the triangle must be clipped, not
    // kept whole.
    CTri tri;
    tri.AddVrt(0, 0, 1);
    tri.AddVrt(4, 0, 1);
    tri.AddVrt(4, 4, 1);
    tri.AddTri(0, 1, 2);
    const auto tacca = Poligono({{4, 0}, {0, 0}, {4, 4}, {2, 1.5}});
    CCalcVolumiEx calc(tri);
    ASSERT_TRUE(calc.SetBoundary(tacca));
    calc.SetModeHoriz(0);
    calc.CalcoloVolumiAssoluti();
    // The triangle less the notch (4, 0), (4, 4), (2, 1.5).
    const double area = 8 - 0.5 * 4 * 2;
    ASSERT_EQ(calc.GetBoundary().X()[0], 4);
    ASSERT_EQ(calc.GetBoundary().Y()[2], 4);
    EXPECT_NEAR(calc.GetVolumiCalcInfo().areaPiana, area, 1e-9);
    // A triangular boundary equal to the model triangle keeps it whole.
    CCalcVolumiEx tre(tri);
    TVrtTri t;
    tri.GetTVrtTri(0, t);
    tre.SetTriangleSet(t, {0});
    ASSERT_EQ(tre.GetTriangles().NumTri(), 1u);
    EXPECT_EQ(tre.GetTriangles().NumPezzi(0), 1u);
    tre.SetModeHoriz(0);
    tre.CalcoloVolumiAssoluti();
    EXPECT_NEAR(tre.GetVolumiCalcInfo().areaPiana, 8, 1e-12);
}

}  // namespace
