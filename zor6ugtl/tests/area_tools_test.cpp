// SPDX-License-Identifier: MIT
// The area tools driven by engine events: the report of an outline, the
// division's two phases, their prompts, the temporary entities and the
// invariants of every run. Expected figures by hand.
#include "tool_fixture.h"

#include <AreaTools.h>
#include <TestFiles.h>

#include <filesystem>

namespace {

using AreaToolsTest = ToolTest;

void Quadrato(CLumaEng& eng, bool ripetuti)
{
    eng.EventPoint(TPnt3{0, 0, 0});
    if (ripetuti)
        eng.EventPoint(TPnt3{0, 0, 0});
    eng.EventPoint(TPnt3{10, 0, 0});
    eng.EventPoint(TPnt3{10, 10, 0});
    eng.EventPoint(TPnt3{0, 10, 0});
    if (ripetuti)
        eng.EventPoint(TPnt3{0, 0, 0});   // closing on the first vertex
    eng.EventEnd();
}

TEST_F(AreaToolsTest, AreaDelQuadratoConClicRipetuti)
{
    rtest::TempFile report("area.txt");
    CRapportoUtensile::Corrente().Pulisci();
    std::string nome = report.path();
    auto* t = new CObjBuildCalcArea(eng, 0, nullptr, nome);
    nome.clear();
    t->Esegui();
    Quadrato(eng, true);
    EXPECT_EQ(CRapportoUtensile::Corrente().Json(), "{\"area\":100,\"perimeter\":40,\"vertices\":4}");
    const std::string testo = rtest::ReadAll(report.path());
    EXPECT_NE(testo.find("Area (mq):          100.0000"), std::string::npos) << testo;
    EXPECT_NE(testo.find("Perimetro (m):      40.000"), std::string::npos) << testo;
    // The polyline command is back in state 1 once the outline is complete.
    EXPECT_EQ(Prompt(), (std::vector<int>{10424, 10424, 10424, 10424, 10424, 10424, 10425}));
    Invarianti();
}

TEST_F(AreaToolsTest, FrazionamentoParalleloAlLato)
{
    Rispondi("FDlgFrazArea", "mode=0 mode2=0 value=30");
    CRapportoUtensile::Corrente().Pulisci();
    const int estranea = Linea(0, -5, 0, 10, -5, 0);
    auto* t = new CObjBuildLineFrazArea(eng, 0);
    t->Esegui();
    Quadrato(eng, true);
    // The dialog showed the square's area.
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0].prompt, "area=100 mode=0 mode2=0 value=0");
    // Second phase: four markers and four sides, the outline gone.
    auto* seconda = dynamic_cast<CObjBuildLineFrazArea2*>(eng.GetCurrentOB());
    ASSERT_NE(seconda, nullptr);
    EXPECT_EQ(seconda->GetTemporanee().size(), 8u);
    EXPECT_EQ(Entita().size(), 9u);
    const int undoPrima = eng.GetNoUndo();
    // A line that is not one of the polygon's sides is refused.
    eng.EventPick(estranea);
    EXPECT_EQ(eng.GetCurrentOB(), seconda);
    // The bottom side.
    ASSERT_TRUE(eng.EventPickAt(5, 0.1));
    const auto dopo = Entita();
    ASSERT_EQ(dopo.size(), 2u) << "the division line beside the other line, no temporary entity";
    TPnt3 a, b;
    ASSERT_TRUE(eng.GetValLine(dopo[1], a, b));
    EXPECT_NEAR(a.x, 0, 1e-12);
    EXPECT_NEAR(a.y, 3, 1e-12);
    EXPECT_NEAR(b.x, 10, 1e-12);
    EXPECT_NEAR(b.y, 3, 1e-12);
    EXPECT_EQ(CRapportoUtensile::Corrente().Json(),
              "{\"area\":100,\"line\":[[0,3,0],[10,3,0]],\"parts\":[30,70]}");
    EXPECT_EQ(eng.GetNoUndo(), undoPrima + 1);
    ASSERT_TRUE(eng.EventUndo());
    EXPECT_EQ(Entita().size(), 1u);
    // The outline (start, five clicks that count, completed), then the
    // second phase: its start, the refused pick and the side.
    EXPECT_EQ(Prompt(), (std::vector<int>{10439, 10439, 10439, 10439, 10439, 10439, 10440, 10443, 10443, 10443}));
    Invarianti();
}

TEST_F(AreaToolsTest, FrazionamentoDalVertice)
{
    // 75 m² from (0, 0), the part following it: to (5, 10) on the top side.
    Rispondi("FDlgFrazArea", "mode=2 value=0.75 mode2=1");
    auto* t = new CObjBuildLineFrazArea(eng, 0);
    t->Esegui();
    Quadrato(eng, false);
    ASSERT_TRUE(eng.EventPickAt(0.1, 0.1));
    const auto dopo = Entita();
    ASSERT_EQ(dopo.size(), 1u);
    TPnt3 a, b;
    ASSERT_TRUE(eng.GetValLine(dopo[0], a, b));
    EXPECT_NEAR(a.x, 0, 1e-12);
    EXPECT_NEAR(a.y, 0, 1e-12);
    EXPECT_NEAR(b.x, 5, 1e-12);
    EXPECT_NEAR(b.y, 10, 1e-12);
    EXPECT_EQ(Prompt().back(), 10442);
    Invarianti();
}

struct CasoSenzaModifiche {
    const char* nome;
    std::optional<std::string> risposta;
    int vertici;
    bool secondaFase;
};

TEST_F(AreaToolsTest, FrazionamentoCheNonCambiaIlDisegno)
{
    const CasoSenzaModifiche casi[] = {
        {"dialogo_annullato", std::nullopt, 4, false},
        {"due_vertici", "mode=0 value=30", 2, false},
        {"valore_oltre_il_tutto", "mode=0 value=130", 4, true},
        {"tasto_destro", "mode=1 value=30", 4, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sink.messages.clear();
        const int undo = eng.GetNoUndo();
        if (c.vertici >= 3)   // fewer vertices: no dialog
            Rispondi("FDlgFrazArea", c.risposta);
        auto* t = new CObjBuildLineFrazArea(eng, 0);
        t->Esegui();
        const double v[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i = 0; i < c.vertici; ++i)
            eng.EventPoint(TPnt3{v[i][0], v[i][1], 0});
        eng.EventEnd();
        EXPECT_EQ(eng.GetCurrentOB() != nullptr, c.secondaFase);
        if (c.secondaFase) {
            if (std::string(c.nome) == "tasto_destro") {
                eng.EventRButton();
            } else {
                ASSERT_TRUE(eng.EventPickAt(5, 0));
                EXPECT_EQ(sink.messages.size(), 1u);
            }
        }
        EXPECT_TRUE(Entita().empty());
        EXPECT_EQ(eng.GetNoUndo(), undo);
        Invarianti();
    }
}

TEST_F(AreaToolsTest, ContornoCheSiIncrociaRifiutatoSenzaAreaNeFrazionamento)
{
    // A bowtie gives 0 by the shoelace formula, and a lopsided one the
    // difference of its lobes: neither is an area. A figure eight touching
    // itself at one vertex bounds no single area either.
    const std::vector<std::vector<TPnt3>> contorni = {
        {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}},
        {{0, 0, 0}, {20, 10, 0}, {20, 0, 0}, {0, 10, 0}},
        {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {10, 10, 0}, {5, 5, 0}, {0, 10, 0}},
    };
    for (bool dividi : {false, true})
        for (const auto& v : contorni) {
            SCOPED_TRACE(std::string(dividi ? "frazionamento" : "area") + " di " + std::to_string(v.size()) +
                         " vertici");
            sink.messages.clear();
            sink.questions.clear();
            CRapportoUtensile::Corrente().Pulisci();
            rtest::TempFile report("area.txt");
            const int undo = eng.GetNoUndo();
            const size_t entita = Entita().size();
            if (dividi) {
                Rispondi("FDlgFrazArea", "mode=0 value=30");
                (new CObjBuildLineFrazArea(eng, 0))->Esegui();
            } else {
                (new CObjBuildCalcArea(eng, 0, nullptr, report.path()))->Esegui();
            }
            for (const TPnt3& p : v)
                eng.EventPoint(p);
            eng.EventEnd();
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].level, hostui::Level::Error);
            EXPECT_EQ(sink.messages[0].text, DlumGetString(10466));
            EXPECT_TRUE(CRapportoUtensile::Corrente().Vuoto()) << CRapportoUtensile::Corrente().Json();
            EXPECT_FALSE(std::filesystem::exists(report.path())) << "no area report";
            EXPECT_TRUE(sink.questions.empty()) << "no division dialog";
            // The area tool's outline stays drawn, as after any area; the
            // division's guide outline goes, and no division is drawn.
            EXPECT_EQ(Entita().size(), entita + (dividi ? 0 : 1));
            EXPECT_EQ(eng.GetNoUndo(), undo + (dividi ? 0 : 1));
            Invarianti();
        }
}

TEST_F(AreaToolsTest, SecondaFaseCopiataLavoraDaSola)
{
    // A copy of the second phase, made once its markers are drawn, picks
    // with its own strategy and its own polygon after the original is gone.
    CPoint3dVector p;
    p.AddPoint(0, 0, 0, "", "");
    p.AddPoint(10, 0, 0, "", "");
    p.AddPoint(10, 10, 0, "", "");
    p.AddPoint(0, 10, 0, "", "");
    auto* t = new CObjBuildLineFrazArea2(eng, 7, p, 2, 1, 0.75, 100);
    auto* c = new CObjBuildLineFrazArea2(*t);
    delete t;
    EXPECT_EQ(c->GetStrategia().GetMask(), 1);   // vertices are picked
    EXPECT_EQ(c->GetNumero(), 7);
    c->Esegui();
    EXPECT_EQ(c->GetTemporanee().size(), 8u);
    ASSERT_TRUE(eng.EventPickAt(0.1, 0.1));
    const auto dopo = Entita();
    ASSERT_EQ(dopo.size(), 1u) << "the division only";
    TPnt3 a, b;
    ASSERT_TRUE(eng.GetValLine(dopo[0], a, b));
    EXPECT_NEAR(b.x, 5, 1e-12);
    EXPECT_NEAR(b.y, 10, 1e-12);
    Invarianti();
}

}
