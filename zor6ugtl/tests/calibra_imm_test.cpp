// SPDX-License-Identifier: MIT
// The image calibration tools: the coordinates they show (hand-computed),
// the grid check, and the end of a calibration, saved under a new name or
// dropped.
#include "tool_fixture.h"

#include <CalibraImm.h>
#include <TestFiles.h>
#include <zor0ntfy.h>

#include <filesystem>

namespace {

class Bersaglio : public ZORNotifyTarget {
public:
    std::vector<std::pair<int, long>> ricevute;

protected:
    bool OnNotify(int kind, long code, ZORNotifyObject::CNotifyData*) override
    {
        ricevute.emplace_back(kind, code);
        return true;
    }
};

class CalibraTest : public ToolTest {
protected:
    CalibraTest() { fonte.SetNotifyTarget(&bersaglio); }
    Bersaglio bersaglio;
    ZORNotifySource fonte;
};

CLumaOperation Griglia(long a, long b, long c, long d, double x0, double y0, double dx, double dy)
{
    CLumaOperation op(CLumaOperation::CalibraGriglia);
    op.SetValueLong(21, a);
    op.SetValueLong(22, b);
    op.SetValueLong(23, c);
    op.SetValueLong(24, d);
    op.SetValueDouble(25, x0);
    op.SetValueDouble(26, y0);
    op.SetValueDouble(27, dx);
    op.SetValueDouble(28, dy);
    return op;
}

TEST_F(CalibraTest, GrigliaMostraLeCoordinateDelNodoORifiutaDatiIncoerenti)
{
    auto* t = new CObjBuildCalibraImmGrid(eng, fonte);
    CLumaOperation op = Griglia(5, 5, 2, 3, 1000, 2000, 10, 10);
    t->operationProgress(op);
    CLumaOperation incoerente = Griglia(5, 1, 2, 0, 1000, 2000, 10, 10);
    t->operationProgress(incoerente);
    ASSERT_EQ(eng.GetPrompts().size(), 2u);
    EXPECT_EQ(eng.GetPrompts()[0], DlumGetString(10501) + "1020.000, 2030.000");
    EXPECT_EQ(eng.GetPrompts()[1], DlumGetString(10502));
    delete t;
    Invarianti();
}

TEST_F(CalibraTest, PuntiMostraNumeroECoordinate)
{
    auto* t = new CObjBuildCalibraImmPtSp(eng, fonte);
    CLumaOperation op(CLumaOperation::CalibraPunti);
    op.SetValueLong(21, 3);
    op.SetValueDouble(25, 12.5);
    op.SetValueDouble(26, 7);
    t->operationProgress(op);
    op.SetPasso(CLumaOperation::PassoDialogo);
    t->operationProgress(op);
    ASSERT_EQ(eng.GetPrompts().size(), 2u);
    EXPECT_EQ(eng.GetPrompts()[0], DlumGetString(10503) + "4: 12.500, 7.000");
    EXPECT_EQ(eng.GetPrompts()[1], DlumGetString(10504));
    delete t;
    Invarianti();
}

// Pixel (col, row) of the 8 x 6 test image without a world file lies at
// (col + 0.5, 5.5 - row); three pixels are given known positions 2 m apart.
void TrePunti(CLumaEng& eng)
{
    const double pix[3][2] = {{0, 0}, {7, 0}, {0, 5}};
    const double noto[3][2] = {{1000, 2000}, {1014, 2000}, {1000, 1990}};
    for (int i = 0; i < 3; ++i) {
        eng.EventPoint({pix[i][0] + 0.5, 5.5 - pix[i][1], 0});
        eng.EventPoint({noto[i][0], noto[i][1], 0});
    }
    eng.EventEnd();
}

TEST_F(CalibraTest, AccettataSalvaLImmagineENotifica)
{
    namespace fs = std::filesystem;
    const std::string immagine = std::string(RILIEVO_SOURCE_DIR) + "/host/zor2cden/tests/data/piccola.png";
    ASSERT_TRUE(eng.ImageLoad(immagine));
    rtest::TempFile salvata("calibrata.png");
    const std::string wf = salvata.path().substr(0, salvata.path().size() - 4) + ".pgw";
    Rispondi("FInpNomeFileNewImage", "name=" + salvata.path());
    auto* t = new CObjBuildCalibraImmPtSp(eng, fonte);
    t->Esegui();
    TrePunti(eng);
    EXPECT_TRUE(fs::exists(salvata.path()));
    ASSERT_TRUE(fs::exists(wf));
    EXPECT_EQ(rtest::ReadAll(wf).substr(0, 2), "2\n");   // A = 2 m a pixel
    fs::remove(wf);
    EXPECT_EQ(bersaglio.ricevute, (std::vector<std::pair<int, long>>{{7, 11033}}));
    EXPECT_TRUE(eng.IsModified());
    EXPECT_EQ(Prompt().front(), 10500);
    // The first point clicked at pixel (0, 0), then its known position asked.
    EXPECT_EQ(eng.GetPrompts()[1], DlumGetString(10503) + "1: 0.500, 5.500");
    EXPECT_EQ(Prompt()[2], 10504);
    Invarianti();
}

TEST_F(CalibraTest, NomeRifiutatoRicaricaLImmagineSenzaNotifica)
{
    const std::string immagine = std::string(RILIEVO_SOURCE_DIR) + "/host/zor2cden/tests/data/piccola.png";
    ASSERT_TRUE(eng.ImageLoad(immagine));
    double prima[6];
    ASSERT_TRUE(eng.GetImageTransform(prima));
    Rispondi("FInpNomeFileNewImage", std::nullopt);
    auto* t = new CObjBuildCalibraImmPtSp(eng, fonte);
    t->Esegui();
    TrePunti(eng);
    double dopo[6];
    ASSERT_TRUE(eng.GetImageTransform(dopo));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dopo[k], prima[k]) << k;
    EXPECT_TRUE(bersaglio.ricevute.empty());
    EXPECT_FALSE(eng.IsModified());
    Invarianti();
}

TEST_F(CalibraTest, GrigliaDallInizioAllaFine)
{
    const std::string immagine = std::string(RILIEVO_SOURCE_DIR) + "/host/zor2cden/tests/data/piccola.png";
    ASSERT_TRUE(eng.ImageLoad(immagine));
    Rispondi("ImageCalibGrid", "x0=1000 y0=2000 dx=10 dy=10 colonne=1 righe=1");
    Rispondi("FInpNomeFileNewImage", std::nullopt);
    auto* t = new CObjBuildCalibraImmGrid(eng, fonte);
    t->Esegui();
    // The four crossings, row by row, at pixel corners of the image.
    eng.EventPoint({0.5, 5.5, 0});
    eng.EventPoint({7.5, 5.5, 0});
    eng.EventPoint({0.5, 0.5, 0});
    eng.EventPoint({7.5, 0.5, 0});
    eng.EventEnd();
    const std::vector<int> p = Prompt();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0], 10500);
    const std::vector<std::string>& testi = eng.GetPrompts();
    EXPECT_EQ(testi[1], DlumGetString(10501) + "1000.000, 2000.000");
    EXPECT_EQ(testi[4], DlumGetString(10501) + "1010.000, 2010.000");
    Invarianti();
}

}
