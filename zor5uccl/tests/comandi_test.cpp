// SPDX-License-Identifier: MIT
// The host's commands on a real drawing: points collected from the CAD
// engine, codes told to the user, tension changes and labels.
#include "CalcCvLv.h"
#include "CercaVrtTri.h"

#include <CommaLocale.h>
#include <hostui.h>
#include <zor2cden.h>
#include <zor4dgcl.h>
#include <zor4dscl.h>

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr double E = 1500000.0, N = 4900000.0;

class Comandi : public ::testing::Test {
protected:
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    CLumaEng eng;
    CDtm dtm;
    CDisDtm dis{dtm, eng};

    int Punto(const char* layer, double x, double y, double z, int tipo = 0)
    {
        const int l = eng.SetOrAddLayer(layer, 0, 7);
        const int p = eng.CreatePoint(l, 0, 256, {x, y, z});
        eng.SetUserInfoToEnt(p, tipo, 0);
        EXPECT_TRUE(eng.AddEntToList(p));
        return p;
    }
};

TEST_F(Comandi, PointsOfTheChosenLayersBecomeVerticesAndTrianglesAreDrawn)
{
    std::map<int, std::pair<double, double>> dove;   // each point entity's place
    int primo = 0;                                  // the point at (E, N)
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) {
            const double x = E + 10 * i + (j % 2), y = N + 10 * j;
            const int p = Punto("PUNTI", x, y, 100 + i);
            dove[p] = {x, y};
            primo = primo ? primo : p;
        }
    Punto("PUNTI", E + 0.0004, N, 200);             // merged with (E, N)
    Punto("ALTRO", E + 5, N + 5, 999);              // another layer: left out
    const int rilievo = Punto("RILIEVO", E + 25, N + 25, 150, 12);   // a survey kind with its switch on
    dove[rilievo] = {E + 25, N + 25};
    sink.ScriptAnswer(DGCL_ASK_OPZ_TRI, "PUNTI");
    const TEsitoTri r = FCercaVrtTri(dtm, dis, eng, true);
    ASSERT_EQ(r.risultato, TRI_OK);
    EXPECT_EQ(dtm.tri.NumVrt(), 37);
    EXPECT_EQ(dtm.tri.Vrt(0).z, 150);   // the mean of 100 and 200
    // Each vertex comes from the entity of its first point: the merged one from the first drawn.
    EXPECT_EQ(dtm.tri.Sorgente(0), primo);
    for (int32_t v = 0; v < dtm.tri.NumVrt(); ++v) {
        ASSERT_TRUE(dove.count(dtm.tri.Sorgente(v))) << v;
        EXPECT_NEAR(dtm.tri.Vrt(v).x, dove[dtm.tri.Sorgente(v)].first, 0.001) << v;
        EXPECT_EQ(dtm.tri.Vrt(v).y, dove[dtm.tri.Sorgente(v)].second) << v;
    }
    EXPECT_EQ(static_cast<int>(dis.EntTri().size()), dtm.tri.NumTri());
    EXPECT_TRUE(dtm.visTri);
    EXPECT_TRUE(dtm.IsModificato());
    // Again: the model has triangles, so the command asks; No stops.
    sink.ScriptButton(hostui::AnswerNo);
    EXPECT_EQ(FCercaVrtTri(dtm, dis, eng, true).risultato, TRI_NESSUN_VRT);
    EXPECT_EQ(dtm.tri.NumVrt(), 37);
}

TEST_F(Comandi, CodesReachTheUser)
{
    for (int i = 0; i < 5; ++i)
        Punto("PUNTI", E + i, N + 2 * i, 1);
    sink.ScriptAnswer(DGCL_ASK_OPZ_TRI, "");
    EXPECT_EQ(FCercaVrtTri(dtm, dis, eng, true).risultato, TRI_VRT_ALLINEATI);
    EXPECT_TRUE(sink.Saw("su una retta"));
    EXPECT_EQ(FCercaVrtTri(dtm, dis, eng, true).risultato, TRI_NESSUN_VRT);   // no answer: cancelled
}

TEST_F(Comandi, LabelsAndTensionChanges)
{
    for (int j = 0; j <= 20; ++j)
        for (int i = 0; i <= 20; ++i) {
            const double a = 5 * i - 50.2, b = 5 * j - 49.9;
            Punto("PUNTI", E + 5 * i, N + 5 * j, 20 + (a * a + b * b) / 50);
        }
    sink.ScriptAnswer(DGCL_ASK_OPZ_TRI, "");
    ASSERT_EQ(FCercaVrtTri(dtm, dis, eng, true).risultato, TRI_OK);
    dtm.opzCvLv.equidistanza = 5;
    dtm.opzCvLv.intervDirettrici = 10;
    dtm.opzCvLv.altTesto = 1;
    ASSERT_TRUE(CCalcCvLv(dtm, &dis, &eng).Calcola().ok);
    dis.AddAllCvLv();
    CScriSpline scritte(dtm, dis, eng);
    sink.ScriptAnswer(DGCL_ASK_ETICHETTE, "5 20 1 1");
    ASSERT_TRUE(scritte.ScriAutomatiche());
    EXPECT_GT(scritte.NumEtichette(), 0);
    EXPECT_EQ(static_cast<int>(dis.EntQuote().size()), scritte.NumEtichette());
    for (int e : dis.EntQuote()) {
        const double livello = std::stod(eng.GetTextOfEnt(e));
        EXPECT_EQ(std::fmod(livello, 10.0), 0.0);   // index contours only
    }
    // One contour stiffened by hand: its record gets the new tension.
    CModTensCvLv mod(dtm, dis, eng);
    sink.ScriptAnswer(DGCL_ASK_TENSIONE, "-7");
    const int e = dis.EntCvLv().front();
    auto* c = reinterpret_cast<TSngCvLv*>(eng.GetUserDataOfEnt(e));
    ASSERT_TRUE(mod.ModifTensSplineSelz({e}));
    EXPECT_EQ(c->sigma, -7);
    EXPECT_NE(dtm.opzCvLv.tensione, -7);   // not stored in the options
    EXPECT_FALSE(mod.ModifTensSplineSelz({}));
    sink.ScriptAnswer(DGCL_ASK_TENSIONE, "-3");
    ASSERT_TRUE(mod.ModifTensTutteSpline());
    EXPECT_EQ(dtm.opzCvLv.tensione, -3);
    for (size_t i = 0; i < dtm.cvlv.NumCvLv(); ++i)
        EXPECT_EQ(dtm.cvlv.CvLv(i).sigma, -3);
}

// A label is written with "." whatever the host's numeric locale: under one
// with a decimal comma the contour at 10.5 m with two decimals reads "10.50".
TEST_F(Comandi, LabelsKeepTheDotUnderACommaLocale)
{
    rtest::CommaLocale loc;
    RILIEVO_REQUIRE_COMMA_LOCALE(loc);
    dtm.opzCvLv.decimali = 2;
    dtm.opzCvLv.altTesto = 1;
    dtm.opzCvLv.intervDirettrici = 0.5;
    dtm.cvlv.NuovoCvLv(10.5, -1, 0);
    for (double x : {0.0, 20.0, 40.0}) {
        TVrtPol v;
        v.x = E + x;
        v.y = N;
        dtm.cvlv.AddVrtAdUlt(v);
    }
    CCalcCvLv(dtm).RiCalcoloSpline(dtm.cvlv.CvLv(0), -1);
    dis.AddAllCvLv();
    CScriSpline scritte(dtm, dis, eng);
    sink.ScriptAnswer(DGCL_ASK_ETICHETTE, "10 100 0 1");
    ASSERT_TRUE(scritte.ScriAutomatiche());
    ASSERT_EQ(scritte.NumEtichette(), 1);
    ASSERT_EQ(dis.EntQuote().size(), 1u);
    EXPECT_EQ(eng.GetTextOfEnt(dis.EntQuote().front()), "10.50");
}

TEST_F(Comandi, AnIntervalShorterThanTheLabelGetsNone)
{
    // A straight contour at 10 with intervals of 20, 1 and 20 m. The label
    // "10.0" at text height 1 is (4 - 0.3333 + 1) m = 4.67 m long. The first
    // label is due at 20.5 m, inside the 1 m interval: it goes at the start
    // of the next interval long enough to hold it instead.
    dtm.opzCvLv.decimali = 1;
    dtm.opzCvLv.altTesto = 1;
    dtm.opzCvLv.intervDirettrici = 5;
    dtm.cvlv.NuovoCvLv(10, -1, 0);
    for (double x : {0.0, 20.0, 21.0, 41.0}) {
        TVrtPol v;
        v.x = E + x;
        v.y = N;
        dtm.cvlv.AddVrtAdUlt(v);
    }
    CCalcCvLv(dtm).RiCalcoloSpline(dtm.cvlv.CvLv(0), -1);
    dis.AddAllCvLv();
    CScriSpline scritte(dtm, dis, eng);
    sink.ScriptAnswer(DGCL_ASK_ETICHETTE, "20.5 100 0 1");
    ASSERT_TRUE(scritte.ScriAutomatiche());
    const TSngCvLv& c = dtm.cvlv.CvLv(0);
    EXPECT_EQ(scritte.NumEtichette(), 1);
    EXPECT_EQ(c.vrt[1].tipo, 1);
    EXPECT_EQ(c.vrt[2].tipo, 1) << "the 1 m interval holds no label";
    EXPECT_EQ(c.vrt[3].tipo, 2);
    EXPECT_EQ(c.vrt[3].posEtic, 0);   // centred 0.2 m in, clamped to the interval's start
    // Due at 31.1 m instead, the label is centred on the first sample
    // (every 0.2 m) past it, 10.2 m into the interval: it starts at
    // 10.2 - 4.6667 / 2 = 7.87 m, 39 hundredths of the 20 m interval.
    sink.ScriptAnswer(DGCL_ASK_ETICHETTE, "31.1 100 0 1");
    ASSERT_TRUE(scritte.ScriAutomatiche());
    EXPECT_EQ(c.vrt[2].tipo, 1);
    EXPECT_EQ(c.vrt[3].tipo, 2);
    EXPECT_EQ(c.vrt[3].posEtic, 39);
}

}  // namespace
