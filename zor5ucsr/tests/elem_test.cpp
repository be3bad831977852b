// SPDX-License-Identifier: MIT
// Lane edges by hand, the curve point names made again, the road elements
// drawn in plan.
#include "StradaTest.h"

#include <CalcCorsiaStra.h>
#include <CalcElemStra.h>
#include <CalcRaccO.h>
#include <hostui.h>
#include <zor2cden.h>
#include <zor4dgsr.h>
#include <zor4ucpf.h>

#include <gtest/gtest.h>

namespace {
using namespace strada_test;

TEST(CalcCorsiaStra, SidePointsByHand)
{
    CPrfl set;
    CSngPrfl& p = set.Add(Strada({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}}));
    p.vrt[1].tipo = p.vrt[2].tipo = VRT_ASSE_B;
    // Works out the side points of profile 0's axis vertices in the set.
    CCalcCorsiaStra(set, 0).SettaSpecificheCorsia();
    struct Atteso {
        size_t i;
        double sx, sy, dx, dy;
    };
    // Left of AB is +y, right −y; left of BC is −x. At B the parallels meet.
    const Atteso att[] = {{0, 0, 1, 0, -1}, {1, 99, 1, 101, -1}, {2, 99, 100, 101, 100}};
    for (const Atteso& a : att) {
        const TVrtPrfl& v = p.vrt[a.i];
        ASSERT_TRUE(v.lati) << a.i;
        EXPECT_NEAR(v.ptSx.x, a.sx, 1e-12) << a.i;
        EXPECT_NEAR(v.ptSx.y, a.sy, 1e-12) << a.i;
        EXPECT_NEAR(v.ptDx.x, a.dx, 1e-12) << a.i;
        EXPECT_NEAR(v.ptDx.y, a.dy, 1e-12) << a.i;
    }
    EXPECT_EQ(p.vrt[2].offSx, -1);
    EXPECT_EQ(p.vrt[2].offDx, 1);
    // Setting the sides marks the set as modified.
    EXPECT_TRUE(set.modificato);
}

struct ConCurva {
    // A 40 × 40 grid of 10 m squares covers 0..400 on both axes, so the whole road lies on the
    // model.
    CDtm dtm = Griglia(40, 10);
    CPrfl set;
    ConCurva()
    {
        set.Add(Strada({{"A", 20, 30}, {"B", 250, 40}, {"C", 330, 300}}));
        TDefRaccO d;
        d.raggio = 100;
        d.tipoIn = d.tipoOut = TRANSIZ_CLOTOIDE;
        d.aIn = 60;
        d.aOut = 80;
        // The sink records the host dialogs while the curve is made, keeping them off the screen.
        hostui::RecordingSink sink;
        hostui::ScopedSink scope(sink);
        CCalcRaccO c(dtm, set, 0);
        // Curve at B with radius 100 and clothoids of parameter 60 in and 80 out.
        EXPECT_TRUE(c.MettiRaccordo(1, d));
    }
};

TEST(CRigenNomiRacStra, NamesMadeAgain)
{
    ConCurva f;
    CSngPrfl& p = *f.set.Get(0);
    const size_t n = p.vrt.size();
    for (TVrtPrfl& v : p.vrt)
        if (v.nome == "IRC")
            v.nome = "X";
    std::erase_if(p.vrt, [](const TVrtPrfl& v) { return v.nome == "FCL"; });
    // One vertex renamed and one deleted give 2 repairs. The count is back to n, so the missing
    // FCL vertex is put back.
    EXPECT_EQ(CRigenNomiRacStra(p).Rigenera(), 2);
    EXPECT_EQ(p.vrt.size(), n);
    int nomi = 0;
    for (const TVrtPrfl& v : p.vrt)
        nomi += v.nome == "ICL" || v.nome == "IRC" || v.nome == "FRC" || v.nome == "FCL";
    EXPECT_EQ(nomi, 4);
    // A second pass finds nothing to repair.
    EXPECT_EQ(CRigenNomiRacStra(p).Rigenera(), 0);
}

TEST(CalcElemStra, NamesAndRadiiDrawn)
{
    ConCurva f;
    CLumaEng eng;
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    // Each ScegliElementi call takes the next scripted answer. No answer (cancel) and the unknown
    // word "ponti" both give −1.
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, "nomi raggi");
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, "raggi");
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, std::nullopt);
    sink.ScriptAnswer(DGSR_ASK_ELEMENTI, "ponti");
    EXPECT_EQ(CCalcElemStra(f.set, 0, eng).ScegliElementi(), 4 + 2);   // four names, a radius line and its text
    EXPECT_EQ(CCalcElemStra(f.set, 0, eng).ScegliElementi(), 2);
    EXPECT_EQ(CCalcElemStra(f.set, 0, eng).ScegliElementi(), -1);
    EXPECT_EQ(CCalcElemStra(f.set, 0, eng).ScegliElementi(), -1);
    EXPECT_TRUE(sink.Saw("ponti"));
}
}  // namespace
