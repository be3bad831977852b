// SPDX-License-Identifier: MIT
// Plan-angle texts, vertical-curve tables and radius marks, comments and previews, read
// back through the engine; expected values worked by hand.
#include "SheetSupport.h"

#include <hostui.h>
#include <zor4dgpf.h>
#include <zor5dssp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

TEST(TestiAngoloPlan, RoundedBeforeSplitAndCarried)
{
    struct Caso {
        double gon;
        int dec;
        TTestiAngolo atteso;
    };
    const Caso casi[] = {
        // 100.5 gon = 90.45 degrees = 90 degrees 27 minutes.
        {100.5, 4, {"100", ".5000", "90", "27'00''"}},
        // Rounds up to a whole 100 gon: never "99" with a decimal part of 1.
        {99.99996, 4, {"100", ".0000", "90", "00'00''"}},
        // -0.4 gon = -0.36 degrees = 21' 36'': the sign stays on a zero integer part.
        {-0.4, 2, {"-0", ".40", "-0", "21'36''"}},
        // 59.99999 gon = 53.999991 degrees: 59.97'' rounds to a whole minute and degree.
        {59.99999, 4, {"60", ".0000", "54", "00'00''"}},
        // 1.23456 gon at 0 decimals: no decimal part.
        {1.23456, 0, {"1", "", "1", "06'40''"}},
    };
    for (const Caso& c : casi) {
        const TTestiAngolo t = TestiAngoloPlan(c.gon, c.dec);
        EXPECT_EQ(t.gonIntero, c.atteso.gonIntero) << c.gon;
        EXPECT_EQ(t.gonDecimali, c.atteso.gonDecimali) << c.gon;
        EXPECT_EQ(t.gradi, c.atteso.gradi) << c.gon;
        EXPECT_EQ(t.primiSecondi, c.atteso.primiSecondi) << c.gon;
    }
}

// The project of the sheet tests: (0, 100) (50, 105) (100, 100), a parabola of radius 200 at
// 50 with tangent points (30, 103) and (70, 103); datum 90, sheet point (d, (q - 90) x 10).
class Annotazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        prf.limIni = 0;
        prf.limFin = 100;
        prf.quotaRif = 90;
        for (double d : {0.0, 50.0, 100.0}) {
            TVrtPrfl v;
            v.dist = d;
            v.z = 100;
            prf.vrt.push_back(v);
        }
        CPrgt g;
        g.vrt = {{COD_LIVELLETTA, 0, 100}, {COD_LIVELLETTA, 50, 105}, {COD_LIVELLETTA, 100, 100}};
        prf.prgt.push_back(g);
        TDefRaccV def;
        def.valore = 200;
        ASSERT_TRUE(SetRaccVertInProg(prf.prgt[0], 1, def));
        opz = COpzSngPrfl::Predefinite(false);
    }
    CSngPrfl prf;
    COpzSngPrfl opz;
    CLumaEng eng;
};

TEST_F(Annotazioni, VerticalCurveTableFromTheFormulas)
{
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_EQ(CDisTabRacVert(f, prf, opz, 0, eng).Disegna(), 1);
    std::vector<Letto> testi, cornici, linee;
    for (const Letto& e : LeggiDisegno(eng)) {
        ASSERT_EQ(e.layer, "STRA_TAB_RAC");
        EXPECT_EQ(e.utente, 0);
        (e.kind == 6 ? testi : e.kind == 5 ? cornici : linee).push_back(e);
    }
    // t = 2, c = 2, k = 1, table top 60: the longest line "Di = -20.00 %" has 13
    // characters, W = 13 x 2 x 0.8 = 20.8; lines at 60 - 2 - 3.6 = 54.4, 51.4, 48.4.
    ASSERT_EQ(testi.size(), 5u);
    const std::pair<const char*, TPnt3> attesi[] = {{"Di = -20.00 %", {39.6, 54.4, 0}},
                                                     {"Rv = 200.00 m", {39.6, 51.4, 0}},
                                                     {"Lv = 40.00 m", {39.6, 48.4, 0}},
                                                     {"Lv/2 = 20.00 m", {40, 39.4, 0}},
                                                     {"Lv/2 = 20.00 m", {60, 39.4, 0}}};
    for (const auto& atteso : attesi)
        EXPECT_TRUE(std::any_of(testi.begin(), testi.end(), [&](const Letto& t) {
            const TPnt3& p = atteso.second;
            return t.testo == atteso.first && Vicino(t.a.x, p.x, 1e-9) && Vicino(t.a.y, p.y, 1e-9) && Vicino(t.altezza, 2);
        })) << atteso.first;
    // Frame: 1.5 t below the last line, x - W/2 - c to x + W/2 + 2c, up to the top less t.
    ASSERT_EQ(cornici.size(), 1u);
    const std::vector<TPnt3> angoli = {{37.6, 45.4, 0}, {64.4, 45.4, 0}, {64.4, 58, 0}, {37.6, 58, 0}};
    ASSERT_EQ(cornici[0].vertici.size(), 4u);
    EXPECT_TRUE(cornici[0].chiusa);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(cornici[0].vertici[i].x, angoli[i].x, 1e-9);
        EXPECT_NEAR(cornici[0].vertici[i].y, angoli[i].y, 1e-9);
    }
    // Two lines along y' = 42.4 and three down to the curve: (30, 130), (50, 140), (70, 130).
    ASSERT_EQ(linee.size(), 5u);
    for (const auto& xy : {std::pair{30.0, 130.0}, std::pair{50.0, 140.0}, std::pair{70.0, 130.0}})
        EXPECT_TRUE(std::any_of(linee.begin(), linee.end(), [&](const Letto& l) {
            return Vicino(l.a.x, xy.first, 1e-9) && Vicino(l.a.y, 42.4, 1e-9) && Vicino(l.b.x, xy.first, 1e-9) &&
                   Vicino(l.b.y, xy.second, 1e-9);
        })) << xy.first;
}

TEST_F(Annotazioni, RadiusMarksPointToTheCentre)
{
    opz.lungSegnoRaggio = 20;
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_EQ(CDisRagRacVert(f, prf, opz, 0, eng).Disegna(), 1);
    const auto ee = LeggiDisegno(eng);
    ASSERT_EQ(ee.size(), 2u);
    // Centre (50, 104 - 200) = (50, -96); marks 20 long go L / R = 20 / 200 of the way from
    // each tangent point: (30, 103) -> (32, 83.1) and (70, 103) -> (68, 83.1).
    EXPECT_NEAR(ee[0].a.x, 30, 1e-9);
    EXPECT_NEAR(ee[0].a.y, 130, 1e-9);
    EXPECT_NEAR(ee[0].b.x, 32, 1e-9);
    EXPECT_NEAR(ee[0].b.y, -69, 1e-9);
    EXPECT_NEAR(ee[1].b.x, 68, 1e-9);
    EXPECT_EQ(ee[0].layer, "STRA_RAGGI_RAC");
}

TEST_F(Annotazioni, NoTableOrMarksForACurveOnTheFirstVertexOrWithoutGeometry)
{
    // Grade (0, 100) (50, 105) (100, 100) (150, 104) (200, 100), the curve at 50 as made in
    // SetUp. A code-58 first vertex is skipped even with a computed curve; at 100 a curve
    // whose definition was kept but never computed (as a file can leave it), and at 150 a
    // code-58 vertex with no curve at all, give nothing either.
    CPrgt& g = prf.prgt[0];
    g.vrt.push_back({COD_LIVELLETTA, 150, 104});
    g.vrt.push_back({COD_LIVELLETTA, 200, 100});
    CRaccVert r;
    TDefRaccV def;
    def.valore = 100;
    ASSERT_TRUE(r.Calcola(def, {0, 100}, {50, 105}, {100, 100}));
    g.vrt[0].codice = COD_RACC_VERT;
    g.vrt[0].raccV = r;
    CRaccVert soloDef;
    soloDef.SetDef(def);
    g.vrt[2].codice = COD_RACC_VERT;
    g.vrt[2].raccV = soloDef;
    g.vrt[3].codice = COD_RACC_VERT;
    prf.limFin = 200;
    CDisSezPrfl f(prf, opz, eng);
    EXPECT_EQ(CDisTabRacVert(f, prf, opz, 0, eng).Disegna(), 1);
    EXPECT_EQ(CDisRagRacVert(f, prf, opz, 0, eng).Disegna(), 1);
    // Everything drawn belongs to the curve at 50: its table spans x = 30..70 and its two
    // radius marks start at its tangent points 30 and 70.
    for (const Letto& e : LeggiDisegno(eng)) {
        if (e.kind == 5) {
            for (const TPnt3& p : e.vertici)
                EXPECT_TRUE(p.x > 25 && p.x < 75) << p.x;
        } else if (e.kind == 2 || e.kind == 6) {
            EXPECT_TRUE(e.a.x >= 30 - 1e-9 && e.a.x <= 70 + 1e-9) << e.layer << " " << e.a.x;
        }
    }
}

TEST_F(Annotazioni, CommentsAtLabelledSectionsOfARoad)
{
    prf.ForceStrada();
    for (const auto& [d, eti] : {std::pair{20.0, "TS1"}, std::pair{40.0, ""}, std::pair{60.0, "ST1"}}) {
        auto s = std::make_unique<CSngPrfl>();
        s->tipo = PRF_SEZIONE;
        s->distProgr = d;
        s->etichetta = eti;
        prf.AddSezione(std::move(s));
    }
    CDisSezPrfl f(prf, opz, eng);
    EXPECT_EQ(CAddCommAtRacO(prf, f).Aggiungi(), 2);
    ASSERT_EQ(prf.commenti.size(), 2u);
    EXPECT_EQ(prf.commenti[1].testo, "ST1");
    EXPECT_EQ(prf.commenti[1].quota, 90);
    std::vector<std::string> testi;
    for (const Letto& e : LeggiDisegno(eng)) {
        EXPECT_EQ(e.utente, kPrflUtenteCommento);
        EXPECT_EQ(e.layer, "PRF_BASE_6");
        testi.push_back(e.testo);
    }
    EXPECT_EQ(testi, (std::vector<std::string>{"TS1", "ST1"}));
}

TEST_F(Annotazioni, ChoiceOfAnnotationsFromTheDialog)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    sink.ScriptAnswer(DGPF_ASK_OPZ_ELEM, std::string("tabelle"));
    sink.ScriptAnswer(DGPF_ASK_OPZ_ELEM, std::nullopt);
    CDisSezPrfl f(prf, opz, eng);
    EXPECT_TRUE(CCalcElemProgetto(prf, opz, f, 0, eng).ScegliElementi(true, false, false));
    const std::size_t n = LeggiDisegno(eng).size();
    EXPECT_EQ(n, 11u);   // the table only: five texts, its frame and five lines
    EXPECT_FALSE(CCalcElemProgetto(prf, opz, f, 0, eng).ScegliElementi(true, true, true));
    EXPECT_EQ(LeggiDisegno(eng).size(), n);
}

// A road A (20, 30), B (250, 40), C (330, 300) with a curve at B (radius 100, clothoids
// of parameters 60 and 80) and no derived vertices yet: asking for comments names the
// curve's four principal points first, then comments the labelled section.
TEST(ScegliElementi, CurvePointsNamedBeforeTheComments)
{
    CSngPrfl prf;
    prf.ForceStrada();
    for (const auto& [nome, x, y] : {std::tuple{"A", 20.0, 30.0}, std::tuple{"B", 250.0, 40.0}, std::tuple{"C", 330.0, 300.0}}) {
        TVrtPrfl v;
        v.tipo = VRT_ASSE;
        v.x = x;
        v.y = y;
        v.nome = nome;
        prf.vrt.push_back(v);
    }
    prf.vrt[1].dist = std::hypot(230.0, 10.0);
    prf.vrt[2].dist = prf.vrt[1].dist + std::hypot(80.0, 260.0);
    TDefRaccO def;
    def.raggio = 100;
    def.tipoIn = def.tipoOut = TRANSIZ_CLOTOIDE;
    def.aIn = 60;
    def.aOut = 80;
    CRaccOriz r;
    ASSERT_TRUE(r.CalcoloCompleto(def, {20, 30}, {250, 40}, {330, 300}));
    prf.SetRaccOrizInVrt(1, r);
    auto s = std::make_unique<CSngPrfl>();
    s->tipo = PRF_SEZIONE;
    s->distProgr = 100;
    s->etichetta = "S1";
    prf.AddSezione(std::move(s));
    COpzSngPrfl opz = COpzSngPrfl::Predefinite(true);
    CLumaEng eng;
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    sink.ScriptAnswer(DGPF_ASK_OPZ_ELEM, std::string("commenti"));
    CDisSezPrfl f(prf, opz, eng);
    ASSERT_TRUE(CCalcElemProgetto(prf, opz, f, 0, eng).ScegliElementi(false, false, false));
    std::vector<std::string> nomi;
    for (const TVrtPrfl& v : prf.vrt)
        if (!v.EstPrincipale())
            nomi.push_back(v.nome);
    EXPECT_EQ(nomi, (std::vector<std::string>{"ICL", "IRC", "FRC", "FCL"}));
    ASSERT_EQ(prf.commenti.size(), 1u);
    EXPECT_EQ(prf.commenti[0].testo, "S1");
}

TEST(Anteprime, DitchWallTemplateInBlockOrModelSpace)
{
    CElementiStrada el;
    CFossi fosso;   // unlined: drawn from its base, starting at (0, 0)
    fosso.nome = "F1";
    el.fossi.push_back(fosso);
    CMuri muro;
    muro.nome = "M1";
    el.muri.push_back(muro);
    CLumaEng eng;
    CDisFossi df(el, el.fossi[0], eng);
    ASSERT_TRUE(df.DisAllEntDis(false));
    auto ee = LeggiDisegno(eng);
    ASSERT_EQ(ee.size(), 3u);
    EXPECT_EQ(ee[0].a.x, 0);
    EXPECT_EQ(ee[0].a.y, 0);
    for (const Letto& e : ee)
        EXPECT_EQ(e.utente, 1);
    // The preview keeps no list of what it drew: erasing removes nothing, and a redraw into
    // model space adds the same lines again.
    df.DelAllEntDis();
    EXPECT_EQ(LeggiDisegno(eng).size(), 3u);
    ASSERT_TRUE(df.RicreaAllEntDis(false));
    EXPECT_EQ(LeggiDisegno(eng).size(), 6u);

    CLumaEng eng2;
    ASSERT_TRUE(eng2.AddBlock("ANTEPRIMA"));
    CDisMuri dm(el, el.muri[0], eng2);
    dm.SetBlocco("ANTEPRIMA");
    ASSERT_TRUE(dm.DisAllEntDis(true));
    EXPECT_TRUE(LeggiDisegno(eng2).empty());
    const int ins = eng2.CreateInsert(0, 0, 256, "ANTEPRIMA", {});
    ASSERT_TRUE(eng2.AddEntToList(ins));
    EXPECT_EQ(LeggiDisegno(eng2).size(), 1u);
}

// A template preview, lanes ±3.5 at the grade and slopes of 1.5 (gradient factor 3) reaching
// 2 m beyond the edges: in fill at -2 the toes at (±5.5, -2 - 2/4.5), in cut at +2 at
// (±5.5, 2 + 2/4.5);
// the outline on layer 0, the core on layer 2. A wall on the left stands at the edge (its
// top there in fill, its foot in cut, 2 m high); a ditch on the right (depth 0.5, bottom
// 0.5, sides 1:1) runs at the edge in cut and at the toe in fill.
TEST(Anteprime, TemplateWithItsWallAndDitch)
{
    CElementiStrada el;
    CSagomaStra sag;
    sag.nome = "S1";
    sag.muroSx = "M1";
    sag.fossoDx = "F1";
    el.sagome.push_back(sag);
    CMuri muro;
    muro.nome = "M1";
    el.muri.push_back(muro);
    CFossi fosso;
    fosso.nome = "F1";
    el.fossi.push_back(fosso);
    CLumaEng eng;
    CDisSagomeStra ds(el, el.sagome[0], eng);
    ASSERT_TRUE(ds.DisAllEntDis(false));
    const std::vector<Letto> ee = LeggiDisegno(eng);
    auto c = [&](double x1, double y1, double x2, double y2, const char* layer) {
        return std::count_if(ee.begin(), ee.end(), [&](const Letto& e) {
            const bool dritto = Vicino(e.a.x, x1, 1e-9) && Vicino(e.a.y, y1, 1e-9) && Vicino(e.b.x, x2, 1e-9) &&
                                Vicino(e.b.y, y2, 1e-9);
            const bool rovescio = Vicino(e.a.x, x2, 1e-9) && Vicino(e.a.y, y2, 1e-9) && Vicino(e.b.x, x1, 1e-9) &&
                                  Vicino(e.b.y, y1, 1e-9);
            return e.kind == 2 && e.layer == layer && (dritto || rovescio);
        });
    };
    const double h = 2 / (1.5 * 3);   // the slopes drawn with the gradient factor 3
    for (const double q : {-2.0, 2.0}) {
        const double piede = q < 0 ? q - h : q + h;
        EXPECT_EQ(c(-5.5, piede, -3.5, q, "PRF_BASE_0"), 1) << q;
        EXPECT_EQ(c(-3.5, q, 0, q, "PRF_BASE_0"), 1) << q;
        EXPECT_EQ(c(0, q, 3.5, q, "PRF_BASE_0"), 1) << q;
        EXPECT_EQ(c(3.5, q, 5.5, piede, "PRF_BASE_0"), 1) << q;
        EXPECT_EQ(c(-3.5, q, 0, q, "PRF_BASE_2"), 1) << q;
        EXPECT_EQ(c(0, q, 3.5, q, "PRF_BASE_2"), 1) << q;
    }
    // The wall's face: from the edge down 2 m in fill, from the edge up 2 m in cut.
    EXPECT_EQ(c(-3.5, -4, -3.5, -2, "PRF_BASE_0"), 1);
    EXPECT_EQ(c(-3.5, 2, -3.5, 4, "PRF_BASE_0"), 1);
    // The ditch: in cut from the edge (3.5, 2), in fill from the toe (5.5, -2 - h).
    for (const auto& [x, y] : {std::pair{3.5, 2.0}, std::pair{5.5, -2 - h}}) {
        EXPECT_EQ(c(x, y, x + 0.5, y - 0.5, "PRF_BASE_0"), 1) << x;
        EXPECT_EQ(c(x + 0.5, y - 0.5, x + 1, y - 0.5, "PRF_BASE_0"), 1) << x;
        EXPECT_EQ(c(x + 1, y - 0.5, x + 1.5, y, "PRF_BASE_0"), 1) << x;
    }
    // 12 lines of the template, two wall outlines of 8 sides, two ditches of 3.
    EXPECT_EQ(ee.size(), 12u + 16u + 6u);
}

}  // namespace
