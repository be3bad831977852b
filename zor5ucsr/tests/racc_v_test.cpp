// SPDX-License-Identifier: MIT
// Vertical curves put at the nearest grade vertex of a profile's project.
#include "StradaTest.h"

#include <CalcRaccV.h>
#include <hostui.h>
#include <zor2cden.h>
#include <zor4dgsr.h>
#include <zor4ucpf.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 51 vertices every 10 m over 0..500 m, the two ends axis vertices. The ground is a sine wave 3 m
// either side of 100.
CSngPrfl Profilo()
{
    CSngPrfl p;
    p.nome = "P";
    for (int i = 0; i <= 50; ++i) {
        TVrtPrfl v;
        v.tipo = i == 0 || i == 50 ? VRT_ASSE : VRT_DERIVATO;
        v.dist = i * 10;
        v.z = 100 + 3 * std::sin(i / 7.0);
        p.vrt.push_back(v);
    }
    CPrgt g;
    // Grades: 6/150 = 0.04 up to 150, −5/170 down to 320, then 3/180 up to 500.
    g.vrt = {{COD_LIVELLETTA, 0, 100}, {COD_LIVELLETTA, 150, 106}, {COD_LIVELLETTA, 320, 101}, {COD_LIVELLETTA, 500, 104}};
    p.prgt.push_back(g);
    CheckEtInserPtPrfInPrgt(p, p.prgt[0]);
    return p;
}

TEST(CalcRaccV, ParabolaAtTheNearestGradeVertex)
{
    CSngPrfl p = Profilo();
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    sink.ScriptAnswer(DGSR_ASK_RACC_VERT, "2500");
    ZORRecordingTarget host;
    p.SetNotifyTarget(&host);
    CCalcRaccV c(p, 0);
    // 150 is the inner grade vertex nearest to station 160.
    ASSERT_TRUE(c.CalcRaccVertNearToVrt(160, 100));
    // The profile tells the host it changed: kind 7, code 3, once.
    ASSERT_EQ(host.records.size(), 1u);
    EXPECT_EQ(host.records[0].kind, 7);
    EXPECT_EQ(host.records[0].code, 3);
    const CPrgt& g = p.prgt[0];
    const TVrtPrgt* v = nullptr;
    for (const TVrtPrgt& x : g.vrt)
        if (x.codice == COD_RACC_VERT)
            v = &x;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->dist, 150);
    // z_T + i1·u + (i2 − i1)·u²/(2L) at every project point inside the curve.
    const double i1 = 6.0 / 150, i2 = -5.0 / 170, l = 2500 * std::fabs(i2 - i1);
    const double dt = 150 - l / 2, zt = 106 - i1 * l / 2;
    int dentro = 0;
    for (const TVrtPrgt& x : g.vrt) {
        // Only profile points strictly between the tangent points are checked against the
        // parabola.
        if (x.codice == COD_PT_PRF && x.dist > dt && x.dist < dt + l) {
            const double u = x.dist - dt;
            EXPECT_NEAR(x.quota, zt + i1 * u + (i2 - i1) * u * u / (2 * l), 1e-9);
            // Each point's difference is its project height minus the ground at its station.
            EXPECT_NEAR(x.diff, x.quota - p.GetQuotTerAtDist(x.dist), 1e-9);
            ++dentro;
        }
    }
    // About 173 m at 10 m spacing holds some 17 points.
    EXPECT_GE(dentro, 15);
}

TEST(CalcRaccV, RefusalsChangeNothing)
{
    struct Caso {
        const char* cosa;
        std::optional<std::string> risposta;
    };
    // Each case must leave the project as it was: a cancelled dialog, a zero radius, a curve too
    // long for its grades, and a second value the dialog does not accept.
    const Caso casi[] = {
        {"annullato", std::nullopt},
        {"raggio zero", "0"},
        {"troppo lungo", "1e6"},
        {"tipo sconosciuto", "100 3"},
    };
    for (const Caso& k : casi) {
        CSngPrfl p = Profilo();
        const CPrgt prima = p.prgt[0];
        hostui::RecordingSink sink;
        hostui::ScopedSink scope(sink);
        sink.ScriptAnswer(DGSR_ASK_RACC_VERT, k.risposta);
        CCalcRaccV c(p, 0);
        // Station 300 is nearest the inner grade vertex at 320.
        EXPECT_FALSE(c.CalcRaccVertNearToVrt(300, 100)) << k.cosa;
        ASSERT_EQ(p.prgt[0].vrt.size(), prima.vrt.size()) << k.cosa;
        for (size_t i = 0; i < prima.vrt.size(); ++i) {
            EXPECT_EQ(p.prgt[0].vrt[i].codice, prima.vrt[i].codice) << k.cosa;
            EXPECT_EQ(p.prgt[0].vrt[i].quota, prima.vrt[i].quota) << k.cosa;
        }
    }
    // No inner grade vertex: nothing to pick.
    CSngPrfl p = Profilo();
    // Only the two end vertices remain, and ends never take a curve.
    p.prgt[0].vrt = {{COD_LIVELLETTA, 0, 100}, {COD_LIVELLETTA, 500, 104}};
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    EXPECT_FALSE(CCalcRaccV(p, 0).CalcRaccVertNearToVrt(250, 102));
    // Index 3 names a project the profile does not have, since it holds only project 0.
    EXPECT_FALSE(CCalcRaccV(p, 3).CalcRaccVertNearToVrt(250, 102));
}

// A refused dialog leaves nothing selected in the drawing; a curve made keeps the selection.
TEST(CalcRaccV, ARefusedDialogDeselectsEveryEntity)
{
    for (const bool rifiuta : {true, false}) {
        CSngPrfl p = Profilo();
        CLumaEng eng;
        std::vector<int> linee;
        for (int i = 0; i < 2; ++i) {
            // Two lines drawn and selected, so the test can see whether the selection survives.
            const int e = eng.CreateLine(0, 0, 7, {0, double(i), 0}, {10, double(i), 0});
            ASSERT_TRUE(eng.AddEntToList(e));
            ASSERT_TRUE(eng.SelectThisEnt(e));
            linee.push_back(e);
        }
        hostui::RecordingSink sink;
        hostui::ScopedSink scope(sink);
        sink.ScriptAnswer(DGSR_ASK_RACC_VERT, rifiuta ? std::nullopt : std::optional<std::string>("1000"));
        EXPECT_EQ(CCalcRaccV(p, 0, &eng).CalcRaccVertNearToVrt(300, 100), !rifiuta);
        // A refusal clears the whole selection; a curve made leaves both lines selected.
        EXPECT_EQ(eng.GetSelection().size(), rifiuta ? 0u : 2u);
    }
}

TEST(CalcRaccV, NextToTheEndTakesTheEndVertex)
{
    CSngPrfl p = Profilo();
    // The first vertex gets code 55 instead of a grade code.
    p.prgt[0].vrt.front().codice = 55;   // not a grade code: still the previous grade point
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    sink.ScriptAnswer(DGSR_ASK_RACC_VERT, "1000");
    ASSERT_TRUE(CCalcRaccV(p, 0).CalcRaccVertNearToVrt(150, 106));
    for (const TVrtPrgt& v : p.prgt[0].vrt)
        if (v.codice == COD_RACC_VERT) {
            // The curve's previous point is still the vertex at 0, despite its code, and the next
            // is the grade vertex at 320.
            EXPECT_EQ(v.raccV->Prec().d, 0);
            EXPECT_EQ(v.raccV->Succ().d, 320);
        }
}
}  // namespace
