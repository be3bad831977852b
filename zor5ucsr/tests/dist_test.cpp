// SPDX-License-Identifier: MIT
// Stations of points on the normals of the axis elements, against the hand
// geometry of a circular curve and along clothoids.
#include "StradaTest.h"

#include <CalcDistSuStra.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
using namespace strada_test;

// A(0,0) → V(400,0) → C: a left turn of Δ with a plain arc of radius R.
// By hand: T = R tan(Δ/2), the arc from (400 − T, 0) about the centre
// (400 − T, R), the point at angle φ of the arc at station 400 − T + Rφ.
TEST(CalcDistSuStra, CircularCurveByHand)
{
    const double r = 150, dev = 70 * std::numbers::pi / 200;
    auto p = Strada({{"A", 0, 0}, {"V", 400, 0}, {"C", 400 + 500 * std::cos(dev), 500 * std::sin(dev)}});
    TDefRaccO d;
    d.raggio = r;
    CRaccOriz c;
    ASSERT_TRUE(c.CalcoloCompleto(d, {0, 0}, {400, 0}, {p->vrt[2].x, p->vrt[2].y}));
    p->SetRaccOrizInVrt(1, c);
    const CCalcDistSuStra calc(*p);
    const double t = r * std::tan(dev / 2), cx = 400 - t, cy = r;
    // On the first straight.
    double st = 0, off = 0;
    ASSERT_TRUE(calc.CalcolaDistanza(123.4, -7.5, st, off));
    EXPECT_NEAR(st, 123.4, 1e-9);
    EXPECT_NEAR(off, 7.5, 1e-9);   // right of the axis
    // On the arc, well beyond its first 10 m.
    for (double phi : {0.01, 0.2, 0.5, dev / 2, dev - 0.02})
        for (double o : {-20.0, -1.0, 0.0, 4.0, 30.0}) {
            // Offsets: negative left, the centre's side for a left turn.
            const double rho = r - (-o);
            const double x = cx + rho * std::sin(phi), y = cy - rho * std::cos(phi);
            ASSERT_TRUE(calc.CalcolaDistanza(x, y, st, off)) << phi << " " << o;
            EXPECT_NEAR(st, cx + r * phi, 1e-6) << phi << " " << o;
            EXPECT_NEAR(off, o, 1e-6);
            EXPECT_NEAR(calc.CalcolaDistanza(x, y), cx + r * phi, 1e-6);
        }
    // On the last straight, 300 m after the arc's end.
    const double fine = cx + r * dev;
    const double ex = 400 + t * std::cos(dev), ey = t * std::sin(dev);
    ASSERT_TRUE(calc.CalcolaDistanza(ex + 300 * std::cos(dev), ey + 300 * std::sin(dev), st, off));
    EXPECT_NEAR(st, fine + 300, 1e-6);
    EXPECT_NEAR(off, 0, 1e-6);
    // Beyond the end and before the start: no foot.
    EXPECT_FALSE(EstValido(calc.CalcolaDistanza(400 + 600 * std::cos(dev), 600 * std::sin(dev))));
    EXPECT_FALSE(EstValido(calc.CalcolaDistanza(-5, 0)));
}

TEST(CalcDistSuStra, PointsOnNormalsAlongClothoids)
{
    auto p = Strada({{"A", 0, 0}, {"V", 500, 0}, {"W", 700, 380}, {"Z", 1200, 380}});
    for (size_t i : {1u, 2u}) {
        TDefRaccO d;
        d.raggio = i == 1 ? 200 : 120;
        d.tipoIn = d.tipoOut = TRANSIZ_CLOTOIDE;
        d.aIn = i == 1 ? 120 : 90;
        d.aOut = i == 1 ? 150 : 70;
        CRaccOriz c;
        c.SetDef(d);
        p->vrt[i].racc = c;
        p->vrt[i].tipo = VRT_RACCORDO;
    }
    ASSERT_TRUE(p->RicalcolaRaccordi());
    const CCalcDistSuStra calc(*p);
    const CAsseStrada& a = calc.Asse();
    for (const TElemAsse& e : a.Elementi()) {
        if (e.lung <= 10)
            continue;
        for (double f : {0.05, 0.3, 0.5, 0.77, 0.96}) {
            const double s = e.d0 + f * e.lung;
            const TPtAsse q = a.PuntoAt(s);
            for (double o : {-8.0, 2.5}) {
                const double x = q.x + o * std::sin(q.dir), y = q.y - o * std::cos(q.dir);
                double st = 0, off = 0;
                ASSERT_TRUE(calc.CalcolaDistanza(x, y, st, off));
                EXPECT_NEAR(st, s, 1e-6) << "element " << e.tipo << " at " << f;
                EXPECT_NEAR(off, o, 1e-6);
            }
        }
    }
}
}  // namespace

namespace {
using namespace strada_test;

// Zero-length pieces of the axis (a vertex given twice, a curve's end on the
// next vertex) are skipped: no division by zero, stations as without them.
TEST(CalcDistSuStra, ZeroLengthPiecesSkipped)
{
    struct Caso {
        const char* cosa;
        std::vector<TV> v;
    };
    const Caso casi[] = {
        {"vertice ripetuto", {{"A", 0, 0}, {"B", 100, 0}, {"B2", 100, 0}, {"C", 100, 100}}},
        {"primo ripetuto", {{"A", 0, 0}, {"A2", 0, 0}, {"B", 100, 0}, {"C", 100, 100}}},
    };
    for (const Caso& k : casi) {
        auto p = Strada(k.v);
        const CCalcDistSuStra calc(*p);
        EXPECT_EQ(calc.Asse().Elementi().size(), 2u) << k.cosa;
        EXPECT_NEAR(calc.Asse().Lunghezza(), 200, 1e-12) << k.cosa;
        EXPECT_NEAR(calc.CalcolaDistanza(50, 3), 50, 1e-12) << k.cosa;
        EXPECT_NEAR(calc.CalcolaDistanza(103, 50), 150, 1e-12) << k.cosa;
        const TPtAsse q = calc.Asse().PuntoAt(100);
        EXPECT_TRUE(std::isfinite(q.dir)) << k.cosa;
    }
    // A curve whose tangent reaches exactly the next vertex leaves no straight between.
    auto p = Strada({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}, {"D", 200, 100}});
    const double r = 100;   // 90° turns: T = R
    for (size_t i : {1u, 2u}) {
        TDefRaccO d;
        d.raggio = i == 1 ? r : 0.0001;
        CRaccOriz c;
        c.SetDef(d);
        p->vrt[i].racc = c;
        p->vrt[i].tipo = VRT_RACCORDO;
    }
    std::string perche;
    EXPECT_FALSE(p->RicalcolaRaccordi(&perche));   // the second curve has no room left
    EXPECT_NE(perche.find("C"), std::string::npos) << perche;
    p->vrt[2].racc.reset();
    p->vrt[2].tipo = VRT_ASSE;
    ASSERT_TRUE(p->RicalcolaRaccordi(&perche)) << perche;
    const CCalcDistSuStra calc(*p);
    for (const TElemAsse& e : calc.Asse().Elementi())
        EXPECT_GT(e.lung, 0);
}
}  // namespace
