// SPDX-License-Identifier: MIT
// The selection and label tools driven by engine events: prompts, what each
// does to the drawing and to the surveyed entities (hand-computed values),
// and the invariants of every run.
#include "tool_fixture.h"

#include <Egn.h>
#include <SelezioneTools.h>
#include <TestFiles.h>
#include <zor0util.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

using SelezioneToolsTest = ToolTest;

// An insert of the block with the given attributes (heights), placed.
int Inserto(CLumaEng& eng, const std::string& blocco, TPnt3 p, std::vector<double> altezze = {})
{
    eng.DefineBlock(blocco);
    const int h = eng.CreateInsert(eng.GetCurrentLayer(), blocco, p);
    // Attributes are named T0, T1, … in the order of the heights, each one unit to the right of
    // the insert point with the value "v"; an empty list gives an insert with no attributes.
    int i = 0;
    for (double a : altezze)
        eng.AddAttrib(h, "T" + std::to_string(i++), "v", TPnt3{p.x + 1, p.y, p.z}, a);
    // Only placed entities are picked by the tools and listed by Entita.
    eng.AddEntToList(h);
    return h;
}

// The cases show the offered model as the part of the block name after its first four characters,
// and only when both picked inserts give the same one.
TEST_F(SelezioneToolsTest, ModelOfferedIsTheCommonOneOrEmpty)
{
    const struct {
        const char* a;
        const char* b;
        const char* domanda;
    } casi[] = {
        {"ABCDMOD1", "ABCDMOD1", "model=MOD1 "},
        {"ABCDMOD1", "ABCDMOD2", "model= "},
        {"ABC", "ABC", "model= "},   // a name under four characters: no model, no read out of range
    };
    // Each case builds its own engine, sink and scoped guard, so questions recorded in one case
    // never reach the next.
    for (const auto& c : casi) {
        CLumaEng e;
        hostui::RecordingSink s;
        hostui::ScopedSink g(s);
        CDisPtNome d(e);
        e.SetBlockUserType(c.a, 4096);
        e.SetBlockUserType(c.b, 4096);
        const int i1 = Inserto(e, c.a, {0, 0, 0}, {1});
        const int i2 = Inserto(e, c.b, {5, 0, 0}, {1});
        // The dialog is scripted as dismissed: only the prompt it was opened with is checked.
        s.ScriptAnswer("FDlgSelezNewModel", std::nullopt);
        FObjBuildModifModelloDis(&e, &d);
        EXPECT_TRUE(e.EventPick(i1));
        EXPECT_TRUE(e.EventPick(i2));
        e.EventRButton();
        ASSERT_EQ(s.questions.size(), 1u) << c.a;
        // rfind from position 0 is a prefix test: the prompt must start with the expected text.
        EXPECT_EQ(s.questions[0].prompt.rfind(c.domanda, 0), 0u) << s.questions[0].prompt;
        // The fixture's Invarianti checks the fixture's engine, so the same checks (less the alive
        // count) are written out for this local engine.
        EXPECT_EQ(e.NumToolsMade(), e.NumToolsDeleted());
        EXPECT_EQ(e.GetCurrentOB(), nullptr);
        EXPECT_EQ(e.GetEventDepth(), 0);
    }
}

TEST_F(SelezioneToolsTest, EndingTheSelectionWithTheKeyboardProcessesNothing)
{
    eng.SetBlockUserType("PTN_STD", 4096);
    const int i1 = Inserto(eng, "PTN_STD", {0, 0, 0}, {1});
    Rispondi("FDlgSelezNewModel", "model=X");
    FObjBuildModifModelloDis(&eng, &dis);
    EXPECT_TRUE(eng.EventPick(i1));
    // Ending from the keyboard instead of the right button must not even open the dialog, although
    // an answer is scripted.
    eng.EventEnd();
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_EQ(Prompt(), (std::vector<int>{10451, 10452}));
    Invarianti();
}

TEST_F(SelezioneToolsTest, AttributeHeightsDifferingShowInvalidThenAllChangeInOneUndoStep)
{
    // Insert a carries two attributes of 2.5 and b one of 3.0, so the three heights are not all
    // equal.
    const int a = Inserto(eng, "BLK", {0, 0, 0}, {2.5, 2.5});
    const int b = Inserto(eng, "BLK", {10, 0, 0}, {3.0});
    Rispondi("FDlgAltAttrib", "height=2");
    auto* t = new CObjBuildEditAltAttrib(eng);
    t->Esegui();
    EXPECT_TRUE(eng.EventPick(a));
    EXPECT_TRUE(eng.EventPick(b));
    // Taken after the picks and before the right button, so the count covers only the change the
    // dialog answer applies.
    const int undoPrima = eng.GetNoUndo();
    eng.EventRButton();
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0].prompt, "height=");   // 1.7e200: the heights differ
    for (int ins : {a, b})
        for (int i = 0; i < eng.GetNoAttrib(ins); ++i)
            EXPECT_EQ(eng.GetHeightAttrib(eng.GetAttribNo(ins, i)), 2.0);
    // All three attribute changes must form a single undo record.
    EXPECT_EQ(eng.GetNoUndo(), undoPrima + 1);
    // One undo restores every attribute: a's second one back to 2.5 and b's only one back to 3.0.
    EXPECT_TRUE(eng.EventUndo());
    EXPECT_EQ(eng.GetHeightAttrib(eng.GetAttribNo(a, 1)), 2.5);
    EXPECT_EQ(eng.GetHeightAttrib(eng.GetAttribNo(b, 0)), 3.0);
    // The start prompt, then the follow-up prompt once after each of the two picks.
    EXPECT_EQ(Prompt(), (std::vector<int>{10445, 10446, 10446}));
    Invarianti();
}

TEST_F(SelezioneToolsTest, APlainPointGoesToTheFileWithoutNameOrCode)
{
    // The gtest random seed goes into the name, so runs with different seeds write to different
    // files.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("coord_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt"))
                                 .string();
    // A named point with name P7 and code SPIG at (100, 200, 10).
    const int nome = dis.AggiungiPunto(100, 200, 10, "P7", "SPIG");
    const int punto = Punto(1, 2, 3);
    auto* t = new CObjBuildCoordSuFile(eng, std::string(file));   // the tool keeps its own copy of the name
    t->Esegui();
    EXPECT_TRUE(eng.EventPick(nome));
    EXPECT_TRUE(eng.EventPick(punto));
    EXPECT_FALSE(eng.EventPick(Linea(0, 0, 0, 1, 1, 0)));   // a line is not taken
    eng.EventRButton();
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    // Each row is name;x;y;z;code with three decimals and CRLF endings; the plain point leaves the
    // name and code fields empty but keeps their separators.
    EXPECT_EQ(s.str(), "P7;100.000;200.000;10.000;SPIG\r\n;1.000;2.000;3.000;\r\n");
    std::filesystem::remove(file);
    EXPECT_EQ(Prompt(), (std::vector<int>{10508, 10509, 10509}));
    Invarianti();
}

TEST_F(SelezioneToolsTest, DistanceFiguresAndAnInvalidHeight)
{
    // From (0, 0) to (3, 4): d = 5; the bearing from north towards east is
    // atan2(dx, dy) in gon; dz and the slope distance from 5-12-13.
    const double rilevamento = std::atan2(3.0, 4.0) * 200 / std::numbers::pi;
    const struct {
        double z1, z2;
        const char* dz;
        const char* inclinata;
    } casi[] = {
        {10, 22, "12", "13"},
        {VAL_NON_VALIDO, 22, "null", "null"},
    };
    for (const auto& c : casi) {
        auto* t = new CObjBuildShowDist(eng);
        t->Esegui();
        eng.EventPoint({0, 0, c.z1});
        eng.EventPoint({3, 4, c.z2});
        const std::string json = CRapportoUtensile::Corrente().Json();
        const std::string chiave = "\"bearing\":";
        // The bearing runs from just after its key to the next comma; it is compared numerically
        // and then cut out with that comma, so the rest of the report is compared as exact text.
        const size_t i = json.find(chiave), j = json.find(',', i);
        ASSERT_NE(i, std::string::npos) << json;
        EXPECT_NEAR(std::stod(json.substr(i + chiave.size(), j - i - chiave.size())), rilevamento, 1e-12) << json;
        EXPECT_EQ(json.substr(0, i) + json.substr(j + 1),
                  std::string("{\"distance\":5,\"dz\":") + c.dz + ",\"slope_distance\":" + c.inclinata + "}");
        EXPECT_TRUE(Entita().empty()) << "the measuring line never stays";
        // The right button ends the tool after the measurement, so the invariants hold at the end
        // of each case.
        eng.EventRButton();
        Invarianti();
    }
}

// A survey symbol: an insert with three attributes, each carrying the kind
// and the surveyed entity, which refers back to the insert.
struct Simbolo {
    // Its address goes into user-info slot 2 of the insert and of every attribute, so the Simbolo
    // must stay alive for as long as the tools use those entities.
    CEgn egn;
    int insert = 0;
    int attr[3] = {};
};

void DisegnaSimbolo(CLumaEng& eng, Simbolo& s, double rotazione)
{
    eng.DefineBlock("SIMB");
    s.insert = eng.CreateInsert(eng.GetCurrentLayer(), "SIMB", {50, 50, 0});
    for (int i = 0; i < 3; ++i) {
        // Attributes at (51, 50), (51, 51) and (51, 52), height 1, all with the given rotation.
        s.attr[i] = eng.AddAttrib(s.insert, "A" + std::to_string(i), "x", {51, 50.0 + i, 0}, 1, rotazione);
        eng.SetUserInfoToEnt(s.attr[i], 2, reinterpret_cast<std::intptr_t>(&s.egn));
    }
    eng.SetUserInfoToEnt(s.insert, 2, reinterpret_cast<std::intptr_t>(&s.egn));
    eng.AddEntToList(s.insert);
    // The entity's reference back to its insert.
    s.egn.AddPtRef(s.insert);
}

// A world move of (1, 0) turned into a frame rotated by π/2 becomes (0, −1), and it lands on the
// first label's shift while the second stays unchanged.
TEST_F(SelezioneToolsTest, MovingARotatedLabelShiftsItInItsOwnFrame)
{
    Simbolo s;
    DisegnaSimbolo(eng, s, std::numbers::pi / 2);
    FObjBuildMoveScriEtp(&eng);
    EXPECT_TRUE(eng.EventPick(s.attr[1]));
    eng.EventPoint({52, 51, 0});   // moved by (1, 0)
    eng.EventEnd();
    EXPECT_NEAR(s.egn.GetShiftS1x(), 0, 1e-6);
    EXPECT_NEAR(s.egn.GetShiftS1y(), -1, 1e-6);
    EXPECT_EQ(s.egn.GetShiftS2x(), 0);
    // The pick prompt shown twice, then the placement prompt.
    EXPECT_EQ(Prompt(), (std::vector<int>{10447, 10447, 10448}));
    Invarianti();
}

// The expected values show attribute 0 driving the second label's rotation; the first label's
// rotation stays 0.
TEST_F(SelezioneToolsTest, RotatingLabelZeroAddsToTheSecondRotation)
{
    Simbolo s;
    DisegnaSimbolo(eng, s, 0);
    FObjBuildRuotaScriEtp(&eng);
    EXPECT_TRUE(eng.EventPick(s.attr[0]));
    eng.EventPoint({51, 60, 0});   // straight up from the label: π/2
    eng.EventEnd();
    EXPECT_NEAR(s.egn.GetDifRotS2(), std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(s.egn.GetDifRotS1(), 0);
    Invarianti();
}

// Index 1 of tipi is kind 2: with it excluded the shift survives, and with it included both the
// shift and the rotation are reset.
TEST_F(SelezioneToolsTest, RestoreLabelsTakesTheKindsTheFilterAllows)
{
    Simbolo s;
    DisegnaSimbolo(eng, s, 0);
    s.egn.SetShiftS1x(3);
    s.egn.SetDifRotS2(1);
    COpzRipristScritte opz;
    opz.filtro = true;
    opz.tipi[1] = false;   // kind 2 not taken
    FEseguiRipristScritte(eng, &opz, &dis, true);
    EXPECT_EQ(s.egn.GetShiftS1x(), 3);
    opz.tipi[1] = true;
    FEseguiRipristScritte(eng, &opz, &dis, true);
    EXPECT_EQ(s.egn.GetShiftS1x(), 0);
    EXPECT_EQ(s.egn.GetDifRotS2(), 0);
    // Only the event-bracket balance is checked after the direct calls.
    EXPECT_EQ(eng.GetEventDepth(), 0);
}

// A scale of 0 is refused with message 10457, shown once, and the call still returns true; a
// dismissed dialog returns false; a valid answer is stored in the plot defaults.
TEST_F(SelezioneToolsTest, PlotOptionsFailureShowsItsMessageOnceAndConfirms)
{
    Rispondi("FDlgEditOpzPlot", "scale=0");
    EXPECT_TRUE(FModOpzPlot(eng, true, 0));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, DlumGetString(10457));
    Rispondi("FDlgEditOpzPlot", std::nullopt);
    EXPECT_FALSE(FModOpzPlot(eng, true, 0));
    Rispondi("FDlgEditOpzPlot", "scale=500 x0=1000");
    EXPECT_TRUE(FModOpzPlot(eng, true, 0));
    EXPECT_EQ(eng.GetDefPlot().x0, 1000);
}

// A 3-D polyline of two vertices, placed.
int Polilinea(CLumaEng& eng, TPnt3 a, TPnt3 b)
{
    const int h = eng.CreatePolyline(eng.GetCurrentLayer(), 0, 256);
    eng.AddVertex(h, a);
    eng.AddVertex(h, b);
    eng.AddEntToList(h);
    return h;
}

// A 2-D polyline (kind 12) at the given elevation, placed.
int Polilinea2D(CLumaEng& eng, TPnt3 a, TPnt3 b)
{
    // The line exists only to borrow the current layer and line type, and it is deleted once they
    // are read.
    const int l = eng.CreateLine(eng.GetCurrentLayer(), eng.GetLineTypeByLayer(), eng.GetColorByLayer(), a, b);
    lum::core::CLayer* layer = eng.EntOf(l)->GetLayer();
    lum::core::CLtype* ltype = eng.EntOf(l)->GetLtype();
    eng.DeleteThisEnt(l);
    // Adopt takes over the reference Create returns; the elevation comes from a.z, so b.z is not
    // used.
    auto p = fnd::RefPtr<lum::core::CEntPolyline2D>::Adopt(
        lum::core::CEntPolyline2D::Create(layer, ltype, 256, a.z, 0, 0, 0));
    {
        lum::core::CEntPolyline2DModifier m(p.get());
        m.AddCtrlPnt({a.x, a.y}, 0, 0);
        m.AddCtrlPnt({b.x, b.y}, 0, 0);
    }
    const int h = eng.HandleOf(p.get());
    eng.AddEntToList(h);
    return h;
}

enum class Tipo { Linea, Polilinea3D, Polilinea2D };

TEST_F(SelezioneToolsTest, HachuresBetweenLinesAndPolylinesInAnyPairing)
{
    // Hachures every 2 m between y = 0 and y = 5, from x = 0 to 10: six
    // ticks at x = 0, 2, ..., 10, whatever kinds the two lines are.
    const struct {
        const char* nome;
        Tipo sopra, sotto;
    } casi[] = {
        {"due_polilinee_3d", Tipo::Polilinea3D, Tipo::Polilinea3D},
        {"due_linee", Tipo::Linea, Tipo::Linea},
        {"linea_e_polilinea_2d", Tipo::Linea, Tipo::Polilinea2D},
        {"polilinea_2d_e_3d", Tipo::Polilinea2D, Tipo::Polilinea3D},
    };
    auto crea = [&](Tipo t, TPnt3 a, TPnt3 b) {
        switch (t) {
        case Tipo::Linea: return Linea(a.x, a.y, a.z, b.x, b.y, b.z);
        case Tipo::Polilinea3D: return Polilinea(eng, a, b);
        case Tipo::Polilinea2D: return Polilinea2D(eng, a, b);
        }
        // Reached only by a value outside the three enumerators.
        return 0;
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty model space, removing the previous case's lines and
        // hachures.
        for (int h : Entita())
            eng.DeleteThisEnt(h);
        sink.questions.clear();
        // The earlier cases' prompts are counted, so that only this case's prompts are compared
        // below.
        const size_t prompt = eng.GetPrompts().size();
        const int sopra = crea(c.sopra, {0, 0, 0}, {10, 0, 0});
        const int sotto = crea(c.sotto, {0, 5, 0}, {10, 5, 0});
        const int punto = Punto(3, 3, 0);
        Rispondi("FDlgInsertBarbette", "step=2 form=2 alternate=0");
        auto* t = new CObjBuildBarbette(eng);
        t->Esegui();
        EXPECT_FALSE(eng.EventPick(punto));   // not a line: refused by the strategy
        EXPECT_TRUE(eng.EventPick(sopra));
        EXPECT_TRUE(eng.EventPick(sopra));   // the same line again: not taken, no dialog
        EXPECT_TRUE(sink.questions.empty());
        // The second distinct line opens the dialog and draws the hachures.
        EXPECT_TRUE(eng.EventPick(sotto));
        std::vector<double> xs;
        for (int h : Entita()) {
            TPnt3 a, b;
            // A hachure is any other line whose end lies on y = 5, beginning at y = 0 and
            // vertical.
            if (h != sopra && h != sotto && eng.GetValLine(h, a, b) && b.y == 5) {
                EXPECT_EQ(a.y, 0);
                EXPECT_NEAR(a.x, b.x, 1e-12);
                xs.push_back(a.x);
            }
        }
        EXPECT_EQ(xs, (std::vector<double>{0, 2, 4, 6, 8, 10}));
        const std::vector<int> p = Prompt();
        // The start prompt followed by three more prompts after the first one.
        EXPECT_EQ(std::vector<int>(p.begin() + long(prompt), p.end()), (std::vector<int>{10481, 10482, 10482, 10482}));
        Invarianti();
    }
}

TEST_F(SelezioneToolsTest, CopiesWorkAloneWithTheirOwnStrategyAndOptions)
{
    // Each copy outlives its original and runs a whole selection on its own.
    const int ins = Inserto(eng, "BLK", {0, 0, 0}, {2.5});
    Rispondi("FDlgAltAttrib", "height=4");
    auto* a = new CObjBuildEditAltAttrib(eng);
    // The copy is made before the original runs and outlives it, so it must not depend on the
    // original.
    auto* b = new CObjBuildEditAltAttrib(*a);
    delete a;
    b->Esegui();
    EXPECT_TRUE(eng.EventPick(ins));
    eng.EventRButton();
    EXPECT_EQ(eng.GetHeightAttrib(eng.GetAttribNo(ins, 0)), 4.0);
    Invarianti();

    // The restore options are copied when the tool is made: the caller's
    // later change reaches neither the tool nor its copy.
    Simbolo s;
    DisegnaSimbolo(eng, s, 0);
    s.egn.SetShiftS1x(3);
    COpzRipristScritte opz;
    opz.filtro = true;
    opz.tipi[1] = true;   // kind 2 taken
    auto* c = new CObjBuildRipristScritte(eng, &opz, &dis);
    auto* d = new CObjBuildRipristScritte(*c);
    delete c;
    // Changed after both tools exist: the copy must still take kind 2 and reset the shift.
    opz.tipi[1] = false;
    d->Esegui();
    EXPECT_TRUE(eng.EventPick(s.insert));
    eng.EventRButton();
    EXPECT_EQ(s.egn.GetShiftS1x(), 0);
    Invarianti();
}

}  // namespace
