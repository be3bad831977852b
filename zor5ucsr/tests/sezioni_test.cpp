// SPDX-License-Identifier: MIT
// Cross sections on a planar terrain model: ground heights, slope toes
// computed by hand, the distances of the sections, and the refusals that
// must leave the road as it was.
#include "CalcElemStra.h"
#include "CalcSezStra.h"
#include "CalcSngSezStra.h"
#include "CalcVolStra.h"
#include "VolumiStrada.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgsr.h>
#include <zor4dspf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The plane z = 100 + 0.1·x on a 10 m grid from x = -100 to xMax, y = -50 to 150.
CDtm Piano(int xMax = 100)
{
    CDtm dtm;
    CTri& t = dtm.tri;
    const int nx = (xMax + 100) / 10 + 1, ny = 21;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const double x = -100.0 + 10.0 * i;
            t.AddVrt(x, -50.0 + 10.0 * j, 100.0 + 0.1 * x);
        }
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const int a = j * nx + i, b = a + 1, c = a + nx + 1, d = a + nx;
            t.AddTri(a, b, c);
            t.AddTri(a, c, d);
        }
    EXPECT_TRUE(t.CalcolaAdiacenze());
    return dtm;
}

double Terreno(double x)
{
    return 100.0 + 0.1 * x;
}

// A road going north along x = 0 for 100 m, with its grade at `quota`: the
// offsets across its sections run east, so the ground there is 100 + 0.1·offset.
std::unique_ptr<CSngPrfl> Strada(double quota)
{
    auto s = std::make_unique<CSngPrfl>();
    s->nome = "ROAD";
    s->tipo = PRF_STRADA;
    TVrtPrfl a, b;
    a.x = 0, a.y = 0, a.z = 100, a.dist = 0, a.nome = "A";
    b.x = 0, b.y = 100, b.z = 100, b.dist = 100, b.nome = "B";
    s->vrt = {a, b};
    CPrgt p;
    TVrtPrgt v0, v1;
    v0.dist = 0, v0.quota = quota;
    v1.dist = 100, v1.quota = quota;
    p.vrt = {v0, v1};
    s->prgt.push_back(p);
    s->opzSez.intervallo = 20;
    s->opzSez.distPrima = 0;
    s->opzSez.semiLargSx = -10;
    s->opzSez.semiLargDx = 10;
    s->opzSez.usaSagoma = true;
    s->opzSez.nomeSagoma = "T7";
    return s;
}

CElementiStrada Elementi()
{
    CElementiStrada el;
    CSagomaStra s;
    s.nome = "T7";   // lanes ±3.5 at the grade, slopes 1.5 horizontal per vertical
    el.sagome.push_back(s);
    s.nome = "T6";
    s.corsie = {-3.0, 3.0};
    el.sagome.push_back(s);
    return el;
}

class Sezioni : public ::testing::Test {
protected:
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    CDtm tri = Piano();
    CElementiStrada el = Elementi();
    CPrfl set;

    CSngPrfl& Road(double quota)
    {
        return set.Add(Strada(quota));
    }
    bool Calcola(CSngPrfl& strada)
    {
        std::size_t i = 0;
        while (set.Get(i) != &strada)
            ++i;
        sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
        CCalcSezStra calc(el, tri, set, i);
        return calc.VerificaInitSez() && calc.CalcolaSezioni();
    }
};

struct CasoPiede {
    double quota;       // the grade
    double piedeSx;     // offset of the left slope's toe
    double piedeDx;
    bool riportoSx, riportoDx;
};

class Piedi : public Sezioni, public ::testing::WithParamInterface<CasoPiede> {};

// Fill 1 m over the axis: left edge (-3.5, 101) over ground 99.65, the slope
// 101 − e/1.5 meets 99.65 − 0.1·e at e = 1.35/(2/3 − 1/10) = 40.5/17;
// right edge (3.5, 101) over 100.35: e = 0.65/(2/3 + 1/10) = 19.5/23.
// Cut 1 m under the axis mirrors them.
INSTANTIATE_TEST_SUITE_P(Sezione, Piedi,
                         ::testing::Values(CasoPiede{101, -3.5 - 40.5 / 17, 3.5 + 19.5 / 23, true, true},
                                           CasoPiede{99, -3.5 - 19.5 / 23, 3.5 + 40.5 / 17, false, false}));

TEST_P(Piedi, SlopeToesAtTheHandComputedOffsets)
{
    const CasoPiede& c = GetParam();
    CSngPrfl& strada = Road(c.quota);
    ASSERT_TRUE(Calcola(strada));
    // Every 20 m from the start, the last at the end: 6 sections.
    ASSERT_EQ(strada.sezioni.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const CSngPrfl& s = *strada.sezioni[i];
        EXPECT_EQ(s.nome, "S" + std::to_string(i + 1) + "-ROAD");
        EXPECT_DOUBLE_EQ(s.distProgr, 20.0 * i);
        EXPECT_DOUBLE_EQ(s.distDaSezPrec, i ? 20.0 : 0.0);
        for (const TVrtPrfl& v : s.vrt)
            EXPECT_NEAR(v.z, Terreno(v.dist), 1e-9) << s.nome << " offset " << v.dist;
        EXPECT_DOUBLE_EQ(s.vrt.front().dist, -10);
        EXPECT_DOUBLE_EQ(s.vrt.back().dist, 10);
        ASSERT_EQ(s.prgt.size(), 1u);
        const CPrgt& p = s.prgt[0];
        EXPECT_NEAR(p.vrt.front().dist, c.piedeSx, 1e-9);
        EXPECT_NEAR(p.vrt.back().dist, c.piedeDx, 1e-9);
        EXPECT_NEAR(p.vrt.front().diff, 0, 1e-9);
        EXPECT_NEAR(p.vrt.back().diff, 0, 1e-9);
        EXPECT_EQ(s.sagoma, "T7");
    }
    CCalcSngSezStra fit(el, el.sagome[0], strada, *strada.sezioni[0]);
    ASSERT_TRUE(fit.CalcSagoma(0));
    EXPECT_EQ(fit.LatoSx().riporto, c.riportoSx);
    EXPECT_EQ(fit.LatoDx().riporto, c.riportoDx);
    EXPECT_TRUE(fit.LatoSx().terreno);
}

TEST_F(Sezioni, VolumesOfTheFittedSections)
{
    // Fill section: core 7 m² (1 − 0.1·o over ±3.5), left slope 1.35·(40.5/17)/2,
    // right 0.65·(19.5/23)/2: 8.8836 m² on 100 m, ≈ 888.4 m³ (areas from
    // values rounded to the centimetre).
    CSngPrfl& strada = Road(101);
    ASSERT_TRUE(Calcola(strada));
    CCalcVolStra calc(nullptr, strada);
    calc.SetFileReport(::testing::TempDir() + "sezioni_volstra.txt");
    ASSERT_TRUE(calc.EffettuaCalcolo()) << calc.GetErrore();
    EXPECT_NEAR(calc.GetTotRiporto(), 7 * 100 + 1.35 * 40.5 / 17 / 2 * 100 + 0.65 * 19.5 / 23 / 2 * 100, 1.0);
    EXPECT_EQ(calc.GetTotSterro(), 0);
}

TEST_F(Sezioni, AnEdgeWithoutGroundGetsNoSlope)
{
    tri = Piano(0);   // the model ends at x = 0: nothing under the right edge
    CSngPrfl& strada = Road(101);
    ASSERT_TRUE(Calcola(strada));
    const CPrgt& p = strada.sezioni[1]->prgt[0];
    EXPECT_NEAR(p.vrt.front().dist, -3.5 - 40.5 / 17, 1e-9);
    EXPECT_DOUBLE_EQ(p.vrt.back().dist, 3.5);
}

TEST_F(Sezioni, RangeAndFirstDistance)
{
    CSngPrfl& strada = Road(101);
    strada.opzSez.distPrima = 5;
    strada.opzSez.rangeIni = 20;
    strada.opzSez.rangeFin = 70;
    ASSERT_TRUE(Calcola(strada));
    // 5, 25, 45, 65, 85, and the end at 100: only 25, 45, 65 fall in [20, 70].
    ASSERT_EQ(strada.sezioni.size(), 3u);
    EXPECT_DOUBLE_EQ(strada.sezioni[0]->distProgr, 25);
    EXPECT_EQ(strada.sezioni[0]->nome, "S1-ROAD");
    EXPECT_DOUBLE_EQ(strada.sezioni[2]->distProgr, 65);
}

TEST_F(Sezioni, IntervalsThatCannotAdvanceAreRefusedBeforeAnyChange)
{
    for (double intervallo : {0.0, 0.006, -1.0, 0.001}) {
        CPrfl s;
        auto road = Strada(101);
        road->opzSez.intervallo = intervallo;
        auto vecchia = std::make_unique<CSngPrfl>();
        vecchia->nome = "OLD";
        vecchia->distProgr = 10;
        road->AddSezione(std::move(vecchia));
        CSngPrfl& r = s.Add(std::move(road));
        sink.ScriptButton(hostui::AnswerNo);   // keep the existing sections
        sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
        CCalcSezStra calc(el, tri, s, 0);
        EXPECT_FALSE(calc.VerificaInitSez()) << intervallo;
        EXPECT_FALSE(calc.CalcolaSezioni()) << intervallo;
        ASSERT_EQ(r.sezioni.size(), 1u) << intervallo;
        EXPECT_EQ(r.sezioni[0]->nome, "OLD");
    }
}

// Existing sections go, with their traces in the drawing, as soon as the user
// agrees to delete them, whatever is answered after; a "no" keeps them.
TEST_F(Sezioni, ExistingSectionsGoAsSoonAsTheUserAgrees)
{
    struct Caso {
        const char* nome;
        int bottone;            // the answer to "delete the sections?"
        bool rispostaOpzioni;   // the options dialog confirmed
        const char* sagoma;
        bool fatto;
    };
    const Caso casi[] = {
        {"options cancelled", hostui::AnswerYes, false, "T7", false},
        {"unknown template", hostui::AnswerYes, true, "NONE", false},
        {"all confirmed", hostui::AnswerYes, true, "T7", true},
        {"kept", hostui::AnswerNo, false, "T7", false},
    };
    for (const Caso& c : casi) {
        CPrfl s;
        auto road = Strada(101);
        road->opzSez.nomeSagoma = c.sagoma;
        auto vecchia = std::make_unique<CSngPrfl>();
        vecchia->nome = "OLD";
        vecchia->distProgr = 50;
        for (double x : {-10.0, 0.0, 10.0}) {
            TVrtPrfl v;
            v.x = x, v.y = 50, v.z = Terreno(x), v.dist = x;
            vecchia->vrt.push_back(v);
        }
        road->AddSezione(std::move(vecchia));
        CSngPrfl& r = s.Add(std::move(road));
        CLumaEng eng;
        ASSERT_GT(CDisPlanStra(eng, r).DisSezione(*r.sezioni[0]), 0);
        sink.ScriptButton(c.bottone);
        if (c.rispostaOpzioni)
            sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
        CCalcSezStra calc(el, tri, s, 0);
        calc.SetDisegno(&eng);
        EXPECT_EQ(calc.VerificaInitSez(), c.fatto) << c.nome;
        int tracce = 0;
        for (CLumaEntIterator it(eng); *it; ++it)
            tracce += eng.GetUserTypeOfEnt(*it) == DSPF_USER_SEZIONE;
        if (c.bottone == hostui::AnswerNo) {
            ASSERT_EQ(r.sezioni.size(), 1u) << c.nome;
            EXPECT_EQ(r.sezioni[0]->nome, "OLD") << c.nome;
            EXPECT_GT(tracce, 0) << c.nome;
        } else {
            EXPECT_TRUE(r.sezioni.empty()) << c.nome;
            EXPECT_EQ(tracce, 0) << c.nome;
        }
    }
}

TEST_F(Sezioni, AnotherTemplateMovesTheLaneEdges)
{
    CSngPrfl& strada = Road(101);
    ASSERT_TRUE(Calcola(strada));
    CSngPrfl& s = *strada.sezioni[2];
    const std::vector<CPrgt> prima = s.prgt;
    // An unknown template changes nothing.
    EXPECT_FALSE(FChangeSagToSez(el, set, tri, s, "NONE"));
    ASSERT_EQ(s.prgt.size(), 1u);
    EXPECT_EQ(s.prgt[0].vrt.size(), prima[0].vrt.size());
    EXPECT_EQ(s.sagoma, "T7");
    // T6: lanes ±3, the lane-edge points move there, the template is fitted.
    // The result is false even when the template was fitted.
    EXPECT_FALSE(FChangeSagToSez(el, set, tri, s, "T6"));
    EXPECT_EQ(s.sagoma, "T6");
    std::vector<double> principali;
    for (const TVrtPrfl& v : s.vrt)
        if (v.EstPrincipale())
            principali.push_back(v.dist);
    ASSERT_EQ(principali.size(), 5u);
    EXPECT_NEAR(principali[1], -3.0, 1e-9);
    EXPECT_NEAR(principali[3], 3.0, 1e-9);
    for (const TVrtPrfl& v : s.vrt) {
        EXPECT_NEAR(v.z, Terreno(v.dist), 1e-9);
        EXPECT_NEAR(v.x, v.dist, 1e-9);   // the road runs north along x = 0
    }
    // Left edge (-3, 101) over 99.7: e = 1.3/(17/30) = 39/17.
    EXPECT_NEAR(s.prgt[0].vrt.front().dist, -3 - 39.0 / 17, 1e-9);
}

TEST_F(Sezioni, ALimitOnTheAxisKeepsItsLaneEdge)
{
    // A five-point section whose left limit lies on the axis (o1 = 0).
    CSngPrfl& strada = Road(101);
    auto sez = std::make_unique<CSngPrfl>();
    sez->nome = "S0";
    sez->distProgr = 50;
    const double o[5] = {0, 0, 0, 3.5, 10};
    for (int i = 0; i < 5; ++i) {
        TVrtPrfl v;
        v.x = o[i], v.y = 50, v.z = Terreno(o[i]), v.dist = o[i];
        sez->vrt.push_back(v);
    }
    CSngPrfl& s = strada.AddSezione(std::move(sez));
    EXPECT_FALSE(FChangeSagToSez(el, set, tri, s, "T6"));
    EXPECT_EQ(s.sagoma, "T6");
    for (const TVrtPrfl& v : s.vrt) {
        EXPECT_TRUE(std::isfinite(v.x)) << v.dist;
        EXPECT_TRUE(std::isfinite(v.dist));
    }
    EXPECT_DOUBLE_EQ(s.vrt.front().dist, 0);
}

}  // namespace

namespace {

// A road with one curve (R 100, clothoids A 50 of 25 m each) between two
// straights; with the principal-points flag its sections carry K., T., V.,
// T'. and K'. in this order, V. halfway between T. and T'.
std::unique_ptr<CSngPrfl> StradaConCurva()
{
    auto s = Strada(101);
    TVrtPrfl m;
    m.x = 0, m.y = 300, m.z = 100, m.nome = "M";
    TDefRaccO d;
    d.raggio = 100;
    d.tipoIn = d.tipoOut = TRANSIZ_CLOTOIDE;
    d.aIn = d.aOut = 50;
    CRaccOriz r;
    r.SetDef(d);
    m.racc = r;
    m.tipo = VRT_RACCORDO;
    TVrtPrfl f;
    f.x = 300, f.y = 300, f.z = 100, f.nome = "F";
    s->vrt = {s->vrt[0], m, f};
    EXPECT_TRUE(s->RicalcolaRaccordi());
    s->prgt[0].vrt[1].dist = 1000;
    s->opzSez.usaSagoma = false;
    s->opzSez.sezPuntiPrinc = true;
    s->opzSez.intervallo = 50;
    return s;
}

TEST_F(Sezioni, PrincipalPointsOfACurve)
{
    tri = Piano(300);
    CSngPrfl& strada = set.Add(StradaConCurva());
    sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
    CCalcSezStra calc(el, tri, set, 0);
    ASSERT_TRUE(calc.VerificaInitOrto());
    ASSERT_TRUE(calc.CalcolaSezioni());
    std::vector<std::pair<std::string, double>> nominate;
    for (const auto& s : strada.sezioni)
        if (!s->etichetta.empty())
            nominate.push_back({s->etichetta, s->distProgr});
    ASSERT_EQ(nominate.size(), 5u);
    const char* attesi[] = {"K.", "T.", "V.", "T'.", "K'."};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(nominate[static_cast<std::size_t>(i)].first, attesi[i]);
    // Clothoids of A²/R = 25 m on each side of the arc.
    EXPECT_NEAR(nominate[1].second - nominate[0].second, 25, 1e-9);
    EXPECT_NEAR(nominate[4].second - nominate[3].second, 25, 1e-9);
    EXPECT_NEAR(nominate[2].second, (nominate[1].second + nominate[3].second) / 2, 1e-9);
    // Every 50 m on the global grid otherwise, no two sections at one distance.
    for (std::size_t i = 1; i < strada.sezioni.size(); ++i)
        EXPECT_GT(strada.sezioni[i]->distProgr, strada.sezioni[i - 1]->distProgr + 1e-6);
}

// A plain circular curve of R 100 at M(0, 300) turning a right angle towards
// F(300, 300), with a run-in of 30 m before it and one of 20 m after it: by
// hand the tangent is R tan 45° = 100, so the arc runs from 200 to
// 200 + 50π = 357.08, its middle at 278.54, the run-ins from 170 and up to
// 377.08, the axis ends at 357.08 + 200. Every 45 m from 0, the principal
// points in between, a regular section inside a run-in as on any stretch.
TEST_F(Sezioni, RunInsGiveTheirSections)
{
    tri = Piano(300);
    auto road = StradaConCurva();
    TDefRaccO d;
    d.raggio = 100;
    d.tipoIn = d.tipoOut = TRANSIZ_RACCORDO;
    d.aIn = 30;
    d.aOut = 20;
    road->vrt[1].racc->SetDef(d);
    ASSERT_TRUE(road->RicalcolaRaccordi());
    road->opzSez.intervallo = 45;
    CSngPrfl& strada = set.Add(std::move(road));
    sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
    CCalcSezStra calc(el, tri, set, 0);
    ASSERT_TRUE(calc.VerificaInitOrto() && calc.CalcolaSezioni());
    const double pi = std::acos(-1.0), frc = 200 + 50 * pi;
    const std::vector<std::pair<std::string, double>> attese = {
        {"", 0},        {"", 45},  {"", 90},          {"", 135},        {"P.", 170},     {"", 180},
        {"T.", 200},    {"", 225}, {"", 270},         {"V.", 200 + 25 * pi}, {"", 315}, {"T'.", frc},
        {"", 360},      {"P'.", frc + 20}, {"", 405}, {"", 450},        {"", 495},       {"", 540},
        {"", frc + 200}};
    ASSERT_EQ(strada.sezioni.size(), attese.size());
    for (std::size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(strada.sezioni[i]->etichetta, attese[i].first) << i;
        EXPECT_NEAR(strada.sezioni[i]->distProgr, attese[i].second, 1e-9) << i;
    }
    // A run-in longer than its straight cannot be made.
    CRaccOriz r;
    d.aIn = 250;
    std::string perche;
    EXPECT_FALSE(r.CalcoloCompleto(d, {0, 0}, {0, 300}, {300, 300}, &perche));
    EXPECT_FALSE(perche.empty());
}

TEST_F(Sezioni, SpacingRestartsAfterEachPrincipalPoint)
{
    tri = Piano(300);
    auto road = StradaConCurva();
    road->opzSez.modoSpaziatura = 2;
    CSngPrfl& strada = set.Add(std::move(road));
    sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
    CCalcSezStra calc(el, tri, set, 0);
    ASSERT_TRUE(calc.VerificaInitOrto());
    ASSERT_TRUE(calc.CalcolaSezioni());
    double kPrimo = -1;
    for (std::size_t i = 0; i + 1 < strada.sezioni.size(); ++i)
        if (strada.sezioni[i]->etichetta == "K'.") {
            kPrimo = strada.sezioni[i]->distProgr;
            EXPECT_NEAR(strada.sezioni[i + 1]->distProgr, kPrimo + 50, 1e-9);
        }
    EXPECT_GT(kPrimo, 0);
}

}  // namespace

namespace {

TEST_F(Sezioni, ARegularSectionAtTheArcsMiddleBecomesItsV)
{
    tri = Piano(300);
    double vD = -1;
    {
        CPrfl primo;
        CSngPrfl& s = primo.Add(StradaConCurva());
        sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
        CCalcSezStra calc(el, tri, primo, 0);
        ASSERT_TRUE(calc.VerificaInitOrto() && calc.CalcolaSezioni());
        for (const auto& x : s.sezioni)
            if (x.get()->etichetta == "V.")
                vD = x->distProgr;
    }
    ASSERT_GT(vD, 0);
    // A regular section 0.5 mm before the middle: replaced by V., not doubled.
    auto road = StradaConCurva();
    road->opzSez.distPrima = vD - 0.0005;
    road->opzSez.intervallo = 10000;
    CSngPrfl& strada = set.Add(std::move(road));
    sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
    CCalcSezStra calc(el, tri, set, 0);
    ASSERT_TRUE(calc.VerificaInitOrto() && calc.CalcolaSezioni());
    int vicine = 0;
    for (const auto& x : strada.sezioni)
        if (std::fabs(x->distProgr - vD) < 0.002) {
            ++vicine;
            EXPECT_EQ(x->etichetta, "V.");
            EXPECT_DOUBLE_EQ(x->distProgr, vD);
        }
    EXPECT_EQ(vicine, 1);
}

}  // namespace

namespace {

// The box case of the volume tests (totals 90.45 m² and 41 m³, computed by
// hand there), read from a road's sections: formation in project 1, box in
// project 2, the grade 200 → 201 over the 10 m between them.
TEST_F(Sezioni, BoxReportFromTheRoadsSections)
{
    auto road = Strada(200);
    road->prgt[0].vrt[1] = road->prgt[0].vrt[0];
    road->prgt[0].vrt[1].dist = 10;
    road->prgt[0].vrt[1].quota = 201;
    for (int k = 0; k < 2; ++k) {
        auto s = std::make_unique<CSngPrfl>();
        s->nome = "S" + std::to_string(k + 1);
        s->distProgr = 10.0 * k;
        CPrgt f, c;
        f.tipo = PRGT_FORMAZIONE;
        c.tipo = PRGT_CASSONETTO;
        for (double o : {-6.0, 6.0}) {
            TVrtPrgt v;
            v.dist = o, v.quota = 100;
            f.vrt.push_back(v);
        }
        const double l = k == 0 ? 4 : 5;
        const double box[8][2] = {{-l, 100}, {-l, 99.5}, {-1, 99.5}, {-1, 99.7}, {1, 99.7}, {1, 99.5}, {l, 99.5}, {l, 100}};
        for (const auto& b : box) {
            TVrtPrgt v;
            v.dist = b[0], v.quota = b[1];
            c.vrt.push_back(v);
        }
        s->prgt = {f, c};
        road->AddSezione(std::move(s));
    }
    CCalcVolCassEx calc(nullptr, *road);
    calc.SetFileReport(::testing::TempDir() + "sezioni_cass.txt");
    ASSERT_TRUE(calc.EffettuaCalcolo()) << calc.GetErrore();
    EXPECT_NEAR(calc.GetTotSuperficie(), 90.45, 1e-9);
    EXPECT_NEAR(calc.GetTotVolume(), 41, 1e-9);
}

}  // namespace

namespace {

// Retaining walls on a template's side, on the plane z = 100 + 0.1·offset,
// walls of batter 0.1 (face 0.1 horizontal per vertical, leaning outwards).
// A face from the edge (e, q) reaches, after a height t, (e ± 0.1·t, q ∓ t).
struct CasoMuro {
    const char* nome;
    double quota;        // the grade
    int lato;            // side of the wall
    int16_t tipo;        // 0 fixed height, 1 variable
    double altezza;      // fixed height
    double altMuro;      // the wall's height as fitted
    double fine;         // offset of the side's outer end
    bool scarpa;         // a slope beyond the wall
};

// Fill 1 m, right edge (3.5, 101) over 100.35: the face meets the ground at
// 101 − t = 100.35 + 0.01·t, t = 0.65/1.01. A fixed wall of 0.5 misses the
// ground: the side has no wall and a 1.5 slope from the edge meets the ground
// at e = 0.65/(2/3 + 0.1).
// Cut 1 m, left edge (-3.5, 99) under 99.65: 99 + t = 99.65 − 0.01·t.
class Muri : public Sezioni, public ::testing::WithParamInterface<CasoMuro> {};

INSTANTIATE_TEST_SUITE_P(
    Sezione, Muri,
    ::testing::Values(CasoMuro{"variable in fill", 101, 1, 1, 2, 0.65 / 1.01, 3.5 + 0.065 / 1.01, false},
                      CasoMuro{"fixed, ground within it", 101, 1, 0, 2, 0.65 / 1.01, 3.5 + 0.065 / 1.01, false},
                      CasoMuro{"fixed, missing the ground: a slope, no wall", 101, 1, 0, 0.5, 0, 3.5 + 0.65 / (2.0 / 3 + 0.1), true},
                      CasoMuro{"variable in cut", 99, -1, 1, 2, 0.65 / 1.01, -3.5 - 0.065 / 1.01, false}));

TEST_P(Muri, ASideWithAWallGetsTheWall)
{
    const CasoMuro& c = GetParam();
    CMuri m;
    m.nome = "M";
    m.tipo = c.tipo;
    m.altezza = c.altezza;
    m.scarpa = 0.1;
    el.muri.push_back(m);
    (c.lato < 0 ? el.sagome[0].muroSx : el.sagome[0].muroDx) = "M";
    CSngPrfl& strada = Road(c.quota);
    ASSERT_TRUE(Calcola(strada));
    const CSngPrfl& s = *strada.sezioni[2];
    ASSERT_EQ(s.prgt.size(), 1u);
    const CPrgt& p = s.prgt[0];
    const TVrtPrgt& fine = c.lato < 0 ? p.vrt.front() : p.vrt.back();
    EXPECT_NEAR(fine.dist, c.fine, 1e-9) << c.nome;
    EXPECT_NEAR(fine.diff, 0, 1e-9) << c.nome;
    // The wall's end is a vertex of the formation.
    const double qBordo = c.quota;
    const double oMuro = c.lato * (3.5 + 0.1 * c.altMuro);
    const double qMuro = qBordo + (c.quota > 100 ? -c.altMuro : c.altMuro);
    bool trovato = false;
    for (const TVrtPrgt& v : p.vrt)
        trovato = trovato || (std::fabs(v.dist - oMuro) < 1e-9 && std::fabs(v.quota - qMuro) < 1e-9);
    EXPECT_TRUE(trovato) << c.nome;

    CCalcSngSezStra fit(el, el.sagome[0], strada, *strada.sezioni[2]);
    ASSERT_TRUE(fit.CalcSagoma(40));
    const TLatoSagoma& l = c.lato < 0 ? fit.LatoSx() : fit.LatoDx();
    EXPECT_NEAR(l.altMuro, c.altMuro, 1e-9) << c.nome;
    EXPECT_EQ(l.estensione > 0, c.scarpa) << c.nome;
    EXPECT_TRUE(l.terreno);
    // The other side has no wall: its slope as without walls.
    const TLatoSagoma& altro = c.lato < 0 ? fit.LatoDx() : fit.LatoSx();
    EXPECT_EQ(altro.altMuro, 0.0);
}

}  // namespace

namespace {

// A template with a road-bed box 0.5 m deep under its 7 m core, on the fill
// case (grade 101): every section gets the box as its second project, so the
// box report has a row of depth 0.5 and width 7 in each section: 700 m² of
// box bottom and 350 m³ over the 100 m of flat grade; the fill stops at the
// box's bottom, 3.5 m² less a section than the formation's 8.8836 m².
TEST_F(Sezioni, ATemplateWithABoxGivesTheBoxProject)
{
    el.sagome[0].spessCass = 0.5;
    CSngPrfl& strada = Road(101);
    ASSERT_TRUE(Calcola(strada));
    ASSERT_EQ(strada.sezioni.size(), 6u);
    for (const auto& s : strada.sezioni) {
        ASSERT_EQ(s->prgt.size(), 2u);
        const CPrgt& c = s->prgt[1];
        EXPECT_EQ(c.tipo, PRGT_CASSONETTO);
        ASSERT_GE(c.vrt.size(), 4u);
        EXPECT_DOUBLE_EQ(c.vrt.front().dist, -3.5);
        EXPECT_DOUBLE_EQ(c.vrt.front().quota, 101);
        EXPECT_DOUBLE_EQ(c.vrt[1].quota, 100.5);
        EXPECT_DOUBLE_EQ(c.vrt.back().dist, 3.5);
        for (const TVrtPrgt& v : c.vrt)
            EXPECT_NEAR(v.diff, v.quota - Terreno(v.dist), 1e-9);
    }
    CCalcVolCassEx box(nullptr, strada);
    box.SetFileReport(::testing::TempDir() + "sezioni_cass_sagoma.txt");
    ASSERT_TRUE(box.EffettuaCalcolo()) << box.GetErrore();
    EXPECT_NEAR(box.GetTotSuperficie(), 700, 1e-9);
    EXPECT_NEAR(box.GetTotVolume(), 350, 1e-9);

    CCalcVolStra vol(nullptr, strada);
    vol.SetFileReport(::testing::TempDir() + "sezioni_volstra_cass.txt");
    ASSERT_TRUE(vol.EffettuaCalcolo()) << vol.GetErrore();
    EXPECT_NEAR(vol.GetTotRiporto(), 350 + 1.35 * 40.5 / 17 / 2 * 100 + 0.65 * 19.5 / 23 / 2 * 100, 1.0);
}

}  // namespace

namespace {

// The host hears of the changes: the profile set after a run, a section after
// it took another template (kind 7, code 3, no payload); a refusal is silent.
TEST_F(Sezioni, ChangesAreNotified)
{
    ZORRecordingTarget hostSet, hostSez;
    set.SetNotifyTarget(&hostSet);
    CSngPrfl& strada = Road(101);
    ASSERT_TRUE(Calcola(strada));
    ASSERT_EQ(hostSet.records.size(), 1u);
    EXPECT_EQ(hostSet.records[0].kind, 7);
    EXPECT_EQ(hostSet.records[0].code, 3);
    EXPECT_FALSE(hostSet.records[0].hadData);

    CSngPrfl& s = *strada.sezioni[1];
    s.SetNotifyTarget(&hostSez);
    EXPECT_FALSE(FChangeSagToSez(el, set, tri, s, "NONE"));
    EXPECT_TRUE(hostSez.records.empty());
    EXPECT_FALSE(FChangeSagToSez(el, set, tri, s, "T6"));
    ASSERT_EQ(hostSez.records.size(), 1u);
    EXPECT_EQ(hostSez.records[0].kind, 7);
    EXPECT_EQ(hostSez.records[0].code, 3);
    EXPECT_EQ(hostSet.records.size(), 1u);
}

}  // namespace

namespace {

// Each section the run makes is drawn in plan: a polyline through its five
// line points (the road runs north along x = 0, so y is its distance and x
// its offset) and its name at the left end.
TEST_F(Sezioni, SectionsAreDrawnInPlan)
{
    CSngPrfl& strada = Road(101);
    sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
    CLumaEng eng;
    CCalcSezStra calc(el, tri, set, 0);
    calc.SetDisegno(&eng);
    ASSERT_TRUE(calc.VerificaInitSez() && calc.CalcolaSezioni());
    ASSERT_EQ(strada.sezioni.size(), 6u);
    EXPECT_EQ(calc.NumEntitaDisegnate(), 12);
    EXPECT_EQ(eng.NumRedrawAllView(), 1);
    int polilinee = 0;
    std::vector<std::string> testi;
    for (CLumaEntIterator it(eng); *it; ++it) {
        std::vector<TPnt3> v;
        bool chiusa = true;
        if (eng.GetValPolyline(*it, v, chiusa)) {
            ASSERT_EQ(v.size(), 5u);
            EXPECT_FALSE(chiusa);
            const double o[5] = {-10, -3.5, 0, 3.5, 10};
            for (int k = 0; k < 5; ++k) {
                EXPECT_NEAR(v[k].x, o[k], 1e-9);
                EXPECT_NEAR(v[k].y, 20.0 * polilinee, 1e-9);
            }
            ++polilinee;
        } else {
            testi.push_back(eng.GetTextOfEnt(*it));
        }
    }
    EXPECT_EQ(polilinee, 6);
    ASSERT_EQ(testi.size(), 6u);
    EXPECT_EQ(testi[0], "S1-ROAD");
    // A second run that replaces the sections takes their drawing away first.
    sink.ScriptButton(hostui::AnswerYes);
    sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
    CCalcSezStra di_nuovo(el, tri, set, 0);
    di_nuovo.SetDisegno(&eng);
    ASSERT_TRUE(di_nuovo.VerificaInitSez() && di_nuovo.CalcolaSezioni());
    int entita = 0;
    for (CLumaEntIterator it(eng); *it; ++it)
        ++entita;
    EXPECT_EQ(entita, 12);
}

}  // namespace

namespace {

// A plain section takes the road's named single-profile options, kept through
// the profile file; a section fitted with a template does not.
TEST_F(Sezioni, PlainSectionsTakeTheSingleProfileOptions)
{
    for (bool conSagoma : {false, true}) {
        set.prf.clear();
        CSngPrfl& strada = Road(101);
        strada.opzSez.nomeOpzSngPrfl = "Sezioni 1:200";
        COpzSngPrfl dis = COpzSngPrfl::Predefinite(false);
        dis.scalaH = 0.2;
        set.opzSngPrfl["Sezioni 1:200"] = dis;
        set.opzSngPrfl["Altre"] = COpzSngPrfl::Predefinite(false);
        sink.ScriptAnswer(DGSR_ASK_OPZ_SEZ, "");
        CCalcSezStra calc(el, tri, set, 0);
        ASSERT_TRUE((conSagoma ? calc.VerificaInitSez() : calc.VerificaInitOrto()) && calc.CalcolaSezioni());
        ASSERT_FALSE(strada.sezioni.empty());
        // The options are applied: each plain section has its own copy to draw its sheet with.
        for (const auto& s : strada.sezioni) {
            ASSERT_EQ(s->opzDis.has_value(), !conSagoma);
            if (s->opzDis) {
                EXPECT_DOUBLE_EQ(s->opzDis->scalaH, 0.2);
            }
        }
        CPrfl letto;
        std::string err;
        ASSERT_TRUE(LeggePrfl(TestoPrfl(set), letto, err)) << err;
        ASSERT_EQ(letto.Get(0)->sezioni.size(), strada.sezioni.size());
        for (const auto& s : letto.Get(0)->sezioni)
            EXPECT_EQ(s->opzSez.nomeOpzSngPrfl, conSagoma ? "" : "Sezioni 1:200") << conSagoma;
    }
}

}  // namespace

namespace {

// The road elements in plan, on the fill case (grade 101, template T7, a
// section every 20 m along x = 0 going north, offsets growing east): the
// sections renamed by progressive distance, their points, tables and names,
// the lane edges at x = ±3.5 (the template has no core, so the shoulders lie
// there too), the slope toes at -3.5 - 40.5/17 and 3.5 + 19.5/23 (by hand in
// the toe cases above), the road's name at its start. Asked again for radii
// alone, every other kind leaves the drawing.
TEST_F(Sezioni, RoadElementsDrawnRenamedAndRemoved)
{
    CSngPrfl& strada = Road(101);
    ASSERT_TRUE(Calcola(strada));
    ASSERT_EQ(strada.sezioni.size(), 6u);
    CLumaEng eng;
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, "rinomina punti tabelle sezioni carreggiata banchine scarpate etichette");
    sink.ScriptAnswer(DGSR_ASK_NOMI_SEZ, "1 P");
    const int n = CCalcElemStra(set, 0, eng, &el).ScegliElementi();
    EXPECT_EQ(strada.sezioni[0]->nome, "P0+000.00");
    EXPECT_EQ(strada.sezioni[5]->nome, "P0+100.00");
    EXPECT_TRUE(strada.opzSez.elementi.carreggiata && !strada.opzSez.elementi.raggi);
    std::map<int, int> perTipo;
    std::map<int, std::vector<std::vector<TPnt3>>> linee;
    std::vector<std::string> testiEtichette;
    for (CLumaEntIterator it(eng); *it; ++it) {
        const int t = eng.GetUserTypeOfEnt(*it);
        ++perTipo[t];
        std::vector<TPnt3> v;
        bool chiusa = false;
        if (eng.GetValPolyline(*it, v, chiusa))
            linee[t].push_back(v);
    }
    EXPECT_EQ(perTipo[DSPF_USER_PUNTI_SEZ], 30);
    EXPECT_EQ(perTipo[DSPF_USER_TAB_SEZ], 24);
    EXPECT_EQ(perTipo[DSPF_USER_NOMI_SEZ], 6);
    EXPECT_EQ(perTipo[DSPF_USER_ETICHETTE], 1);   // no section has a label without principal points
    int somma = 0;
    for (const auto& [t, k] : perTipo)
        somma += k;
    EXPECT_EQ(n, somma);
    const std::pair<int, std::pair<double, double>> bordi[] = {
        {DSPF_USER_CARREGGIATA, {-3.5, 3.5}},
        {DSPF_USER_BANCHINE, {-3.5, 3.5}},
        {DSPF_USER_SCARPATE, {-3.5 - 40.5 / 17, 3.5 + 19.5 / 23}},
    };
    for (const auto& [tipo, xx] : bordi) {
        ASSERT_EQ(linee[tipo].size(), 2u) << tipo;
        for (std::size_t k = 0; k < 2; ++k) {
            const std::vector<TPnt3>& v = linee[tipo][k];
            ASSERT_EQ(v.size(), 6u) << tipo;
            for (std::size_t i = 0; i < 6; ++i) {
                EXPECT_NEAR(v[i].x, k == 0 ? xx.first : xx.second, 1e-9) << tipo;
                EXPECT_NEAR(v[i].y, 20.0 * static_cast<double>(i), 1e-9) << tipo;
            }
        }
    }
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, "raggi");
    EXPECT_EQ(CCalcElemStra(set, 0, eng, &el).ScegliElementi(), 0);   // a road without curves
    for (CLumaEntIterator it(eng); *it; ++it) {
        const int t = eng.GetUserTypeOfEnt(*it);
        EXPECT_FALSE(t >= DSPF_USER_NOMI_RACC && t <= DSPF_USER_ETICHETTE) << t;
    }
    // Numbered with a prefix.
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, "rinomina");
    sink.ScriptAnswer(DGSR_ASK_NOMI_SEZ, "0 Q");
    CCalcElemStra(set, 0, eng, &el).ScegliElementi();
    EXPECT_EQ(strada.sezioni[0]->nome, "Q1");
    EXPECT_EQ(strada.sezioni[5]->nome, "Q6");
}

}  // namespace
