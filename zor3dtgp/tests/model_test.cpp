// SPDX-License-Identifier: MIT
// The GPS book model: groups and points by position, totals, the name
// indexes, resets and the point search.
#include "gps_fixture.h"

#include <FindInLibGps.h>

#include <gtest/gtest.h>

namespace {

// Exercises the GPS book model directly. Groups and points are inserted, fetched, swapped and
// deleted by position; out-of-range positions return nullptr or are ignored. Other tests cover how
// deleting a point takes it out of the group's name sets, how resets differ, ordering by name, the
// local and wrapping global search, and option defaults stored through a scoped ini.
constexpr double INV = 1.7e200;

CPunGps* Punto(CLibGps& lib, int g, const std::string& nome, const std::string& code = "")
{
    CPunGps* p = lib.AddPun(g);
    p->SetNome(nome);
    p->SetCode(code);
    return p;
}

TEST(GpsModel, GroupsAndPointsByPosition)
{
    LibroGps b;
    CLibGps& lib = b.lib;
    // With no group yet, AddPun returns nullptr.
    EXPECT_EQ(lib.AddPun(0), nullptr);
    CGrpGps* g0 = lib.AddGrp();
    CGrpGps* g2 = lib.AddGrp();
    // Inserting at 1 shifts g2 to index 2; with three groups, 4 and -1 are out of range.
    CGrpGps* g1 = lib.InsGrpAt(1);
    EXPECT_EQ(lib.InsGrpAt(4), nullptr);
    EXPECT_EQ(lib.InsGrpAt(-1), nullptr);
    EXPECT_EQ(lib.GetGrpAt(1), g1);
    EXPECT_EQ(lib.GetGrpAt(2), g2);
    EXPECT_EQ(lib.GetGrpAt(3), nullptr);
    int i = -1;
    EXPECT_TRUE(lib.GetIndiciDiGrp(g2, i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(lib.GetIndiciDiGrp(nullptr, i));
    // Each group's conversion is tied to the book's map archive.
    EXPECT_EQ(g0->GetConvCoord().GetLibMap(), &b.map);

    CPunGps* a = Punto(lib, 1, "A");
    CPunGps* c = Punto(lib, 1, "C");
    // B goes between A and C, so C moves to index 2.
    CPunGps* bb = lib.InsPunAt(1, 1);
    EXPECT_EQ(lib.InsPunAt(1, 5), nullptr);
    EXPECT_EQ(lib.GetPunArSize(1), 3);
    EXPECT_EQ(lib.GetPunArSize(9), 0);
    EXPECT_EQ(lib.GetNuTotPun(), 3);
    EXPECT_EQ(bb->GetGrp(), g1);
    int g = -1;
    ASSERT_TRUE(lib.GetIndiciDiPun(c, g, i));
    EXPECT_EQ(g, 1);
    EXPECT_EQ(i, 2);
    // Swapping points 0 and 2 of group 1 puts C first and A last; swapping the groups then moves
    // that group to index 0, with A still at index 2.
    lib.PunGpsSwap(1, 0, 2);
    EXPECT_EQ(lib.GetPunAt(1, 0), c);
    lib.GrpGpsSwap(0, 1);
    EXPECT_EQ(lib.GetGrpAt(0), g1);
    ASSERT_TRUE(lib.GetIndiciDiPun(a, g, i));
    EXPECT_EQ(g, 0);
    EXPECT_EQ(i, 2);

    lib.DelPunAt(0, 7);   // ignored
    lib.DelPunAt(0, 0);
    EXPECT_EQ(lib.GetNuTotPun(), 2);
    // Group 0 now holds the two remaining points, so deleting it leaves no point.
    lib.DelGrpAt(0);
    EXPECT_EQ(lib.GetNuTotPun(), 0);
    EXPECT_EQ(lib.GetNuTotGrp(), 2);
    lib.DelGrpAt(5);
    EXPECT_EQ(lib.GetGrpArSize(), 2);
}

// Both name sets of group 0 hold P, P and Q. Deleting p1 must take it out of both, so the lower
// bound for name P in the second set becomes p2.
TEST(GpsModel, DeletingAPointTakesItOutOfTheNameIndexes)
{
    LibroGps b;
    b.lib.AddGrp();
    CGrpGps* g = b.lib.GetGrpAt(0);
    CPunGps* p1 = Punto(b.lib, 0, "P");
    CPunGps* p2 = Punto(b.lib, 0, "P");
    CPunGps* q = Punto(b.lib, 0, "Q");
    for (CPunGps* p : {p1, p2, q}) {
        g->InsInPunSetNor(p);
        g->InsInPunSetSpc(p);
    }
    b.lib.DelPunAt(0, 0);   // p1
    int n = 0;
    for (auto it = g->GetPunSetNorBegin(); it != g->GetPunSetNorEnd(); IncrPunGpsItr(it)) {
        EXPECT_NE(*it, p1);
        ++n;
    }
    EXPECT_EQ(n, 2);
    CPunGps probe;
    probe.SetNome("P");
    EXPECT_EQ(*g->GetPunSetSpcLoBo(&probe), p2);
    EXPECT_FALSE(g->GetPunSetSpcEmpty());
    g->AzzeraPunSet();
    EXPECT_TRUE(g->GetPunSetSpcEmpty());
}

// AnnullaLeVarPun resets latitude, quality and the duplicate flag but keeps the plane coordinates.
// AnnullaTutteLeVar resets those too. The name survives both, and comparison goes by it.
TEST(GpsModel, PointResetsAndComparisons)
{
    CPunGps p;
    EXPECT_EQ(p.GetLat(), INV);
    EXPECT_EQ(p.GetGeocZ(), INV);
    p.SetNome("B");
    p.SetLat(45);
    p.SetQua(4);
    p.SetHasPtDup(true);
    p.SetCoordX(1);
    p.AnnullaLeVarPun();
    EXPECT_EQ(p.GetLat(), INV);
    EXPECT_EQ(p.GetQua(), 0);
    EXPECT_FALSE(p.GetHasPtDup());
    EXPECT_EQ(p.GetCoordX(), 1);
    p.AnnullaTutteLeVar();
    EXPECT_NE(p.GetCoordX(), 1);
    EXPECT_EQ(p.GetNome(), "B");
    CPunGps a;
    a.SetNome("A");
    EXPECT_TRUE(a < p);
    CPunGps b2;
    b2.SetNome("B");
    EXPECT_TRUE(b2 == p);
}

class Ricerca : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int g = 0; g < 3; ++g)
            b.lib.AddGrp();
        // group 0: X1 (desc Y), Y (desc X1); group 1: empty; group 2: Z, X1
        Punto(b.lib, 0, "X1", "Y");
        Punto(b.lib, 0, "Y", "X1");
        Punto(b.lib, 2, "Z");
        Punto(b.lib, 2, "X1");
    }
    LibroGps b;
};

// On a miss i keeps its start value. Starts past the end or negative, an absent group and a
// different letter case all miss.
TEST_F(Ricerca, LocalSearch)
{
    CFindInLibGps f(&b.lib);
    struct {
        const char* text;
        int mode, g, start, found;
    } tabella[] = {
        {"X1", 1, 0, 0, 0}, {"X1", 1, 0, 1, -1}, {"X1", 2, 0, 0, 1}, {"X1", 3, 0, 0, 0},
        {"Y", 3, 0, 0, 0},   // mode 3: the description match at 0 comes before the name match at 1
        {"X1", 1, 0, 5, -1}, {"X1", 1, 0, -1, -1}, {"X1", 1, 7, 0, -1}, {"x1", 1, 0, 0, -1},
    };
    for (const auto& t : tabella) {
        int i = t.start;
        EXPECT_EQ(f.TrovaPunLocal(t.text, t.mode, t.g, i), t.found) << t.text << " " << t.mode << " " << t.start;
        EXPECT_EQ(i, t.found >= 0 ? t.found : t.start);
    }
}

// The start point itself is examined first, then the search runs through later groups and wraps to
// group 0 once. On a hit g and i point at the match; on a miss they keep the start. A start
// outside the book searches it once.
TEST_F(Ricerca, GlobalSearchWrapsOnceAndEndsOnEveryInput)
{
    CFindInLibGps f(&b.lib);
    struct {
        const char* text;
        int g, i, found, fg, fi;
    } tabella[] = {
        {"X1", 2, 1, 1, 2, 1},    // the start point itself is examined
        {"Z", 2, 1, 0, 2, 0},     // group 2 again from its first point
        {"X1", 2, 2, 0, 0, 0},    // from past the last point: wraps to group 0
        {"Y", 0, 1, 1, 0, 1},
        {"W", 1, 0, -1, 1, 0},
        {"Z", -5, 3, 0, 2, 0},    // a start outside the book searches it once
        {"Z", 99, 0, 0, 2, 0},
        {"Z", 0, -3, 0, 2, 0},
    };
    for (const auto& t : tabella) {
        int g = t.g, i = t.i;
        EXPECT_EQ(f.TrovaPunGlobal(t.text, 1, g, i), t.found) << t.text << " from " << t.g << "," << t.i;
        EXPECT_EQ(g, t.fg);
        EXPECT_EQ(i, t.fi);
    }
    LibroGps vuoto;
    CFindInLibGps fv(&vuoto.lib);
    int g = 0, i = 0;
    // An empty book gives -1.
    EXPECT_EQ(fv.TrovaPunGlobal("X", 1, g, i), -1);
}

// The first book shows the defaults and stores a change through SetInIni; a second book made under
// the same ScopedIni picks up the stored value.
TEST(GpsOptions, DefaultsAndSettings)
{
    rtest::ScopedIni ini;
    {
        LibroGps b;
        EXPECT_TRUE(b.lib.GetOpzLibGps().File2Do3D);
        const COpzDisEgn* s = b.lib.GetOpzListDisGps().GetOpzPun();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetNomeOpz(), "Punti GPS");
        EXPECT_EQ(s->ColSimb, 3);
        EXPECT_EQ(s->TipoSimb, 1);
        EXPECT_EQ(b.lib.GetOpzListDisGps().GetIniKey(), "DIS-GPS");
        b.lib.GetOpzLibGps().File2Do3D = false;
        EXPECT_TRUE(b.lib.GetOpzLibGps().SetInIni());
    }
    LibroGps c;
    EXPECT_FALSE(c.lib.GetOpzLibGps().File2Do3D);
}

}  // namespace
