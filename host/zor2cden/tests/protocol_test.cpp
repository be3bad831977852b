// SPDX-License-Identifier: MIT
// The tool protocol of the engine: the order of the callbacks, the state
// count, the pick strategy, the indexed pick, the tools' deletion, undo, the
// plot definition, and the raster image's calibration and world file.
#include "image.h"
#include "zor2cden.h"

#include <TestFiles.h>
#include <hostui.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Records every callback as a word; ends (protocol end, then deletes itself)
// at operationEnd when `siChiude`.
class CRegistra : public CObjectBuilderLine {
public:
    // log_ refers to the caller's vector, which must outlive the tool. With siChiude false the
    // tool survives operationEnd, so the polyline test can still read GetPunti and GetEntDisegnata
    // after EventEnd.
    CRegistra(CLumaEng& eng, std::vector<std::string>& log, bool siChiude = true)
        : CObjectBuilderLine(eng), log_(log), siChiude_(siChiude)
    {
    }
    // The first test's log shows that finishing the running operation here leads straight to
    // operationEnd ("rbutton, end").
    void OnMouseRButtonDown(double, double) override
    {
        log_.push_back("rbutton");
        if (CLumaOperation* op = eng_.GetOperation())
            op->finish();
    }
    void OnChar(int c) override { log_.push_back("char " + std::to_string(c)); }
    // The state number is logged as init and progress see it; the first state is 1 in every test.
    void operationInit(CLumaOperation& op) override { log_.push_back("init " + std::to_string(op.getNoState())); }
    void operationProgress(CLumaOperation& op) override
    {
        log_.push_back("progress " + std::to_string(op.getNoState()));
    }
    // Closing means clearing the help text, the selection and the builder slot before the object
    // is destroyed. The first test checks that the engine then counts it deleted exactly once and
    // holds no current builder.
    void operationEnd(CLumaOperation&) override
    {
        log_.push_back("end");
        if (siChiude_) {
            setHelpTextNoOper();
            eng_.DeselectAllEnt();
            eng_.RestoreDefaultOB();
            // Nothing of the object may be touched after this, so it must stay the last statement.
            delete this;
        }
    }
    void operationTerminated(CLumaOperation&) override { log_.push_back("terminated"); }
    // The base builder is what actually makes the entity; the line test's log shows "create" just
    // before "completed".
    bool entityCreate(int ent) override
    {
        log_.push_back("create");
        return CObjectBuilderLine::entityCreate(ent);
    }
    // Every entity offered is accepted, so any refusal in the tests comes from the pick strategy's
    // kind mask alone.
    bool entitySelect(int) override
    {
        log_.push_back("select");
        return true;
    }
    // punti_ holds the points the base builder kept. It is 2 for a line, and 4 for the closed
    // polyline once its repeated clicks are merged.
    void DisegnoCompletato() override { log_.push_back("completed " + std::to_string(punti_.size())); }

private:
    std::vector<std::string>& log_;
    bool siChiude_;
};

// The separator goes only before non-first words because s is still empty for the first; {"a",
// "b"} gives "a, b".
std::string Unisci(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v)
        s += (s.empty() ? "" : ", ") + x;
    return s;
}

// Any running command is stopped and the selection cleared before the new builder is installed.
// Passing nullptr, as one test does, just replaces the current tool.
void Avvia(CLumaEng& eng, CObjectBuilder* b)
{
    eng.StopExecuteCommand();
    eng.DeselectAllEnt();
    eng.SetNewOB(b);
}

// Color 256 on layer 0. Placing right after creating matters: a created entity stays out of the
// drawing and out of picking until AddEntToList.
int Punto(CLumaEng& eng, double x, double y)
{
    const int h = eng.CreatePoint(0, 0, 256, {x, y, 0});
    eng.AddEntToList(h);
    return h;
}

int Linea(CLumaEng& eng, TPnt3 a, TPnt3 b)
{
    const int h = eng.CreateLine(0, 0, 256, a, b);
    eng.AddEntToList(h);
    return h;
}

// After a successful select the state moves from 1 to 2. The refused point logs nothing, so
// "select" appears once.
TEST(ToolProtocol, SelectionCallbacksInOrderAndTheToolDeletedOnce)
{
    CLumaEng eng;
    std::vector<std::string> log;
    const int p = Punto(eng, 1, 1);
    const int l = Linea(eng, {0, 0, 0}, {5, 0, 0});
    auto* t = new CRegistra(eng, log);
    Avvia(eng, t);
    eng.SelectAnEnt(CLumaPickPriorStrat(2));   // lines only
    EXPECT_FALSE(eng.EventPick(p));            // refused by the mask: no entitySelect
    EXPECT_TRUE(eng.EventPick(l));
    eng.EventKey('a');
    eng.EventRButton();
    EXPECT_EQ(Unisci(log), "init 1, select, progress 2, char 97, rbutton, end");
    EXPECT_EQ(eng.GetCurrentOB(), nullptr);
    EXPECT_EQ(eng.NumToolsMade(), 1);
    EXPECT_EQ(eng.NumToolsDeleted(), 1);
    EXPECT_FALSE(eng.IsCommandActive());
    EXPECT_EQ(eng.GetEventDepth(), 0);
}

// Every case fits one bit per kind at position kind - 1. So 10 = 2 + 8 takes kinds 2 and 4, and
// 385 = 1 + 128 + 256 takes kinds 1, 8 and 9. Kind 0 and kind 40 match no bit.
TEST(ToolProtocol, KindMaskTenPicksLinesAndArcs)
{
    const CLumaPickPriorStrat s(10);
    const struct {
        int kind;
        bool preso;
    } casi[] = {{1, false}, {2, true}, {3, false}, {4, true}, {8, false}, {0, false}, {40, false}};
    for (const auto& c : casi)
        EXPECT_EQ(s.Accetta(c.kind), c.preso) << "kind " << c.kind;
    EXPECT_TRUE(CLumaPickPriorStrat(385).Accetta(1));
    EXPECT_TRUE(CLumaPickPriorStrat(385).Accetta(9));
    EXPECT_FALSE(CLumaPickPriorStrat(385).Accetta(2));
}

// A tool that, at the end of its command, hands over to a second tool and
// (or not) deletes itself: the engine deletes what is left once the callback
// returns, so each tool goes exactly once.
class CPrimaFase : public CObjectBuilder {
public:
    // seconda_ lets the test compare the builder made inside the callback with the engine's
    // current one.
    CPrimaFase(CLumaEng& eng, bool siElimina, CObjectBuilder** seconda)
        : CObjectBuilder(eng), siElimina_(siElimina), seconda_(seconda)
    {
    }
    // The second builder is installed and its point command started from inside the first tool's
    // own callback. The test's counts show the engine deletes the first tool once whether or not
    // it deletes itself.
    void operationTerminated(CLumaOperation&) override
    {
        auto* b = new CObjectBuilder(eng_);
        *seconda_ = b;
        eng_.StopExecuteCommand();
        eng_.SetNewOB(b);
        eng_.DrawPoint();
        // After delete this the callback only returns; siElimina_ is read before it.
        if (siElimina_)
            delete this;
    }

private:
    bool siElimina_;
    CObjectBuilder** seconda_;
};

TEST(ToolProtocol, AReplacedToolIsDeletedAfterItsCallbackUnlessItDeletedItself)
{
    // A fresh engine is built for each branch, so the tool counters start from zero each time.
    for (bool siElimina : {false, true}) {
        CLumaEng eng;
        CObjectBuilder* seconda = nullptr;
        auto* prima = new CPrimaFase(eng, siElimina, &seconda);
        Avvia(eng, prima);
        // Two points and an end terminate the polyline command, which calls operationTerminated on
        // the first tool.
        eng.DrawPolyline();
        eng.EventPoint({0, 0, 0});
        eng.EventPoint({1, 0, 0});
        eng.EventEnd();
        EXPECT_EQ(eng.GetCurrentOB(), seconda) << siElimina;
        EXPECT_EQ(eng.NumToolsMade(), 2);
        EXPECT_EQ(eng.NumToolsDeleted(), 1);
        // The DrawPoint started inside the callback is still the running operation once EventEnd
        // returns.
        EXPECT_TRUE(eng.GetOperation() && eng.GetOperation()->IsOperationPoint());
        // Replaced at the top level: deleted at once.
        Avvia(eng, nullptr);
        EXPECT_EQ(eng.NumToolsDeleted(), 2);
        EXPECT_EQ(eng.NumToolsAlive(), 0);
    }
}

// Two points make one line, keeping the second point's z of 22. The command then returns to state
// 1, ready for another line, and leaves one undo step.
TEST(ToolProtocol, LineCommandMakesTheLineAndRestartsTheState)
{
    CLumaEng eng;
    std::vector<std::string> log;
    auto* t = new CRegistra(eng, log);
    Avvia(eng, t);
    eng.DrawLine();
    eng.EventPoint({0, 0, 10});
    eng.EventPoint({3, 4, 22});
    const int linea = t->GetEntDisegnata();
    EXPECT_EQ(Unisci(log), "init 1, progress 2, create, completed 2, progress 1");
    TPnt3 a, b;
    ASSERT_TRUE(eng.GetValLine(linea, a, b));
    EXPECT_EQ(b.z, 22);
    EXPECT_TRUE(eng.IsEntPlaced(linea));
    EXPECT_EQ(eng.GetNoUndo(), 1);
    // Undoing the step drops the line from the drawing. The stack is then empty, so a second undo
    // returns false.
    EXPECT_TRUE(eng.EventUndo());
    EXPECT_FALSE(eng.IsEntPlaced(linea));
    EXPECT_FALSE(eng.EventUndo());
    // Ending the command reaches operationEnd, where the tool deletes itself.
    eng.EventEnd();
    EXPECT_EQ(eng.NumToolsDeleted(), 1);
}

// The six clicks give four vertices: the repeated (10, 0, 0) and the final click back on the first
// vertex are merged, and the polyline is marked closed.
TEST(ToolProtocol, PolylineMergesRepeatedClicksAndTheClosingVertex)
{
    CLumaEng eng;
    std::vector<std::string> log;
    // siChiude is false, so t is still alive after EventEnd and its points and entity can be read.
    auto* t = new CRegistra(eng, log, false);
    Avvia(eng, t);
    eng.DrawPolyline(true);
    for (TPnt3 p : {TPnt3{0, 0, 0}, TPnt3{10, 0, 0}, TPnt3{10, 0, 0}, TPnt3{10, 10, 0}, TPnt3{0, 10, 0},
                    TPnt3{0, 0, 0}})
        eng.EventPoint(p);
    eng.EventEnd();
    EXPECT_EQ(t->GetPunti().size(), 4u);
    std::vector<TPnt3> v;
    bool chiusa = false;
    ASSERT_TRUE(eng.GetValPolyline(t->GetEntDisegnata(), v, chiusa));
    EXPECT_EQ(v.size(), 4u);
    EXPECT_TRUE(chiusa);
    // Completed, the command is back in its state 1 and says so, as the line
    // command does after each line.
    EXPECT_EQ(Unisci(log), "init 1, progress 2, progress 3, progress 4, progress 5, progress 6, create, completed 4, "
                           "progress 1, end, terminated");
}

// The aperture is 0.5. At 10.1, a is 0.1 away and b 0.2, so a wins; at 10.25, b is 0.05 away. At
// 10.15 both are 0.15 away and the later b wins. At 11 the nearest, b, is 0.7 away, so nothing is
// picked. (5, 19.6) is 0.4 from the line.
TEST(ToolProtocol, PickAtTakesTheNearestWithinTheApertureTiesToTheLastDrawn)
{
    CLumaEng eng;
    const int a = Punto(eng, 10, 10);
    const int b = Punto(eng, 10.3, 10);
    const int l = Linea(eng, {0, 20, 0}, {20, 20, 0});
    const CLumaPickPriorStrat tutti(0), punti(1), linee(2);
    EXPECT_EQ(eng.PickAt(10.1, 10, 0.5, tutti), a);
    EXPECT_EQ(eng.PickAt(10.25, 10, 0.5, tutti), b);
    EXPECT_EQ(eng.PickAt(10.15, 10, 0.5, tutti), b);   // equally near: the last drawn
    EXPECT_EQ(eng.PickAt(11, 10, 0.5, tutti), 0);
    EXPECT_EQ(eng.PickAt(5, 19.6, 0.5, tutti), l);
    EXPECT_EQ(eng.PickAt(5, 19.6, 0.5, punti), 0);
    EXPECT_EQ(eng.PickAt(10, 10, 0.5, linee), 0);
    // A later entity joins the index.
    const int c = Punto(eng, 10.1, 10);
    EXPECT_EQ(eng.PickAt(10.1, 10, 0.5, tutti), c);
    const std::uint32_t hc = eng.GetDxfHandle(c);
    ASSERT_NE(hc, 0u);
    EXPECT_EQ(eng.FindByDxfHandle(hc), c);
    // c is selected before its deletion, so the check of GetSelection shows deletion also clears
    // the selection. Its DXF handle no longer resolves, and picking falls back to a.
    eng.SelectThisEnt(c);
    eng.DeleteThisEnt(c);
    EXPECT_EQ(eng.FindByDxfHandle(hc), 0);
    EXPECT_TRUE(eng.GetSelection().empty());
    EXPECT_EQ(eng.PickAt(10.1, 10, 0.5, tutti), a);
    // A NaN coordinate is near nothing, so it picks no entity.
    EXPECT_EQ(eng.PickAt(NAN, 10, 0.5, tutti), 0);
}

TEST(ToolProtocol, AttributeMoveCallsModifyThenModifiedAndUndoRestores)
{
    CLumaEng eng;
    // The user type is set through the lowercase name, and the insert then counts as IsPtGrafName.
    ASSERT_TRUE(eng.DefineBlock("PTN_STD"));
    eng.SetBlockUserType("ptn_std", 4096);
    const int ins = eng.CreateInsert(0, "PTN_STD", {100, 200, 5});
    const int nome = eng.AddAttrib(ins, "NOME", "P12", {101, 201, 5}, 1.5);
    eng.AddAttrib(ins, "QUOTA", "5.00", {101, 199, 5}, 1.5);
    eng.AddAttrib(ins, "CODICE", "SPIG", {101, 198, 5}, 1.5);
    ASSERT_TRUE(eng.AddEntToList(ins));
    EXPECT_TRUE(eng.IsPtGrafName(ins));
    EXPECT_EQ(eng.GetAttribNo(ins, 0), nome);
    EXPECT_EQ(eng.GetInsertOfAttrib(nome), ins);

    std::string n, c;
    // The tolerances are 0.0001. An x 0.00005 off matches and returns the NOME and CODICE texts,
    // while an x 0.001 off does not; a z 1 off fails too.
    EXPECT_TRUE(eng.SearchNameOfPtNearTo(0, 100.00005, 200, 5, 0.0001, 0.0001, n, c));
    EXPECT_EQ(n, "P12");
    EXPECT_EQ(c, "SPIG");
    EXPECT_FALSE(eng.SearchNameOfPtNearTo(0, 100.001, 200, 5, 0.0001, 0.0001, n, c));
    EXPECT_FALSE(eng.SearchNameOfPtNearTo(0, 100, 200, 6, 0.0001, 0.0001, n, c));
    EXPECT_TRUE(eng.SearchNameOfPtNearTo(0, 100, 200, 1.7e200, 0.0001, 0.0001, n, c));

    std::vector<std::string> log;
    auto* t = new CRegistra(eng, log);
    Avvia(eng, t);
    // The move takes a pick of the attribute, then its new position. The click's z of 0 is not
    // used: the attribute keeps z 5.
    eng.ModifyMoveAttrib();
    // Both branches give nome: the handle is resolved through its DXF handle when it has one,
    // otherwise used as it is.
    EXPECT_TRUE(eng.EventPick(eng.GetDxfHandle(nome) ? eng.FindByDxfHandle(eng.GetDxfHandle(nome)) : nome));
    eng.EventPoint({110, 210, 0});
    TPnt3 p;
    double r = 0;
    std::string testo;
    ASSERT_TRUE(eng.GetValAttrib(nome, p, r, testo));
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.z, 5);
    // The undo step holds the attribute's snapshot from before the move, so x goes back to 101.
    EXPECT_TRUE(eng.EventUndo());
    ASSERT_TRUE(eng.GetValAttrib(nome, p, r, testo));
    EXPECT_EQ(p.x, 101);
    eng.EventEnd();
    EXPECT_EQ(Unisci(log), "init 1, select, progress 1, progress 2, end");
}

TEST(ToolProtocol, PlotDefinitionFailures)
{
    CLumaEng eng;
    // d is a reference into the engine, so each change below reaches SetPlotCoord. Each fault is
    // undone before the next one, so every code comes from one cause only.
    TDefPlot& d = eng.GetDefPlot();
    EXPECT_EQ(eng.SetPlotCoord(), 0);
    d.x0 = NAN;
    EXPECT_EQ(eng.SetPlotCoord(), -1);
    d.x0 = 0;
    d.scala = 0;
    EXPECT_EQ(eng.SetPlotCoord(), -2);
    d.scala = 500;
    d.altezza = -1;
    EXPECT_EQ(eng.SetPlotCoord(), -3);
}

// The fixture of numpy's least-squares fits (make_calib_cases.py).
TEST(ImageCalibration, AffineFitAgreesWithNumpyLeastSquares)
{
    // The file holds "case" lines that start a set, "col row x y" point lines, and "expect" lines
    // with six terms. Each term may differ by 1e-9 times the larger of 1 and its size.
    std::ifstream in(std::string(RILIEVO_TEST_DATA_DIR) + "/calib_cases.txt");
    ASSERT_TRUE(in);
    std::string riga;
    int casi = 0;
    std::vector<double> col, row, x, y;
    while (std::getline(in, riga)) {
        std::istringstream s(riga);
        std::string primo;
        s >> primo;
        if (primo == "case") {
            col.clear();
            row.clear();
            x.clear();
            y.clear();
        } else if (primo == "expect") {
            double atteso[6], t[6];
            for (double& v : atteso)
                s >> v;
            ASSERT_TRUE(FitAffine(col, row, x, y, t));
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(t[k], atteso[k], 1e-9 * std::max(1.0, std::fabs(atteso[k]))) << "case " << casi << " term " << k;
            ++casi;
        } else {
            double v[4];
            // Any other first word reaches std::stod and throws, failing the test.
            v[0] = std::stod(primo);
            s >> v[1] >> v[2] >> v[3];
            col.push_back(v[0]);
            row.push_back(v[1]);
            x.push_back(v[2]);
            y.push_back(v[3]);
        }
    }
    EXPECT_EQ(casi, 3);
}

// From the expected terms, x = t[4] + t[0]*col + t[1]*row and y = t[5] + t[2]*col + t[3]*row. For
// pixel (10, 0) that gives x = 1000 + 0 = 1000 and y = 2000 + 2*10 = 2020.
TEST(ImageCalibration, SimilarityFromTwoPointsAndDegenerateInput)
{
    // Pixel (0, 0) at (1000, 2000), pixel (10, 0) at (1000, 2020): 2 m a pixel, turned by 90°.
    double t[6];
    ASSERT_TRUE(FitSimilitudine({0, 10}, {0, 0}, {1000, 1000}, {2000, 2020}, t));
    const double atteso[6] = {0, 2, 2, 0, 1000, 2000};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(t[k], atteso[k], 1e-12) << k;
    // Two identical pixel points fix no scale or rotation, so the fit fails.
    EXPECT_FALSE(FitSimilitudine({5, 5}, {3, 3}, {0, 1}, {0, 1}, t));
    EXPECT_FALSE(FitAffine({0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {5, 6, 7}, t));   // collinear
}

TEST(ImageCalibration, SizesOfPngAndPgmAndHostileHeaders)
{
    int w = 0, h = 0;
    std::string png, pgm;
    {
        std::ifstream a(std::string(RILIEVO_TEST_DATA_DIR) + "/piccola.png", std::ios::binary);
        std::ifstream b(std::string(RILIEVO_TEST_DATA_DIR) + "/piccola.pgm", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(a), {});
        pgm.assign(std::istreambuf_iterator<char>(b), {});
    }
    ASSERT_TRUE(DimensioniImmagine(png, w, h));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    ASSERT_TRUE(DimensioniImmagine(pgm, w, h));
    EXPECT_EQ(w, 8);
    // Each header, from an empty one to widths that are negative or overflowing and a zero maximum
    // value, must be refused. The const char* is turned into a string that ends at its first NUL.
    const char* cattivi[] = {"", "P5", "P5 8", "P5 -8 6 255", "P5 99999999999 6 255", "P5 8 6 0", "\x89PNG"};
    for (const char* c : cattivi)
        EXPECT_FALSE(DimensioniImmagine(c, w, h)) << c;
    // A png extension becomes pgw. A name with no extension gets ".wld" appended: the dot in the
    // directory "a.b" does not count.
    EXPECT_EQ(NomeWorldFile("a/b.png"), "a/b.pgw");
    EXPECT_EQ(NomeWorldFile("a.b/c"), "a.b/c.wld");
}

TEST(ImageCalibration, PointCalibrationSavesAWorldFileGdalReads)
{
    namespace fs = std::filesystem;
    // The process id keeps runs in parallel from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("zor2cden_calib_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    CLumaEng eng;
    ASSERT_TRUE(eng.ImageLoad(std::string(RILIEVO_TEST_DATA_DIR) + "/piccola.png"));
    std::vector<std::string> log;
    auto* t = new CRegistra(eng, log);
    Avvia(eng, t);
    // The calibration takes pairs of clicks: first where the pixel lies in the drawing, then its
    // known coordinates.
    eng.ImageCalibPtSp();
    // Without a world file pixel (col, row) lies at (col + 0.5, 5.5 - row).
    const double pix[3][2] = {{0, 0}, {7, 0}, {0, 5}};
    const double noto[3][2] = {{1000, 2000}, {1014, 2000}, {1000, 1990}};
    // The image is 8 by 6, so pixel (7, 0) lies at (7.5, 5.5) and pixel (0, 5) at (0.5, 0.5).
    for (int i = 0; i < 3; ++i) {
        eng.EventPoint({pix[i][0] + 0.5, 5.5 - pix[i][1], 0});
        eng.EventPoint({noto[i][0], noto[i][1], 0});
    }
    CLumaOperation* op = eng.GetOperation();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->getValueLong(21), 2);
    eng.EventEnd();
    double tr[6];
    ASSERT_TRUE(eng.GetImageTransform(tr));
    // From the three pairs, 14 m over 7 columns and -10 m over 5 rows give 2 m a pixel with y
    // growing upward. Pixel (0, 0) lands on (1000, 2000).
    const double atteso[6] = {2, 0, 0, -2, 1000, 2000};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(tr[k], atteso[k], 1e-9) << k;
    const std::string salvata = (dir / "calibrata.png").string();
    ASSERT_TRUE(eng.ImageSave(salvata));
    EXPECT_TRUE(fs::exists(dir / "calibrata.pgw"));
    // gdalinfo's geotransform: the corner of the first pixel, not its centre.
    if (std::system("gdalinfo --version > /dev/null 2>&1") != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "gdalinfo (gdal-bin) non installato";
    }
    const std::string cmd = "gdalinfo -json " + salvata + " 2>/dev/null";
    std::string uscita;
    // If popen fails, uscita stays empty and the assertion below fails, printing it.
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, f))
            uscita += buf;
        pclose(f);
    }
    // "geoTransform": [corner x, A, B, corner y, D, E]
    size_t i = uscita.find("\"geoTransform\"");
    ASSERT_NE(i, std::string::npos) << uscita;
    i = uscita.find('[', i);
    ASSERT_NE(i, std::string::npos);
    double g[6];
    const char* c = uscita.c_str() + i + 1;
    // The six numbers may be separated by commas, spaces or newlines. A strtod that consumes
    // nothing fails the test.
    for (double& v : g) {
        char* fine = nullptr;
        v = std::strtod(c, &fine);
        ASSERT_NE(fine, c) << uscita;
        c = fine;
        while (*c == ',' || *c == ' ' || *c == '\n')
            ++c;
    }
    // GDAL counts from the corner of the first pixel, half a pixel from its centre. That gives
    // 1000 - 2/2 = 999 and 2000 + 2/2 = 2001; the order is corner x, A, B, corner y, D, E.
    const double gdal[6] = {999, 2, 0, 2001, 0, -2};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(g[k], gdal[k], 1e-9) << k;
    fs::remove_all(dir);
}

}  // namespace
