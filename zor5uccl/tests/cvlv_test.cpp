// SPDX-License-Identifier: MIT
#include "CalcCvLv.h"
#include "SplineTensione.h"
#include "TriangolaDtm.h"

#include <TestFiles.h>
#include <hostui.h>
#include <zor2cden.h>
#include <zor4dgcl.h>
#include <zor4dscl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

// The same large offsets are used as in the other tests.
constexpr double E = 1500000.0, N = 4900000.0;

// A grid of (n+1)² vertices at spacing s, heights from f(dx, dy), triangulated.
template <typename F>
void Griglia(CDtm& d, int n, double s, F f)
{
    // Builds (n+1)² points row by row from (E, N), takes their heights from f on the local
    // offsets, merges them and triangulates. The ASSERT inside this void helper returns only from
    // the helper, not from the test that calls it.
    std::vector<TCoVrt> p;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            p.push_back({E + s * i, N + s * j, f(s * i, s * j)});
    UnisciPuntiInVrt(p, d.tri);
    ASSERT_EQ(TriangolaDtm(d).risultato, TRI_OK);
}

TEST(CalcCvLv, PlaneGivesStraightContoursOfExactLength)
{
    CDtm d;
    // The plane rises 1 m for every 10 m in x across 100 m, so z runs from 100 to 110.
    Griglia(d, 10, 10, [](double dx, double) { return 100 + dx / 10; });   // z 100 .. 110
    d.opzCvLv.equidistanza = 1;
    d.opzCvLv.tensione = -1;
    // Spline checking is turned off, so the contours are compared as fitted without any
    // stiffening.
    d.opzCvLv.verificaSpline = false;
    const TEsitoCvLv r = CCalcCvLv(d).Calcola();
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.livelli.size(), 11u);   // zmin is a level, and so is zmax
    for (size_t k = 0; k < r.livelli.size(); ++k) {
        EXPECT_EQ(r.livelli[k].livello, 100.0 + double(k));
        EXPECT_EQ(r.livelli[k].polilinee, 1) << k;   // an on-level side gives one piece
        // Each contour is the line x = E + 10·(level − 100) across the 100 m height of the grid,
        // so its length is exactly 100.
        EXPECT_NEAR(r.livelli[k].lunghezza, 100.0, 1e-9) << k;
    }
    // Each contour runs through vertices only where it crosses a side.
    for (size_t c = 0; c < d.cvlv.NumCvLv(); ++c)
        for (const TVrtPol& v : d.cvlv.CvLv(c).vrt)
            EXPECT_NEAR(v.x, E + 10 * (d.cvlv.CvLv(c).livello - 100), 1e-9);
}

TEST(CalcCvLv, ParaboloidGivesOneClosedRingPerLevel)
{
    CDtm d;
    // The bowl's centre (50.3, 49.7) is off the 2.5 m grid nodes. Its lowest point is z = 20.
    Griglia(d, 40, 2.5, [](double dx, double dy) {
        const double a = dx - 50.3, b = dy - 49.7;
        return 20 + (a * a + b * b) / 100;
    });
    d.opzCvLv.equidistanza = 2.5;
    d.opzCvLv.verificaSpline = true;
    const TEsitoCvLv r = CCalcCvLv(d).Calcola();
    ASSERT_TRUE(r.ok);
    int anelli = 0;
    for (const auto& lv : r.livelli) {
        // A level z is a circle of radius √((z − 20)·100). For example, z = 30 gives radius 10 and
        // a length of about 62.83, checked to within 1%.
        const double raggio = std::sqrt((lv.livello - 20) * 100);
        // 49.7 is the centre's distance to the nearest grid edge; the ring is skipped if it comes
        // within 3 m of that edge.
        if (raggio + 3 > 49.7)
            continue;   // the ring leaves the grid
        ++anelli;
        EXPECT_EQ(lv.polilinee, 1) << lv.livello;
        EXPECT_EQ(lv.chiuse, 1) << lv.livello;
        EXPECT_NEAR(lv.lunghezza, 2 * std::numbers::pi * raggio, 0.01 * 2 * std::numbers::pi * raggio) << lv.livello;
    }
    EXPECT_GE(anelli, 8);
    EXPECT_EQ(r.aggiustamenti, 0);   // smooth nested rings never cross
    for (size_t c = 0; c < d.cvlv.NumCvLv(); ++c) {
        const TSngCvLv& cv = d.cvlv.CvLv(c);
        if (cv.Chiusa()) {   // rings end on exactly their first point
            EXPECT_EQ(cv.vrt.front().x, cv.vrt.back().x);
            EXPECT_EQ(cv.vrt.front().y, cv.vrt.back().y);
        }
    }
}

TEST(CalcCvLv, LevelsAreRefusedOrBoundedAndInvalidHeightsIgnored)
{
    CDtm d;
    // Heights on the diagonal dx + dy = 20 are invalid, and all other heights are 100 + dx, which
    // runs from 100 to 140.
    Griglia(d, 4, 10, [](double dx, double dy) { return dx + dy == 20 ? VAL_NON_VALIDO : 100 + dx; });
    // A spacing of zero, a negative value, NaN or 1e-9 must each be refused with a non-empty
    // message.
    for (double e : {0.0, -1.0, std::nan(""), 1e-9}) {
        d.opzCvLv.equidistanza = e;
        const TEsitoCvLv r = CCalcCvLv(d).Calcola();
        EXPECT_FALSE(r.ok) << e;
        EXPECT_FALSE(r.errore.empty());
    }
    d.opzCvLv.equidistanza = 5;
    const TEsitoCvLv r = CCalcCvLv(d).Calcola();
    ASSERT_TRUE(r.ok);
    // The levels must still span 100 to 140 despite the invalid heights.
    EXPECT_EQ(r.livelli.front().livello, 100);
    EXPECT_EQ(r.livelli.back().livello, 140);
}

// The fitted curve at the points a fixture lists ("interval fraction x y",
// made by tests/data/make_splines.py with scipy); returns how many there were.
int ConfrontaConScipy(const char* fixture, const std::vector<double>& x, const std::vector<double>& y, bool chiusa)
{
    TSplineFit f;
    // A tension of −1e-6 is almost zero, which is the limit the scipy cubic splines are compared
    // with.
    EXPECT_TRUE(AdattaSpline(x, y, -1e-6, chiusa, f));
    std::ifstream in(rtest::DataPath(fixture));
    std::string riga;
    int n = 0;
    while (std::getline(in, riga)) {
        if (riga.empty() || riga[0] == '#')
            continue;
        std::istringstream s(riga);
        // The classic locale makes the fixture's "." decimals parse whatever the global locale is.
        s.imbue(std::locale::classic());
        size_t i;
        double fr, ex, ey;
        s >> i >> fr >> ex >> ey;
        double px, py;
        // The fixture gives a fraction of interval i; multiplying it by f.h[i] turns it into the
        // parameter PuntoSpline takes.
        PuntoSpline(x, y, f, i, fr * f.h[i], px, py);
        EXPECT_NEAR(px, ex, 1e-8) << riga;
        EXPECT_NEAR(py, ey, 1e-8) << riga;
        ++n;
    }
    return n;
}

TEST(Spline, RingWithVanishingTensionIsScipysPeriodicCubicSpline)
{
    // The eight points end where they begin at (0, 0), which closes the ring; the fixture must
    // supply 21 rows.
    EXPECT_EQ(ConfrontaConScipy("spline_ring.txt", {0, 10, 17, 15, 6, -2, -3, 0}, {0, -1, 4, 12, 14, 9, 3, 0}, true), 21);
}

TEST(Spline, OpenCurveWithVanishingTensionIsScipysClampedCubicSpline)
{
    // End directions from the first and last three vertices (σ < 0).
    EXPECT_EQ(ConfrontaConScipy("spline_open.txt", {0, 10, 18, 30, 33}, {0, 6, 2, 7, 20}, false), 12);
}

TEST(Spline, OpenCurveIsSmoothThroughEveryVertexAndHighTensionIsThePolyline)
{
    const std::vector<double> x = {E, E + 10, E + 18, E + 30, E + 33};
    const std::vector<double> y = {N, N + 6, N + 2, N + 7, N + 20};
    // Three tensions are tried, from nearly free (−0.01) to stiff (−8).
    for (double sigma : {-0.01, -1.0, -8.0}) {
        TSplineFit f;
        ASSERT_TRUE(AdattaSpline(x, y, sigma, false, f));
        for (size_t i = 1; i + 1 < x.size(); ++i) {
            // Equal slopes either side of vertex i.
            const double dt = 1e-4;
            double ax, ay, bx, by, cx, cy, dx, dy;
            PuntoSpline(x, y, f, i - 1, f.h[i - 1] - dt, ax, ay);
            PuntoSpline(x, y, f, i - 1, f.h[i - 1], bx, by);
            PuntoSpline(x, y, f, i, 0, cx, cy);
            PuntoSpline(x, y, f, i, dt, dx, dy);
            // The end of interval i − 1 and the start of interval i must land exactly on vertex i.
            EXPECT_EQ(bx, x[i]);
            EXPECT_EQ(cy, y[i]);
            EXPECT_NEAR((bx - ax) / dt, (dx - cx) / dt, 1e-3) << sigma << ' ' << i;
            EXPECT_NEAR((by - ay) / dt, (dy - cy) / dt, 1e-3) << sigma << ' ' << i;
        }
    }
    TSplineFit f;
    // At tension −2000, the middle of interval 1 must lie within 1 mm of the chord's midpoint,
    // which is (14, 4) from the origin.
    ASSERT_TRUE(AdattaSpline(x, y, -2000, false, f));
    double px, py;
    PuntoSpline(x, y, f, 1, f.h[1] / 2, px, py);
    EXPECT_NEAR(px, (x[1] + x[2]) / 2, 1e-3);
    EXPECT_NEAR(py, (y[1] + y[2]) / 2, 1e-3);
}

TEST(IrrigidisciTensione, DoublesUpToFiftyKeepingTheSign)
{
    // The traced values are 0 → 1, then doubling with the sign kept (−3 → −6), with the size
    // capped at 50 (−40 → −50, 50 → 50).
    EXPECT_EQ(IrrigidisciTensione(0), 1);
    EXPECT_EQ(IrrigidisciTensione(-3), -6);
    EXPECT_EQ(IrrigidisciTensione(2), 4);
    EXPECT_EQ(IrrigidisciTensione(-40), -50);
    EXPECT_EQ(IrrigidisciTensione(50), 50);
}

TEST(CalcCvLv, RunAsksDrawsAndRecordsTheContourAsUserData)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    CDtm d;
    Griglia(d, 10, 5, [](double dx, double dy) { return 10 + dx / 7 + dy / 11; });
    CLumaEng eng;
    CDisDtm dis(d, eng);
    CCalcCvLv calc(d, &dis, &eng);
    // The scripted options answer sets a spacing of 1 and a tension of −1 for Esegui.
    sink.ScriptAnswer(DGCL_ASK_OPZ_CVLV, "e=1 s=-1");
    ASSERT_TRUE(calc.Esegui());
    ASSERT_GT(d.cvlv.NumCvLv(), 0u);
    EXPECT_EQ(dis.EntCvLv().size(), d.cvlv.NumCvLv());
    const int e = dis.EntCvLv().front();
    EXPECT_EQ(eng.GetUserTypeOfEnt(e), DISDTM_TIPO_CVLV);
    // Each drawn entity's user data holds the address of its contour record in d.cvlv.
    EXPECT_EQ(eng.GetUserDataOfEnt(e), reinterpret_cast<intptr_t>(&d.cvlv.CvLv(0)));
    EXPECT_TRUE(d.IsModificato());
    // A second run asks first; No keeps everything.
    sink.ScriptButton(hostui::AnswerNo);
    // Answering No makes Esegui return false and leaves both the records and the entities as they
    // were.
    EXPECT_FALSE(calc.Esegui());
    EXPECT_EQ(dis.EntCvLv().size(), d.cvlv.NumCvLv());
}

// Whether two contours of adjacent levels have fitted curves that cross,
// found by sampling each interval 100 times and testing every pair of pieces
// (slow and plain, unlike the run's own check).
bool CurveCheSiIncrociano(const CDtm& d)
{
    // Samples each interval 100 times, at t = corda·k/100, through TrovaSngValSpline, and then
    // appends the last vertex. Subtracting E and N keeps the cross products small enough to stay
    // precise.
    auto campioni = [](const TSngCvLv& c) {
        std::vector<std::pair<double, double>> p;
        for (size_t i = 0; i + 1 < c.vrt.size(); ++i) {
            const TVrtPol &a = c.vrt[i], &b = c.vrt[i + 1];
            for (int k = 0; k < 100; ++k) {
                const double t = a.corda * k / 100.0;
                p.emplace_back(TrovaSngValSpline(a.corda, t, c.sigmaP, a.x, b.x, a.xpp, b.xpp) - E,
                               TrovaSngValSpline(a.corda, t, c.sigmaP, a.y, b.y, a.ypp, b.ypp) - N);
            }
        }
        p.emplace_back(c.vrt.back().x - E, c.vrt.back().y - N);
        return p;
    };
    // Gives the sign of the cross product: 1 if b is left of o→a, −1 if right, 0 if on the line.
    auto lato = [](std::pair<double, double> o, std::pair<double, double> a, std::pair<double, double> b) {
        const double v = (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    const double e = d.opzCvLv.equidistanza;
    for (size_t i = 0; i < d.cvlv.NumCvLv(); ++i)
        for (size_t j = 0; j < d.cvlv.NumCvLv(); ++j) {
            // Only the pair in which j lies one spacing below i is kept, within 1e-7, so each
            // adjacent pair of levels is tested once.
            if (std::fabs(d.cvlv.CvLv(j).livello - (d.cvlv.CvLv(i).livello - e)) > 1e-7)
                continue;
            const auto a = campioni(d.cvlv.CvLv(i)), b = campioni(d.cvlv.CvLv(j));
            bool incrocio = false;
            for (size_t p = 0; p + 1 < a.size() && !incrocio; ++p)
                for (size_t q = 0; q + 1 < b.size() && !incrocio; ++q)
                    incrocio = lato(a[p], a[p + 1], b[q]) * lato(a[p], a[p + 1], b[q + 1]) < 0 &&
                               lato(b[q], b[q + 1], a[p]) * lato(b[q], b[q + 1], a[p + 1]) < 0;
            if (incrocio)
                return true;
        }
    return false;
}

TEST(CalcCvLv, CrossingContoursAreStiffenedOnceAskedAndTheLimitIsTold)
{
    // z = min(dx, dy): every contour is an L with a right-angle corner, and a
    // nearly cubic curve bulges out of the corner over the contour below.
    const struct {
        const char* nome;
        int lati;              // of the grid, 10 m squares
        double equidistanza;
        int risposta;          // to the question whether to adjust (10644)
        bool incrociAllaFine;  // some crossing left at the end
        bool limite;           // told that the stiffest tension was reached (10645)
    } casi[] = {
        {"irrigidite_fino_a_non_incrociarsi", 4, 0.5, hostui::AnswerYes, false, false},
        {"rifiutato", 4, 0.5, hostui::AnswerNo, true, false},
        {"troppo_vicine_anche_al_limite", 2, 0.02, hostui::AnswerYes, true, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        hostui::RecordingSink sink;
        hostui::ScopedSink scoped(sink);
        CDtm d;
        Griglia(d, c.lati, 10, [](double dx, double dy) { return std::min(dx, dy); });
        d.opzCvLv.equidistanza = c.equidistanza;
        d.opzCvLv.tensione = -0.5;
        d.opzCvLv.verificaSpline = true;
        sink.ScriptButton(c.risposta);
        const TEsitoCvLv r = CCalcCvLv(d).Calcola();
        ASSERT_TRUE(r.ok);
        int domande = 0, avvisi = 0;
        for (const hostui::Message& m : sink.messages) {
            // Counts the messages whose text equals string 10644 (the question) and string 10645
            // (the limit notice).
            domande += m.text == DgclGetString(10644);
            avvisi += m.text == DgclGetString(10645);
        }
        EXPECT_EQ(domande, 1) << "asked once in the run";
        EXPECT_EQ(avvisi, c.limite ? 1 : 0) << "the limit told once at most";
        // Starting at 0 and taking the minimum tension finds the stiffest contour.
        double piuRigida = 0;
        for (size_t k = 0; k < d.cvlv.NumCvLv(); ++k) {
            piuRigida = std::min(piuRigida, d.cvlv.CvLv(k).sigma);
            EXPECT_GE(d.cvlv.CvLv(k).sigma, -50) << "never stiffer than -50";
        }
        if (c.risposta == hostui::AnswerYes) {
            EXPECT_GT(r.aggiustamenti, 0);
            // One doubling of −0.5 already gives −1.
            EXPECT_LE(piuRigida, -1) << "stiffened by doubling";
            if (c.limite) {
                // Repeated doubling of −0.5 runs −1, −2, … −32, and the next step reaches the cap
                // of −50.
                EXPECT_EQ(piuRigida, -50);
            }
        } else {
            EXPECT_EQ(r.aggiustamenti, 0);
            EXPECT_EQ(piuRigida, -0.5) << "left as fitted";
        }
        EXPECT_EQ(CurveCheSiIncrociano(d), c.incrociAllaFine);
    }
}

}  // namespace
