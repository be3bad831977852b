// SPDX-License-Identifier: MIT
// The station solver: stations placed from known points or from the sight of
// a computed station, oriented by a given correction, on a known point or at
// 0 gon, and their points computed. Expected values are worked by hand from
// horizontal sights (zenith 100 gon, equal instrument and target heights).
#include "CalcStazioni.h"
#include "LibCmp.h"
#include "test_util.h"

#include <LibConOri.h>
#include <zor0util.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Stations : public ::testing::Test {
protected:
    Stations()
    {
        // No curvature, refraction or scale: the reduction is exact.
        CCalcDsOr& c = lib.GetCalcDsOr();
        c.SetSferRifr(false);
        c.SetRiduGeoi(false);
        c.SetFattScal(false);
        lib.AddJob();
    }
    CSta* Sta(const std::string& name)
    {
        CSta* s = lib.AddSta(0);
        s->SetNome(name);
        s->SetAltStr(1.5);
        return s;
    }
    // A horizontal sight of distance d at horizontal reading hz.
    CPun* Sight(CSta* s, const std::string& name, double hz, double d)
    {
        CPun* p = lib.AddPun(s);
        p->SetNome(name);
        p->SetAltPri(1.5);
        p->SetDtIntAng(d, 100.0, hz);
        return p;
    }
    const CCalcStazioni::TEsito& Outcome(const CSta* s) const
    {
        for (const auto& e : solver.GetEsiti())
            if (e.Sta == s)
                return e;
        throw std::runtime_error("station not in the outcome");
    }

    testutil::ScopedIni ini;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, 0};
    CCalcStazioni solver{lib};
};

void ExpectAt(const CEgn* e, double x, double y, double z)
{
    SCOPED_TRACE(e->GetNome());
    EXPECT_NEAR(e->GetCoordX(), x, 1e-9);
    EXPECT_NEAR(e->GetCoordY(), y, 1e-9);
    if (EstValido(z))
        EXPECT_NEAR(e->GetCoordZ(), z, 1e-6);
    else
        EXPECT_FALSE(EstValido(e->GetCoordZ()));
}

// A is given and sights nothing known: 0 gon. B is placed by A's sight (20 m
// east) and oriented on A (reading 300 on azimuth 300: correction 0); C is
// sighted by no one and keeps no coordinates.
TEST_F(Stations, PlacedFromASightAndOrientedOnTheStationSighted)
{
    CSta* a = Sta("A");
    CPun* p1 = Sight(a, "P1", 0, 10);
    Sight(a, "B", 100, 20);
    CSta* b = Sta("B");
    Sight(b, "A", 300, 20);
    CPun* p2 = Sight(b, "P2", 0, 5);
    CSta* c = Sta("C");
    CPun* p3 = Sight(c, "P3", 0, 5);
    solver.SetNoto("A", {0, 0, 10, {}});
    solver.Calcola();

    ASSERT_EQ(solver.GetEsiti().size(), 3u);
    EXPECT_EQ(Outcome(a).Come, CCalcStazioni::EOrient::Zero);
    EXPECT_EQ(Outcome(b).Come, CCalcStazioni::EOrient::SuPunto);
    EXPECT_EQ(Outcome(b).NomeRif, "A");
    EXPECT_NEAR(b->GetAnCoAz(), 0.0, 1e-9);
    EXPECT_FALSE(Outcome(c).Coord);
    EXPECT_FALSE(Outcome(c).Orientata);
    EXPECT_EQ(Outcome(c).Come, CCalcStazioni::EOrient::Nessuno);
    ExpectAt(p1, 0, 10, 10);
    ExpectAt(b, 20, 0, 10);
    ExpectAt(p2, 20, 5, 10);
    EXPECT_FALSE(p3->EstValidoXY());
    EXPECT_FALSE(c->EstValidoXY());
}

TEST_F(Stations, GivenOrientationTurnsThePoints)
{
    CSta* a = Sta("A");
    CPun* p1 = Sight(a, "P1", 0, 10);
    solver.SetNoto("A", {0, 0, 10, 100.0});
    solver.Calcola();
    EXPECT_EQ(Outcome(a).Come, CCalcStazioni::EOrient::Dato);
    EXPECT_NEAR(a->GetAnCoAz(), 100.0, 1e-12);
    ExpectAt(p1, 10, 0, 10);
}

// A known point that is no station: reading 50 on azimuth 100 gives a
// correction of 50; a plane computation leaves every height invalid.
TEST_F(Stations, OrientedOnAGivenPointInAPlaneComputation)
{
    CSta* a = Sta("A");
    Sight(a, "X", 0, 7);
    Sight(a, "TORRE", 50, 100);
    CPun* x = lib.GetPunAt(a, 0);
    solver.SetNoto("A", {1000, 2000, VAL_NON_VALIDO, {}});
    solver.SetNoto("TORRE", {1100, 2000, 55, {}});
    solver.Calcola();
    EXPECT_EQ(Outcome(a).Come, CCalcStazioni::EOrient::SuPunto);
    EXPECT_EQ(Outcome(a).NomeRif, "TORRE");
    EXPECT_NEAR(a->GetAnCoAz(), 50.0, 1e-9);
    // Azimuth 50: north-east at 45 degrees.
    const double h = 7 / std::sqrt(2.0);
    ExpectAt(x, 1000 + h, 2000 + h, VAL_NON_VALIDO);
}

// A traverse written from its last station back to its first: T1 is given;
// T1 sights T2 10 m east (reading 100, orientation 0 gon); T2 backsights T1
// (reading 0 on azimuth 300: orientation 300) and sights T3 at reading 100,
// azimuth 0, 10 m north; T3 backsights T2 (reading 0 on azimuth 200:
// orientation 200) and sights Q at reading 100, azimuth 300, 5 m west.
TEST_F(Stations, TraverseWrittenBackwards)
{
    CSta* t3 = Sta("T3");
    Sight(t3, "T2", 0, 10);
    CPun* q = Sight(t3, "Q", 100, 5);
    CSta* t2 = Sta("T2");
    Sight(t2, "T1", 0, 10);
    Sight(t2, "T3", 100, 10);
    CSta* t1 = Sta("T1");
    Sight(t1, "T2", 100, 10);
    solver.SetNoto("T1", {0, 0, 0, {}});
    solver.Calcola();
    ExpectAt(t2, 10, 0, 0);
    ExpectAt(t3, 10, 10, 0);
    ExpectAt(q, 5, 10, 0);
    EXPECT_NEAR(t2->GetAnCoAz(), 300.0, 1e-9);
    EXPECT_NEAR(t3->GetAnCoAz(), 200.0, 1e-9);
    EXPECT_EQ(Outcome(t1).Come, CCalcStazioni::EOrient::Zero);
    EXPECT_EQ(Outcome(t3).NomeRif, "T2");
    // The outcome keeps book order and positions.
    ASSERT_EQ(solver.GetEsiti().size(), 3u);
    EXPECT_EQ(solver.GetEsiti()[0].Sta, t3);
    EXPECT_EQ(solver.GetEsiti()[2].Ind, 2);
}

// A second computation starts afresh: what was placed before and is no
// longer known loses its coordinates and orientation, and so do its points.
TEST_F(Stations, RecomputingVoidsWhatIsNoLongerKnown)
{
    CSta* a = Sta("A");
    CPun* p = Sight(a, "P", 0, 10);
    CSta* b = Sta("B");
    Sight(b, "Q", 0, 10);
    {
        CCalcStazioni first(lib);
        first.SetNoto("A", {5, 5, 5, 0.0});
        first.Calcola();
    }
    ExpectAt(p, 5, 15, 5);
    solver.SetNoto("B", {0, 0, 0, {}});
    solver.Calcola();
    EXPECT_FALSE(solver.GetSistemaLocale());
    EXPECT_FALSE(Outcome(a).Coord);
    EXPECT_FALSE(a->EstValidoXY());
    EXPECT_FALSE(EstValido(a->GetAnCoAz()));
    EXPECT_FALSE(p->EstValidoXY());
}

// The textbook reduction with the default options: E = SD·sin V·sin Hz,
// N = SD·sin V·cos Hz, H = SD·cos V + ih − th (angles in gon). Nothing of the
// book is known: the first station is the origin of a free local frame,
// oriented at 0; an unnamed second station that no one sights stays unplaced.
TEST_F(Stations, FreeLocalFrameAndTheTextbookReduction)
{
    CCalcDsOr defaults;   // the options as they come, no corrections
    lib.GetCalcDsOr() = defaults;
    CSta* s = Sta("");
    s->SetAltStr(1.62);
    struct Misura {
        double sd, v, hz, th;
    } const misure[] = {{125.347, 97.1234, 33.3333, 1.3}, {48.002, 103.5, 251.75, 2.0}, {7.5, 60.0, 399.99, 0.0}};
    std::vector<CPun*> pts;
    for (const Misura& m : misure) {
        CPun* p = lib.AddPun(s);
        p->SetNome("P" + std::to_string(pts.size()));
        p->SetAltPri(m.th);
        p->SetDtIntAng(m.sd, m.v, m.hz);
        pts.push_back(p);
    }
    CPun* senzaMira = lib.AddPun(s);   // no target height: plane coordinates only
    senzaMira->SetNome("Q");
    senzaMira->SetAltPri(VAL_NON_VALIDO);
    senzaMira->SetDtIntAng(10, 100, 100);
    CSta* t = Sta("");
    CPun* lontano = Sight(t, "L", 0, 10);
    solver.Calcola();
    EXPECT_TRUE(solver.GetSistemaLocale());
    EXPECT_TRUE(Outcome(s).Locale);
    EXPECT_EQ(Outcome(s).Come, CCalcStazioni::EOrient::Zero);
    ExpectAt(s, 0, 0, 0);
    EXPECT_FALSE(Outcome(t).Coord);
    EXPECT_FALSE(lontano->EstValidoXY());
    ExpectAt(senzaMira, 10, 0, VAL_NON_VALIDO);
    const double g = std::acos(-1.0) / 200;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Misura& m = misure[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(pts[i]->GetCoordX(), m.sd * std::sin(m.v * g) * std::sin(m.hz * g), 1e-4);
        EXPECT_NEAR(pts[i]->GetCoordY(), m.sd * std::sin(m.v * g) * std::cos(m.hz * g), 1e-4);
        EXPECT_NEAR(pts[i]->GetCoordZ(), m.sd * std::cos(m.v * g) + 1.62 - m.th, 1e-4);
    }
}

// Stations addressed by their place: an unnamed station can be placed, and
// the place wins over the name.
TEST_F(Stations, PlacedByTheirPlaceInTheBook)
{
    CSta* a = Sta("");
    CPun* p = Sight(a, "P", 0, 10);
    CSta* b = Sta("B");
    CPun* q = Sight(b, "Q", 100, 10);
    solver.SetNoto("B", {1, 1, 1, {}});
    solver.SetNotoSta(0, {100, 200, 30, 100.0});
    solver.SetNotoSta(1, {500, 600, 40, {}});
    EXPECT_EQ(solver.GetNuSta(), 2);
    solver.Calcola();
    EXPECT_FALSE(solver.GetSistemaLocale());
    EXPECT_EQ(Outcome(a).Come, CCalcStazioni::EOrient::Dato);
    ExpectAt(p, 110, 200, 30);
    ExpectAt(q, 510, 600, 40);
    EXPECT_FALSE(Outcome(b).Locale);
}

// The same point occupied again in another job: the station placed in one
// job (here the origin of the free frame) places the station of that name in
// the other; with nothing in view it is oriented at 0.
TEST_F(Stations, AStationOfTheSameNameInAnotherJobIsFound)
{
    CSta* a = Sta("A");
    CPun* p = Sight(a, "P", 0, 5);
    lib.AddJob();
    CSta* a2 = lib.AddSta(1);
    a2->SetNome("A");
    a2->SetAltStr(1.5);
    CPun* q = Sight(a2, "Q", 100, 7);
    solver.Calcola();
    EXPECT_TRUE(solver.GetSistemaLocale());
    ExpectAt(p, 0, 5, 0);
    ExpectAt(a2, 0, 0, 0);
    EXPECT_TRUE(Outcome(a2).Locale);
    EXPECT_EQ(Outcome(a2).Come, CCalcStazioni::EOrient::Zero);
    ExpectAt(q, 7, 0, 0);
}

TEST_F(Stations, EmptyBook)
{
    CLibCmp empty{nullptr, &ori, 0};
    CCalcStazioni s(empty);
    s.SetNoto("A", {0, 0, 0, {}});
    s.Calcola();
    EXPECT_TRUE(s.GetEsiti().empty());
}

}  // namespace
