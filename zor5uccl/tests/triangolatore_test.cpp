// SPDX-License-Identifier: MIT
#include "TinCheck.h"
#include "TriangolaDtm.h"
#include "Triangolatore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double E = 1500000.0, N = 4900000.0;

CDtm Modello(const std::vector<std::pair<double, double>>& p)
{
    CDtm d;
    d.opzTri = COpzTri();
    for (const auto& [x, y] : p)
        d.tri.AddVrt(x, y, 100 + x - E);
    return d;
}

struct CodeCase {
    const char* what;
    std::vector<std::pair<double, double>> p;
    int codice;
    int triangoli;
};

TEST(TriangolaDtm, ResultCodesAndSmallSets)
{
    const CodeCase cases[] = {
        {"no vertex", {}, TRI_NESSUN_VRT, 0},
        {"three vertices", {{E, N}, {E + 1, N}, {E, N + 1}}, TRI_POCHI_VRT, 0},
        {"two at one place", {{E, N}, {E + 1, N}, {E, N + 1}, {E + 1, N}}, TRI_VRT_COINCIDENTI, 0},
        {"four on one line", {{E, N}, {E + 1, N + 1}, {E + 3, N + 3}, {E + 2, N + 2}}, TRI_VRT_ALLINEATI, 0},
        {"four on one line, short steps", {{E, N}, {E + 0.125, N + 0.25}, {E + 0.375, N + 0.75}, {E + 5, N + 10}},
         TRI_VRT_ALLINEATI, 0},
        {"almost on one line: not aligned in exact arithmetic",
         {{E, N}, {E + 0.001, N + 0.002}, {E + 0.003, N + 0.006}, {E + 5, N + 10}}, TRI_OK, 2},
        {"a square", {{E, N}, {E + 1, N}, {E + 1, N + 1}, {E, N + 1}}, TRI_OK, 2},
        {"three aligned and one off", {{E, N}, {E + 1, N}, {E + 2, N}, {E + 1, N + 1}}, TRI_OK, 2},
        {"a pentagon and its centre",
         {{E, N}, {E + 10, N}, {E + 13, N + 9}, {E + 5, N + 15}, {E - 3, N + 9}, {E + 5, N + 6}}, TRI_OK, 5},
    };
    for (const auto& c : cases) {
        CDtm d = Modello(c.p);
        const TEsitoTri r = TriangolaDtm(d);
        EXPECT_EQ(r.risultato, c.codice) << c.what;
        EXPECT_EQ(d.tri.NumTri(), c.triangoli) << c.what;
        if (c.codice == TRI_OK)
            tincheck::Verifica(d.tri);
    }
}

TEST(TriangolaDtm, SquareKeepsTheFirstDiagonal)
{
    // Co-circular: both diagonals are Delaunay; the one the sweep makes first
    // stays. The closest pair is (0, 1) (ties by index), the third vertex the
    // nearer of 2 and 3 to its midpoint, equal: index 2 first.
    CDtm d = Modello({{E, N}, {E + 4, N}, {E + 4, N + 4}, {E, N + 4}});
    ASSERT_EQ(TriangolaDtm(d).risultato, TRI_OK);
    EXPECT_TRUE(tincheck::Lati(d.tri).count(tincheck::L(0, 2)));
}

TEST(TriangolaDtm, SquareAmongManyKeepsTheDiagonalOfTheLowestIndexes)
{
    // The same square among 81 far points (about 90 m apart, none near its
    // circle): the closest pair is still the square's side of lowest indexes
    // (four sides tie) and the third vertex the lower of the two left (both
    // as near to the pair's midpoint); that first triangle's diagonal stays.
    // With this many points the closest pair is searched through cells, and
    // the ties must fall as in the search over all pairs.
    struct Caso {
        std::vector<std::pair<double, double>> quadrato;
        int32_t a, b;   // the diagonal kept
        int32_t c, d;   // the other one
    };
    const Caso casi[] = {
        // Round the square: side 0-1, third vertex 2, diagonal 0-2.
        {{{E, N}, {E + 4, N}, {E + 4, N + 4}, {E, N + 4}}, 0, 2, 1, 3},
        {{{E + 4, N + 4}, {E + 4, N}, {E, N}, {E, N + 4}}, 0, 2, 1, 3},
        // By rows: sides 0-1, 0-2, 1-3, 2-3; side 0-1, third vertex 2,
        // diagonal 1-2 (side 2-3 first would give 0-3).
        {{{E, N}, {E + 4, N}, {E, N + 4}, {E + 4, N + 4}}, 1, 2, 0, 3},
    };
    for (const Caso& k : casi) {
        auto p = k.quadrato;
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j)
                p.emplace_back(E + 50 + 97 * i + (i * i % 13), N + 60 + 89 * j + (j * 7 % 11));
        CDtm d = Modello(p);
        ASSERT_EQ(TriangolaDtm(d).risultato, TRI_OK);
        tincheck::Verifica(d.tri);
        const auto lati = tincheck::Lati(d.tri);
        EXPECT_TRUE(lati.count(tincheck::L(k.a, k.b))) << k.a << "-" << k.b;
        EXPECT_FALSE(lati.count(tincheck::L(k.c, k.d))) << k.c << "-" << k.d;
    }
}

TEST(TriangolaDtm, BreaklineIsASideEvenAgainstTheEmptyCircle)
{
    // A flat rhombus: Delaunay joins the two near vertices; the breakline
    // joins the two far ones.
    CDtm d = Modello({{E, N}, {E + 10, N - 1}, {E + 20, N}, {E + 10, N + 1}});
    d.vnc.AddPolilinea({{E, N, 0}, {E + 20, N, 0}});
    TEsitoTri r = TriangolaDtm(d);
    ASSERT_EQ(r.risultato, TRI_OK);
    EXPECT_EQ(r.vincoli, 1);
    EXPECT_EQ(r.vincoliMancanti, 0);
    EXPECT_TRUE(tincheck::Lati(d.tri).count(tincheck::L(0, 2)));
    d.opzTri.usaVnc = false;
    r = TriangolaDtm(d);
    EXPECT_TRUE(tincheck::Lati(d.tri).count(tincheck::L(1, 3)));
}

TEST(TriangolaDtm, ConstraintThroughAVertexIsSplitAndCrossingOnesCounted)
{
    // A 5 x 5 grid; one breakline runs along a row through four vertices,
    // another crosses it.
    std::vector<std::pair<double, double>> p;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            p.emplace_back(E + 3 * i + 0.1 * (j % 2), N + 3 * j);
    CDtm d = Modello(p);
    d.vnc.AddPolilinea({{p[10].first, p[10].second, 0}, {p[14].first, p[14].second, 0}});   // row 2
    d.vnc.AddPolilinea({{p[2].first, p[2].second, 0}, {p[22].first, p[22].second, 0}});     // column 2: crosses
    d.vnc.AddPolilinea({{E + 100, N, 0}, {p[0].first, p[0].second, 0}});                    // an end matches nothing
    const TEsitoTri r = TriangolaDtm(d);
    ASSERT_EQ(r.risultato, TRI_OK);
    EXPECT_EQ(r.vincoli, 2);
    EXPECT_EQ(r.latiSenzaVertice, 1);
    // Row 2 runs through vertex 12, where column 2 meets it: both get split
    // there, so neither crosses the other and both hold.
    EXPECT_EQ(r.vincoliMancanti, 0);
    const auto lati = tincheck::Lati(d.tri);
    for (int i = 10; i < 14; ++i)
        EXPECT_TRUE(lati.count(tincheck::L(i, i + 1))) << i;
    for (int j = 2; j < 22; j += 5)
        EXPECT_TRUE(lati.count(tincheck::L(j, j + 5))) << j;
}

TEST(TriangolaDtm, CrossingBreaklinesLeaveTheSecondOut)
{
    CDtm d = Modello({{E, N}, {E + 10, N}, {E + 10, N + 10}, {E, N + 10}, {E + 3, N + 6}});
    d.vnc.AddPolilinea({{E, N, 0}, {E + 10, N + 10, 0}});
    d.vnc.AddPolilinea({{E + 10, N, 0}, {E, N + 10, 0}});
    const TEsitoTri r = TriangolaDtm(d);
    ASSERT_EQ(r.risultato, TRI_OK);
    EXPECT_EQ(r.vincoli, 2);
    EXPECT_EQ(r.vincoliMancanti, 1);
}

TEST(TriangolaDtm, HolesAndBoundariesFilterVerticesAndTriangles)
{
    std::vector<std::pair<double, double>> p;
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i)
            p.emplace_back(E + i, N + j);
    CDtm d = Modello(p);
    auto V = [&](int i, int j) { return TCoVrt{p[size_t(j * 11 + i)].first, p[size_t(j * 11 + i)].second, 0}; };
    ASSERT_TRUE(d.contorni.AddContorno({V(1, 1), V(9, 1), V(9, 9), V(1, 9)}));
    ASSERT_TRUE(d.buchi.AddContorno({V(4, 4), V(6, 4), V(6, 6), V(4, 6)}));
    d.opzTri.filtraVrtFuoriCnt = d.opzTri.filtraVrtInBuchi = true;
    d.opzTri.filtraTriFuoriCnt = d.opzTri.filtraTriInBuchi = true;
    for (size_t k = 0; k < p.size(); ++k)
        d.tri.Sorgenti().push_back(static_cast<int32_t>(1000 + k));
    const TEsitoTri r = TriangolaDtm(d);
    ASSERT_EQ(r.risultato, TRI_OK);
    EXPECT_EQ(r.vrtScartati, 121 - 81 + 1);    // the outer ring, and the one vertex inside the hole
    // The vertices kept keep their sources.
    ASSERT_EQ(d.tri.Sorgenti().size(), 80u);
    for (int32_t v = 0; v < d.tri.NumVrt(); ++v) {
        const auto& q = p[static_cast<size_t>(d.tri.Sorgente(v) - 1000)];
        EXPECT_EQ(d.tri.Vrt(v).x, q.first) << v;
        EXPECT_EQ(d.tri.Vrt(v).y, q.second) << v;
    }
    EXPECT_EQ(r.latiSenzaVertice, 0);
    // 8 x 8 squares less the 2 x 2 of the hole, two triangles each.
    EXPECT_EQ(d.tri.NumTri(), 2 * (64 - 4));
    tincheck::Verifica(d.tri, {}, false);
}

TEST(TriangolaDtm, RandomSetsAtGridOffsetsAreDelaunayAndLoseNothing)
{
    std::mt19937_64 rng(1818);
    std::uniform_real_distribution<double> u(0, 400);
    for (int prova = 0; prova < 5; ++prova) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < 3000; ++i)
            p.emplace_back(std::round((E + u(rng)) * 1000) / 1000, std::round((N + u(rng)) * 1000) / 1000);
        CDtm d = Modello(p);
        const TEsitoTri r = TriangolaDtm(d);
        if (r.risultato == TRI_VRT_COINCIDENTI)
            continue;
        ASSERT_EQ(r.risultato, TRI_OK);
        tincheck::Verifica(d.tri);
    }
}

TEST(TriangolaDtm, GridsAndCollinearRunsAreExact)
{
    // A 60 x 60 grid at 4 m (co-circular everywhere) and a set with long
    // collinear runs on the hull: 2n − 2 − h triangles, h the hull vertices.
    std::vector<std::pair<double, double>> g;
    for (int j = 0; j < 60; ++j)
        for (int i = 0; i < 60; ++i)
            g.emplace_back(E + 4 * i, N + 4 * j);
    CDtm d = Modello(g);
    ASSERT_EQ(TriangolaDtm(d).risultato, TRI_OK);
    EXPECT_EQ(d.tri.NumTri(), 2 * 3600 - 2 - 236);
    tincheck::Verifica(d.tri);

    std::vector<std::pair<double, double>> c;
    for (int i = 0; i < 200; ++i)
        c.emplace_back(E + 0.5 * i, N);          // 200 on the lower hull side
    for (int i = 0; i < 50; ++i)
        c.emplace_back(E + 7 * i + 0.25, N + 1.5 + (i % 3));
    CDtm d2 = Modello(c);
    ASSERT_EQ(TriangolaDtm(d2).risultato, TRI_OK);
    tincheck::Verifica(d2.tri);
}

TEST(UnisciPuntiInVrt, MergesByRoundedPlaceAndKeepsEqualCoordinates)
{
    const std::vector<TCoVrt> punti = {
        {10.0001, 5, 1}, {10.0004, 5, 3},                 // one vertex at their mean
        {20.1, 7.3, 1}, {20.1, 7.3, 2}, {20.1, 7.3, 4},   // equal: exactly 20.1, 7.3
        {15, 1, VAL_NON_VALIDO}, {15.0002, 1, 8},         // invalid heights are left out of the mean
        {VAL_NON_VALIDO, 3, 3},                           // skipped
    };
    CTri t;
    EXPECT_EQ(UnisciPuntiInVrt(punti, t), 1);
    ASSERT_EQ(t.NumVrt(), 3);
    EXPECT_DOUBLE_EQ(t.Vrt(0).x, 10.00025);
    EXPECT_EQ(t.Vrt(0).z, 2);
    EXPECT_EQ(t.Vrt(1).x, 15.0001);
    EXPECT_EQ(t.Vrt(1).z, 8);
    EXPECT_EQ(t.Vrt(2).x, 20.1);
    EXPECT_EQ(t.Vrt(2).y, 7.3);
    EXPECT_DOUBLE_EQ(t.Vrt(2).z, 7.0 / 3.0);
    // Each vertex comes from the first of its points in the list.
    EXPECT_EQ(t.Sorgenti(), (std::vector<int32_t>{0, 5, 2}));
    // A vertex added later has no known source; emptying forgets them all.
    t.AddVrt(1, 1, 1);
    EXPECT_EQ(t.Sorgente(3), -1);
    EXPECT_EQ(t.Sorgente(2), 2);
    t.Annulla();
    EXPECT_TRUE(t.Sorgenti().empty());
}

}  // namespace
