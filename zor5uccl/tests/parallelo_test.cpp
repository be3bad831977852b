// SPDX-License-Identifier: MIT
// The terrain model on several threads gives what it gives on one: the same
// vertices, triangles, neighbours and contours, bit for bit, on random
// points, grids, co-circular points, sets with breaklines and steep ground.
#include "CalcCvLv.h"
#include "OrdinaChiavi.h"
#include "Parallelo.h"
#include "TriangolaDtm.h"

#include <hostui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr double E = 1500000.0, N = 4900000.0;

struct Insieme {
    const char* nome;
    std::vector<TCoVrt> punti;
    std::vector<std::vector<TCoVrt>> linee;
};

double Quota(double x, double y)
{
    return 100.0 + 8.0 * std::sin(x / 37.0) + 5.0 * std::cos(y / 23.0);
}

Insieme Casuale(int n, uint32_t seme)
{
    Insieme s{"casuale", {}, {}};
    std::mt19937 g(seme);
    std::uniform_real_distribution<double> u(0.0, 400.0);
    for (int i = 0; i < n; ++i) {
        const double x = std::round(u(g) * 1000) / 1000, y = std::round(u(g) * 1000) / 1000;
        s.punti.push_back({E + x, N + y, Quota(x, y)});
    }
    return s;
}

// Few points on steep ground: triangles that span tens of levels, so that a
// block of levels finds many of its first level's triangles among those
// that joined far below it.
Insieme Ripido()
{
    Insieme s{"ripido", {}, {}};
    std::mt19937 g(5);
    std::uniform_real_distribution<double> u(0.0, 400.0);
    for (int i = 0; i < 3000; ++i) {
        const double x = std::round(u(g) * 1000) / 1000, y = std::round(u(g) * 1000) / 1000;
        s.punti.push_back({E + x, N + y, 100.0 + 60.0 * std::sin(x / 37.0) + 5.0 * std::cos(y / 23.0)});
    }
    return s;
}

Insieme Griglia(int lato)
{
    Insieme s{"griglia", {}, {}};
    for (int j = 0; j < lato; ++j)
        for (int i = 0; i < lato; ++i)
            s.punti.push_back({E + 2.0 * i, N + 2.0 * j, Quota(2.0 * i, 2.0 * j)});
    return s;
}

// Rings of points on concentric circles (every ring's points co-circular)
// and, far apart, a grid: every square of it has four co-circular corners.
Insieme Cocircolari()
{
    Insieme s{"cocircolari", {}, {}};
    for (int r = 1; r <= 40; ++r)
        for (int k = 0; k < 64; ++k) {
            const double a = 2 * std::numbers::pi * k / 64;
            const double x = 200 + 4.0 * r * std::cos(a), y = 200 + 4.0 * r * std::sin(a);
            s.punti.push_back({E + x, N + y, Quota(x, y)});
        }
    for (int j = 0; j < 60; ++j)
        for (int i = 0; i < 60; ++i)
            s.punti.push_back({E + 500 + 3.0 * i, N + 3.0 * j, Quota(3.0 * i, 3.0 * j)});
    return s;
}

// A grid whose heights are all on levels of 0.5 (contours through vertices
// and along sides), cut flat at a level on top and between two levels at the
// bottom (flat areas that no contour crosses and flat areas on a level).
Insieme QuoteSuiLivelli()
{
    Insieme s{"quote sui livelli", {}, {}};
    for (int j = 0; j < 90; ++j)
        for (int i = 0; i < 90; ++i) {
            const double x = 2.0 * i, y = 2.0 * j;
            const double z = std::clamp(std::round(Quota(x, y) * 2) / 2, 95.25, 106.0);
            s.punti.push_back({E + x, N + y, z});
        }
    return s;
}

// Random points crossed by breaklines whose vertices are among the points.
Insieme ConVincoli()
{
    Insieme s = Casuale(12000, 7);
    s.nome = "vincoli";
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(5.0, 395.0);
    for (int l = 0; l < 60; ++l) {
        std::vector<TCoVrt> linea;
        const double x0 = u(g), y0 = u(g);
        for (int k = 0; k < 5; ++k) {
            const double x = std::round((x0 + 3.1 * k) * 1000) / 1000, y = std::round((y0 + 1.7 * k) * 1000) / 1000;
            linea.push_back({E + x, N + y, Quota(x, y)});
            s.punti.push_back(linea.back());
        }
        s.linee.push_back(std::move(linea));
    }
    return s;
}

// Points that mostly merge: 25000 points over 4000 places, each point off
// its place by less than half a millimetre (the place's vertex then the
// mean), some without a height.
Insieme Doppi()
{
    Insieme s{"doppi", {}, {}};
    std::mt19937 g(13);
    std::uniform_int_distribution<int> posto(0, 3999);
    std::uniform_real_distribution<double> scarto(-0.0004, 0.0004);
    for (int i = 0; i < 25000; ++i) {
        const int k = posto(g);
        const double x = 5.0 * (k % 80) + 0.37 * (k / 80 % 3), y = 5.0 * (k / 80) + scarto(g);
        const double dx = i % 3 == 0 ? 0.0 : scarto(g);
        s.punti.push_back({E + x + dx, N + y, i % 7 == 0 ? VAL_NON_VALIDO : Quota(x, y) + scarto(g)});
    }
    return s;
}

struct Esito {
    TEsitoTri tri;
    std::vector<TCoVrt> vertici;
    std::vector<int32_t> sorgenti;
    std::vector<TTriangolo> triangoli;
    TEsitoCvLv curve;
    std::vector<double> verticiCurve;   // level, then x, y, xpp, ypp, chord of each vertex
};

Esito Esegui(const Insieme& s, int thread)
{
    CDtm d;
    UnisciPuntiInVrt(s.punti, d.tri, thread);
    for (const auto& l : s.linee)
        d.vnc.AddPolilinea(l);
    Esito r;
    r.tri = TriangolaDtm(d, {}, thread);
    r.vertici = d.tri.Vertici();
    r.sorgenti = d.tri.Sorgenti();
    r.triangoli = d.tri.Triangoli();
    d.opzCvLv.equidistanza = 0.5;
    d.opzCvLv.tensione = -1;
    d.opzCvLv.verificaSpline = false;
    r.curve = CCalcCvLv(d).Calcola({}, thread);
    for (size_t i = 0; i < d.cvlv.NumCvLv(); ++i) {
        const TSngCvLv& c = d.cvlv.CvLv(i);
        r.verticiCurve.push_back(c.livello);
        for (const TVrtPol& v : c.vrt)
            r.verticiCurve.insert(r.verticiCurve.end(), {v.x, v.y, v.xpp, v.ypp, v.corda, v.estX, v.estY});
    }
    return r;
}

bool UgualiBit(const void* a, const void* b, size_t n)
{
    return n == 0 || std::memcmp(a, b, n) == 0;
}

TEST(TerrenoParallelo, EveryThreadCountGivesTheOneThreadModelAndContours)
{
    const Insieme insiemi[] = {Casuale(20000, 3), Griglia(120), Cocircolari(), ConVincoli(), QuoteSuiLivelli(), Doppi(),
                               Ripido()};
    for (const Insieme& s : insiemi) {
        const Esito uno = Esegui(s, 1);
        ASSERT_EQ(uno.tri.risultato, TRI_OK) << s.nome;
        if (std::string(s.nome) == "doppi") {
            EXPECT_LE(uno.vertici.size(), 4000U) << "the points merge into their places";
        }
        ASSERT_GT(uno.curve.polilinee, 0) << s.nome;
        if (!s.linee.empty()) {
            EXPECT_GT(uno.tri.vincoli, 0) << s.nome;
        }
        for (int t : {2, 3, 8}) {
            const Esito n = Esegui(s, t);
            const std::string dove = std::string(s.nome) + ", " + std::to_string(t) + " thread";
            EXPECT_EQ(n.tri.triangoli, uno.tri.triangoli) << dove;
            EXPECT_EQ(n.tri.vincoli, uno.tri.vincoli) << dove;
            EXPECT_EQ(n.tri.vincoliMancanti, uno.tri.vincoliMancanti) << dove;
            ASSERT_EQ(n.vertici.size(), uno.vertici.size()) << dove;
            EXPECT_TRUE(UgualiBit(n.vertici.data(), uno.vertici.data(), n.vertici.size() * sizeof(TCoVrt))) << dove;
            EXPECT_EQ(n.sorgenti, uno.sorgenti) << dove;
            ASSERT_EQ(n.triangoli.size(), uno.triangoli.size()) << dove;
            for (size_t i = 0; i < n.triangoli.size(); ++i) {
                ASSERT_EQ(n.triangoli[i].v, uno.triangoli[i].v) << dove << ", triangolo " << i;
                ASSERT_EQ(n.triangoli[i].adj, uno.triangoli[i].adj) << dove << ", triangolo " << i;
            }
            EXPECT_EQ(n.curve.polilinee, uno.curve.polilinee) << dove;
            EXPECT_EQ(n.curve.livelli.size(), uno.curve.livelli.size()) << dove;
            ASSERT_EQ(n.verticiCurve.size(), uno.verticiCurve.size()) << dove;
            EXPECT_TRUE(UgualiBit(n.verticiCurve.data(), uno.verticiCurve.data(), n.verticiCurve.size() * sizeof(double)))
                << dove;
        }
    }
}

// The contour check against the level below (asking once, then refitting
// curves already stored) makes the same adjustments on any thread count: on
// z = min(dx, dy) every contour is an L whose fitted curve bulges over the
// one below.
TEST(TerrenoParallelo, ContourCheckAdjustsAlikeOnAnyThreadCount)
{
    std::vector<TCoVrt> p;
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i)
            p.push_back({E + 10.0 * i, N + 10.0 * j, std::min(10.0 * i, 10.0 * j)});
    auto curve = [&](int thread) {
        hostui::RecordingSink sink;
        hostui::ScopedSink scoped(sink);
        sink.ScriptButton(hostui::AnswerYes);
        CDtm d;
        UnisciPuntiInVrt(p, d.tri, thread);
        EXPECT_EQ(TriangolaDtm(d, {}, thread).risultato, TRI_OK);
        d.opzCvLv.equidistanza = 0.5;
        d.opzCvLv.tensione = -0.5;
        d.opzCvLv.verificaSpline = true;
        const TEsitoCvLv r = CCalcCvLv(d).Calcola({}, thread);
        std::vector<double> v{static_cast<double>(r.aggiustamenti), static_cast<double>(sink.messages.size())};
        for (size_t i = 0; i < d.cvlv.NumCvLv(); ++i) {
            v.push_back(d.cvlv.CvLv(i).sigma);
            for (const TVrtPol& q : d.cvlv.CvLv(i).vrt)
                v.insert(v.end(), {q.x, q.y, q.xpp, q.ypp});
        }
        return v;
    };
    const auto uno = curve(1);
    ASSERT_GT(uno[0], 0) << "some contour adjusted";
    EXPECT_EQ(curve(2), uno);
    EXPECT_EQ(curve(5), uno);
}

// The same check on random ground, where the fitted curves of neighbouring
// levels cross often: many contours a level, pairs found crossing first on
// the threads, then refitted (both sides, several rounds) by the caller.
TEST(TerrenoParallelo, ContourCheckOnRandomGroundIsTheSameOnAnyThreadCount)
{
    Insieme s = Casuale(1200, 5);
    std::mt19937 g(9);
    std::uniform_real_distribution<double> u(-0.6, 0.6);
    for (TCoVrt& p : s.punti)
        p.z += u(g);   // rough ground: the curves wiggle
    auto curve = [&](int thread) {
        hostui::RecordingSink sink;
        hostui::ScopedSink scoped(sink);
        sink.ScriptButton(hostui::AnswerYes);
        CDtm d;
        UnisciPuntiInVrt(s.punti, d.tri, thread);
        EXPECT_EQ(TriangolaDtm(d, {}, thread).risultato, TRI_OK);
        d.opzCvLv.equidistanza = 0.5;
        d.opzCvLv.tensione = -1;
        d.opzCvLv.verificaSpline = true;
        const TEsitoCvLv r = CCalcCvLv(d).Calcola({}, thread);
        std::vector<double> v{static_cast<double>(r.aggiustamenti), static_cast<double>(r.polilinee)};
        for (size_t i = 0; i < d.cvlv.NumCvLv(); ++i) {
            v.push_back(d.cvlv.CvLv(i).sigma);
            for (const TVrtPol& q : d.cvlv.CvLv(i).vrt)
                v.insert(v.end(), {q.x, q.y, q.xpp, q.ypp, q.corda, q.estX, q.estY});
        }
        return v;
    };
    const auto uno = curve(1);
    ASSERT_GT(uno[0], 10) << "contours adjusted";
    ASSERT_GT(uno[1], 50) << "contours made";
    for (int t : {2, 3}) {
        const auto n = curve(t);
        ASSERT_EQ(n.size(), uno.size()) << t;
        EXPECT_TRUE(UgualiBit(n.data(), uno.data(), n.size() * sizeof(double))) << t;
    }
}

// The bucket sort on threads: std::sort's order, ties by index, for keys
// with many repeats, for keys spread wide and for keys falling (negative
// ones among them), whose runs on the threads fill buckets far apart.
TEST(TerrenoParallelo, BucketSortOnThreadsIsStdSort)
{
    std::mt19937 g(1);
    for (int caso = 0; caso < 3; ++caso) {
        std::vector<std::pair<double, int32_t>> v(50000);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = {caso == 0   ? static_cast<double>(g() % 300)
                    : caso == 1 ? std::ldexp(static_cast<double>(g()), -16)
                                : 1000.0 - 0.05 * static_cast<double>(i) + static_cast<double>(g() % 4),
                    static_cast<int32_t>(g() % 1000)};
        auto atteso = v;
        std::sort(atteso.begin(), atteso.end());
        for (int t : {1, 2, 7}) {
            auto w = v;
            OrdinaPerChiave(w, t);
            EXPECT_EQ(w, atteso) << caso << ", " << t;
        }
    }
}

// The dealing into buckets on threads puts every element where a stable
// sort by bucket puts it (each bucket in index order), whatever the count;
// refused after the counts, it deals nothing.
TEST(TerrenoParallelo, DealingIntoBucketsIsAStableSortByBucket)
{
    std::mt19937 g(5);
    for (const size_t secchi : {size_t{1}, size_t{7}, size_t{5000}}) {
        std::vector<size_t> b(30001);
        for (size_t& x : b)
            x = g() % 3 == 0 ? secchi - 1 : g() % secchi;   // the last bucket crowded
        std::vector<size_t> atteso(b.size());
        std::iota(atteso.begin(), atteso.end(), size_t{0});
        std::stable_sort(atteso.begin(), atteso.end(), [&](size_t x, size_t y) { return b[x] < b[y]; });
        for (int t : {1, 2, 3, 7}) {
            std::vector<size_t> fuori(b.size(), SIZE_MAX);
            std::vector<uint32_t> inizio;
            ASSERT_TRUE(DistribuisciInSecchi(
                b.size(), secchi, [&](size_t i) { return b[i]; }, [](const std::vector<uint32_t>&) { return true; },
                [&](size_t i, uint32_t k) { fuori[k] = i; }, t, inizio));
            EXPECT_EQ(fuori, atteso) << secchi << ", " << t;
            ASSERT_EQ(inizio.size(), secchi + 1);
            std::vector<uint32_t> conta(secchi + 1, 0);
            for (size_t x : b)
                ++conta[x + 1];
            std::partial_sum(conta.begin(), conta.end(), conta.begin());
            EXPECT_EQ(inizio, conta) << secchi << ", " << t;
            bool messo = false;
            EXPECT_FALSE(DistribuisciInSecchi(
                b.size(), secchi, [&](size_t i) { return b[i]; }, [](const std::vector<uint32_t>&) { return false; },
                [&](size_t, uint32_t) { messo = true; }, t, inizio));
            EXPECT_FALSE(messo);
        }
    }
}

TEST(TerrenoParallelo, TasksRunOnceEachAndAFailureComesBack)
{
    for (int t : {1, 2, 4}) {
        std::vector<std::atomic<int>> fatti(1000);
        PerOgniCompito(t, fatti.size(), [&](size_t i) { fatti[i].fetch_add(1); });
        for (size_t i = 0; i < fatti.size(); ++i)
            ASSERT_EQ(fatti[i].load(), 1) << t << ", " << i;
        EXPECT_THROW(PerOgniCompito(t, 100, [](size_t i) {
                         if (i == 37)
                             throw std::runtime_error("no");
                     }),
                     std::runtime_error)
            << t;
    }
    EXPECT_EQ(ThreadTerreno(3), 3);
    EXPECT_EQ(ThreadTerreno(1000), kMaxThreadTerreno);
    EXPECT_GE(ThreadTerreno(0), 1);
    EXPECT_EQ(ThreadTerreno(0, 100), 1) << "a small run left to choose stays on one thread";
    EXPECT_EQ(ThreadTerreno(2, 100), 2) << "a count asked for is kept";
}

}  // namespace
