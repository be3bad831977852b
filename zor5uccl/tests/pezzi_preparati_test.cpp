// SPDX-License-Identifier: MIT
// The prepared pieces of the plane searches: cut, fill and their plan areas
// against closed forms worked by hand, and the warm-started balance against
// the heights of the closed forms and against a balance started cold.
#include "VolumiModelli.h"

#include <PezziPreparati.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vtest::Griglia;

constexpr double kX0 = 1.5e6, kY0 = 4.9e6;

// z = x − x0 on [x0, x0 + 10] × [y0, y0 + 10], cells of 1 m, diagonals alternating.
CTri Rampa()
{
    return Griglia(kX0, kY0, 1, 10, [](double x, double) { return x - kX0; }, [](int i, int j) { return (i + j) % 2; });
}

void Vicino(double v, double atteso, const char* cosa)
{
    EXPECT_NEAR(v, atteso, 1e-9 * std::max(1.0, std::fabs(atteso))) << cosa;
}

TEST(PezziPreparati, CutFillAndTheirAreasAgainstClosedForms)
{
    const CTri tri = Rampa();
    CTriVolume set;
    set.Costruisci(tri, CContornoVol());
    CPezziPreparati pezzi(set);
    ASSERT_EQ(pezzi.NumPezzi(), 200u);
    // The plane z = a·(x − x0) + c0 in the grid's own frame; d = (1 − a)·u − c0.
    struct {
        const char* nome;
        double a, c0, sterro, riporto, areaSterro, areaRiporto;
    } casi[] = {
        {"horizontal through the middle", 0, 5, 125, 125, 50, 50},
        {"horizontal at 2", 0, 2, 320, 20, 80, 20},               // 5·8², 5·2²
        {"sloped, wholly below", 0.5, 0, 250, 0, 100, 0},         // ∫ u/2
        {"sloped, crossing at u = 2", 0.5, 1, 160, 10, 80, 20},   // 10·[u²/4 − u] from 2 to 10; 10·1
        {"above everything", 0, 11, 0, 600, 0, 100},              // 10·∫ (11 − u)
    };
    for (const auto& c : casi) {
        const double cc = c.c0 + c.a * (pezzi.CentroX() - kX0);
        pezzi.Pendenze(c.a, 0);
        const CPezziPreparati::TValori v = pezzi.Valuta(cc);
        Vicino(v.sterro, c.sterro, c.nome);
        Vicino(v.riporto, c.riporto, c.nome);
        Vicino(v.areaSterro, c.areaSterro, c.nome);
        Vicino(v.areaRiporto, c.areaRiporto, c.nome);
        const CPezziPreparati::TValori w = pezzi.Valuta(c.a, 0, cc);
        Vicino(w.sterro, c.sterro, c.nome);
        Vicino(w.riporto, c.riporto, c.nome);
    }
}

TEST(PezziPreparati, BalancedHeightsAgainstClosedForms)
{
    const CTri tri = Rampa();
    CTriVolume set;
    set.Costruisci(tri, CContornoVol());
    CPezziPreparati pezzi(set);
    // Horizontal at c: cut 5·(10 − c)², fill 5·c²; fill = k·cut at c = 10·√k / (1 + √k).
    // Sloped z = u/2 + c: d = u/2 − c, the same with half the heights.
    struct {
        double a, k, c0;
    } casi[] = {
        {0, 1, 5},
        {0, 2, 10 * std::sqrt(2.0) / (1 + std::sqrt(2.0))},
        {0.5, 1, 2.5},
        {0.5, 3, 5 * std::sqrt(3.0) / (1 + std::sqrt(3.0))},
        {0, 0, 0},   // no fill wanted: the plane at the lowest ground
    };
    for (const auto& c : casi) {
        pezzi.Pendenze(c.a, 0);
        const double cc = pezzi.QuotaBilanciata(c.k);
        Vicino(cc - c.a * (pezzi.CentroX() - kX0), c.c0, "balanced height");
    }
}

TEST(PezziPreparati, WarmStartedBalanceEqualsAColdOne)
{
    // A wavy ground at national offsets, slopes visited as a search would.
    const CTri tri = Griglia(kX0, kY0, 7, 30, [](double x, double y) {
        return 250 + 4 * std::sin((x - kX0) / 30) * std::cos((y - kY0) / 45) + 0.01 * (y - kY0);
    });
    CTriVolume set;
    set.Costruisci(tri, CContornoVol());
    CPezziPreparati caldo(set);
    const double pendenze[][2] = {{0, 0}, {0.001, -0.002}, {0.01, 0.005}, {-0.02, 0.03}, {0.0011, -0.0019}, {0.3, -0.2}};
    for (double k : {1.0, 2.5}) {
        for (const auto& p : pendenze) {
            CPezziPreparati freddo(set);
            caldo.Pendenze(p[0], p[1]);
            freddo.Pendenze(p[0], p[1]);
            const double c = caldo.QuotaBilanciata(k);
            EXPECT_NEAR(c, freddo.QuotaBilanciata(k), 1e-9);
            const CPezziPreparati::TValori v = caldo.Valuta(c);
            EXPECT_NEAR(v.riporto, k * v.sterro, 1e-9 * v.riporto);
        }
    }
}

}  // namespace
