// SPDX-License-Identifier: MIT
// The point construction tools driven by engine events: their prompts, the
// points they make (hand-computed positions), their refusals and the
// invariants of every run.
#include "tool_fixture.h"

#include <PtCostruzione.h>
#include <TestFiles.h>
#include <zor0util.h>

#include <cmath>
#include <numbers>

namespace {

using PtCostruzioneTest = ToolTest;

TEST_F(PtCostruzioneTest, AngoloDistanzaUnaLineaPerPiuPuntiEZChesiConserva)
{
    // Reference line to the north; 100 gon clockwise is east, 300 west.
    Rispondi("FDlgInputDatiPtAngDis", "angle=100 distance=5 z=12 name=P1");
    Rispondi("FDlgInputDatiPtAngDis", "angle=300 distance=5");
    Rispondi("FDlgInputDatiPtAngDis", std::nullopt);
    auto* t = new CObjBuildPtAngDist(eng, &dis);
    t->Esegui();
    eng.EventPoint(TPnt3{0, 0, 0});
    eng.EventPoint(TPnt3{0, 10, 0});
    ASSERT_EQ(sink.questions.size(), 3u);
    // The second dialog: empty angle and distance, the Z of the previous point.
    EXPECT_EQ(sink.questions[1].prompt, "angle= distance= z=12 name=");
    const auto named = PuntiConNome();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NEAR(named[0].x, 5, 1e-12);
    EXPECT_NEAR(named[0].y, 0, 1e-12);
    EXPECT_EQ(named[0].z, 12);
    EXPECT_EQ(named[0].nome, "P1");
    int punti = 0;
    for (int h : Entita()) {
        TPnt3 p;
        if (eng.GetValPoint(h, p)) {
            ++punti;
            EXPECT_NEAR(p.x, -5, 1e-12);
            EXPECT_NEAR(p.y, 0, 1e-12);
            EXPECT_EQ(p.z, 12);
        }
    }
    EXPECT_EQ(punti, 1);
    eng.EventEnd();
    EXPECT_EQ(Prompt(), (std::vector<int>{10436, 10436, 10437}));
    EXPECT_TRUE(eng.IsModified());
    // The reference line and the two points, each one undo step.
    EXPECT_EQ(eng.GetNoUndo(), 3);
    Invarianti();
}

TEST_F(PtCostruzioneTest, SquadroLungoETrasversoADestra)
{
    // Line to the east: across positive is to the right, the south.
    Rispondi("FDlgInputDatiPtSqua", "along=3 across=2 name=A");
    Rispondi("FDlgInputDatiPtSqua", "along=3 across=-2 name=B");
    Rispondi("FDlgInputDatiPtSqua", "along=x");   // unreadable: message, dialog cancelled
    auto* t = new CObjBuildPtSquadro(eng, &dis);
    t->Esegui();
    eng.EventPoint(TPnt3{100, 200, 0});
    eng.EventPoint(TPnt3{110, 200, 0});
    eng.EventEnd();
    const auto named = PuntiConNome();
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].nome, "A");
    EXPECT_NEAR(named[0].x, 103, 1e-12);
    EXPECT_NEAR(named[0].y, 198, 1e-12);
    EXPECT_NEAR(named[1].x, 103, 1e-12);
    EXPECT_NEAR(named[1].y, 202, 1e-12);
    EXPECT_TRUE(sink.Saw(DlumGetString(10463)));
    EXPECT_EQ(Prompt(), (std::vector<int>{10433, 10433, 10434}));
    Invarianti();
}

TEST_F(PtCostruzioneTest, SquadroSenzaValoriAvvisaENonDisegna)
{
    Rispondi("FDlgInputDatiPtSqua", "");   // confirmed with empty values
    auto* t = new CObjBuildPtSquadro(eng, &dis);
    t->Esegui();
    eng.EventPoint(TPnt3{0, 0, 0});
    eng.EventPoint(TPnt3{10, 0, 0});
    eng.EventEnd();
    EXPECT_TRUE(sink.Saw(DlumGetString(10463)));
    EXPECT_EQ(Entita().size(), 1u);   // the reference line only
    Invarianti();
}

TEST_F(PtCostruzioneTest, PuntoConNomePropostoDaUnPuntoGiaPresente)
{
    dis.AggiungiPunto(10, 20, 5, "S1", "CF");
    Rispondi("FDlgInputNomePtGraf", "");            // keeps the name proposed
    Rispondi("FDlgInputNomePtGraf", "name=N2");     // a new name elsewhere
    Rispondi("FDlgInputNomePtGraf", std::nullopt);  // cancelled: nothing
    auto* t = new CObjBuildPtGrafConNome(eng, 0, &dis);
    t->Esegui();
    eng.EventPoint(TPnt3{10.00005, 20, 5});
    eng.EventPoint(TPnt3{50, 60, 1});
    eng.EventPoint(TPnt3{70, 80, 1});
    ASSERT_EQ(sink.questions.size(), 3u);
    EXPECT_EQ(sink.questions[0].prompt, "x=10.00005 y=20 z=5 name=S1 code=CF");
    eng.EventEnd();
    const auto named = PuntiConNome();
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[1].nome, "S1");
    EXPECT_EQ(named[2].nome, "N2");
    // The name is proposed with its code, but the new point carries none.
    int nuovi = 0;
    for (int h : Entita()) {
        TPnt3 p;
        std::string nome, codice;
        if (eng.IsPtGrafName(h) && eng.GetValPtNameGeneric(h, p, nome, codice) && p.x != 10) {
            EXPECT_EQ(codice, "") << nome;
            ++nuovi;
        }
    }
    EXPECT_EQ(nuovi, 2);
    for (int h : Entita())
        EXPECT_FALSE(eng.IsPoint(h)) << "the engine's plain points are not kept";
    EXPECT_EQ(Prompt(), (std::vector<int>{10444, 10444, 10444, 10444}));
    Invarianti();
}

struct CasoLinea {
    const char* nome;
    double pickX;
    std::string risposta;
    std::vector<std::pair<std::string, double>> attesi;   // name, x
};

TEST_F(PtCostruzioneTest, PuntiSuLineaAKVolteIlPassoDallEstremoPiuVicino)
{
    // A line of length 35 from A (0,0,100) to B (35,0,135).
    const CasoLinea casi[] = {
        {"vicino_ad_A", 1, "spacing=10", {{"Tp", 10}, {"Tp", 20}, {"Tp", 30}}},
        {"vicino_a_B", 34, "spacing=10", {{"Tp", 25}, {"Tp", 15}, {"Tp", 5}}},
        {"numerati", 1, "spacing=10 numbering=1 prefix=P", {{"P-1", 10}, {"P-2", 20}, {"P-3", 30}}},
        {"multiplo_esatto", 1, "spacing=7", {{"Tp", 7}, {"Tp", 14}, {"Tp", 21}, {"Tp", 28}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const int l = Linea(0, 0, 100, 35, 0, 135);
        Rispondi("FDlgDistrPtSuLin", c.risposta);
        const int undo = eng.GetNoUndo();
        const size_t prompt = eng.GetPrompts().size();
        auto* t = new CObjBuildPtSuLinArc(eng, &dis);
        t->Esegui();
        ASSERT_TRUE(eng.EventPickAt(c.pickX, 0.1));
        EXPECT_EQ(eng.GetNoUndo(), undo + int(c.attesi.size())) << "each point its own step of undo";
        const auto named = PuntiConNome();
        ASSERT_EQ(named.size(), c.attesi.size());
        // One undo takes back the last point only.
        ASSERT_TRUE(eng.EventUndo());
        EXPECT_EQ(PuntiConNome().size(), c.attesi.size() - 1);
        for (size_t i = 0; i < named.size(); ++i) {
            EXPECT_EQ(named[i].nome, c.attesi[i].first);
            EXPECT_NEAR(named[i].x, c.attesi[i].second, 1e-12);
            EXPECT_NEAR(named[i].z, 100 + c.attesi[i].second, 1e-12);   // height along the line
        }
        const std::vector<int> p = Prompt();
        EXPECT_EQ(std::vector<int>(p.begin() + long(prompt), p.end()), (std::vector<int>{10432, 10432}));
        Invarianti();
        for (int h : Entita())
            eng.DeleteThisEnt(h);
        (void)l;
    }
}

TEST_F(PtCostruzioneTest, PuntiSuArcoAngoliAKVolteIlPassoAngolare)
{
    // Radius 10 from 0 to pi/2, spacing 5: step 0.5 rad.
    Arco(0, 0, 7, 10, 0, std::numbers::pi / 2);
    Rispondi("FDlgDistrPtSuLin", "spacing=5");
    auto* t = new CObjBuildPtSuLinArc(eng, &dis);
    t->Esegui();
    ASSERT_TRUE(eng.EventPickAt(10, 0.2));   // near the start
    const auto named = PuntiConNome();
    ASSERT_EQ(named.size(), 3u);
    const double attesi[3] = {0.5, 1.0, 1.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(named[size_t(i)].x, 10 * std::cos(attesi[i]), 1e-12);
        EXPECT_NEAR(named[size_t(i)].y, 10 * std::sin(attesi[i]), 1e-12);
        EXPECT_EQ(named[size_t(i)].z, 7);
    }
    Invarianti();
}

TEST_F(PtCostruzioneTest, PuntiSuArcoDallaFinePassandoPerLoZero)
{
    // From 3pi/2 to pi/2 across angle 0 (start > end): length pi*10.
    Arco(0, 0, 0, 10, 3 * std::numbers::pi / 2, std::numbers::pi / 2);
    Rispondi("FDlgDistrPtSuLin", "spacing=10");
    auto* t = new CObjBuildPtSuLinArc(eng, &dis);
    t->Esegui();
    ASSERT_TRUE(eng.EventPickAt(0, 10.2));   // near the end (0, 10)
    const auto named = PuntiConNome();
    ASSERT_EQ(named.size(), 3u);   // at 1, 2, 3 rad back from pi/2
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(named[size_t(k - 1)].x, 10 * std::cos(std::numbers::pi / 2 - k), 1e-12);
        EXPECT_NEAR(named[size_t(k - 1)].y, 10 * std::sin(std::numbers::pi / 2 - k), 1e-12);
    }
    Invarianti();
}

struct CasoRifiuto {
    const char* nome;
    bool arco;
    double raggio;
    std::string risposta;
    int messaggio;
};

TEST_F(PtCostruzioneTest, PuntiSuLineaOArcoRifiutaSenzaDisegnareNulla)
{
    const CasoRifiuto casi[] = {
        {"passo_nullo", false, 0, "spacing=0", 10459},
        {"passo_negativo", false, 0, "spacing=-1", 10459},
        {"troppi_punti", false, 0, "spacing=0.00001", 10461},
        {"arco_passo_nullo", true, 10, "spacing=0", 10459},
        {"arco_raggio_nullo", true, 0, "spacing=1", 10460},
        {"arco_troppi_punti", true, 10, "spacing=1e-9", 10461},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sink.messages.clear();
        if (c.arco)
            Arco(0, 0, 0, c.raggio, 0, 1);
        else
            Linea(0, 0, 0, 35, 0, 0);
        const auto prima = Entita();
        Rispondi("FDlgDistrPtSuLin", c.risposta);
        auto* t = new CObjBuildPtSuLinArc(eng, &dis);
        t->Esegui();
        ASSERT_TRUE(eng.EventPick(prima.back()));
        EXPECT_EQ(Entita(), prima);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, DlumGetString(c.messaggio));
        Invarianti();
        for (int h : Entita())
            eng.DeleteThisEnt(h);
    }
}

TEST_F(PtCostruzioneTest, PuntiSuLineaDialogoAnnullatoOTastoDestro)
{
    Linea(0, 0, 0, 35, 0, 0);
    Rispondi("FDlgDistrPtSuLin", std::nullopt);
    auto* t = new CObjBuildPtSuLinArc(eng, &dis);
    t->Esegui();
    ASSERT_TRUE(eng.EventPickAt(1, 0));
    EXPECT_TRUE(PuntiConNome().empty());
    Invarianti();
    auto* u = new CObjBuildPtSuLinArc(eng, &dis);
    u->Esegui();
    eng.EventRButton();
    EXPECT_TRUE(PuntiConNome().empty());
    Invarianti();
}

TEST_F(PtCostruzioneTest, CopiaCheLavoraDaSolaConLaPropriaStrategia)
{
    // The copy outlives the original and runs on its own: it picks lines
    // and arcs (mask 10), refuses points, and distributes with its drawer.
    Linea(0, 0, 0, 35, 0, 0);
    const int p = Punto(20, 20, 0);
    Rispondi("FDlgDistrPtSuLin", "spacing=10");
    auto* t = new CObjBuildPtSuLinArc(eng, &dis);
    auto* c = new CObjBuildPtSuLinArc(*t);
    delete t;
    EXPECT_EQ(c->GetStrategia().GetMask(), 10);
    c->Esegui();
    EXPECT_FALSE(eng.EventPick(p));
    ASSERT_TRUE(eng.EventPickAt(1, 0));
    const auto named = PuntiConNome();
    ASSERT_EQ(named.size(), 3u);
    EXPECT_NEAR(named[2].x, 30, 1e-12);
    Invarianti();
}

TEST_F(PtCostruzioneTest, CoordinatePolariDallaStazione)
{
    const int s = dis.AggiungiPunto(0, 0, 100, "ST");
    const int a = dis.AggiungiPunto(10, 0, 105, "A");
    const int b = Punto(0, -10, 0);
    rtest::TempFile report("polari.txt");
    std::string nome = report.path();
    auto* t = new CObjBuildCoorPol(eng, nullptr, nome.c_str());
    nome.assign(nome.size(), 'x');   // the caller's text changes: the tool keeps its copy
    t->Esegui();
    ASSERT_TRUE(eng.EventPick(s));
    ASSERT_TRUE(eng.EventPick(a));
    ASSERT_TRUE(eng.EventPick(a));   // the same point twice is added once
    ASSERT_TRUE(eng.EventPick(b));
    EXPECT_EQ(Entita().size(), 5u);   // three points and two guide lines
    eng.EventRButton();
    EXPECT_EQ(Entita().size(), 3u);   // guide lines gone
    // The points' own state counts from the station: 1 right after it.
    EXPECT_EQ(Prompt(), (std::vector<int>{10427, 10428, 10429, 10429, 10429}));
    const std::string testo = rtest::ReadAll(report.path());
    // A: 10 m east of the station, direction 100 gon, 5 m higher; B: 10 m
    // south, direction 200 gon, height 0 against 100.
    EXPECT_NE(testo.find("Stazione: ST"), std::string::npos) << testo;
    EXPECT_NE(testo.find("A             10.000        100.0000      5.000"), std::string::npos) << testo;
    EXPECT_NE(testo.find("              10.000        200.0000      -100.000"), std::string::npos) << testo;
    Invarianti();
}

TEST_F(PtCostruzioneTest, CoordinatePolariSenzaConfermaNonStampa)
{
    const int s = Punto(0, 0, 0), a = Punto(5, 5, 0);
    rtest::TempFile report("polari.txt");
    auto* t = new CObjBuildCoorPol(eng, nullptr, report.path());
    t->Esegui();
    eng.EventPick(s);
    eng.EventPick(a);
    eng.EventEnd();   // ended by the keyboard: nothing printed
    EXPECT_FALSE(std::filesystem::exists(report.path()));
    EXPECT_EQ(Entita().size(), 2u);
    Invarianti();
}

}
