// SPDX-License-Identifier: MIT
// Horizontal curves put at axis vertices and the ground found along the axis
// on a planar terrain model: heights exact, every point on the axis at its
// own distance, refusals leaving everything as it was.
#include "StradaTest.h"

#include <CalcRaccO.h>
#include <hostui.h>
#include <zor4dgsr.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace strada_test;

struct Fixture {
    CDtm dtm = Griglia(40, 10);
    CPrfl set;
    CSngPrfl* p;
    Fixture()
    {
        p = &set.Add(Strada({{"A", 20, 30}, {"B", 250, 40}, {"C", 330, 300}, {"D", 100, 380}}));
    }
};

TEST(CalcRaccO, CurveAndGroundOnAPlane)
{
    Fixture f;
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    sink.ScriptAnswer(DGSR_ASK_RACC_ORIZ, "100 60 80");
    CCalcRaccO c(f.dtm, f.set, 0);
    ASSERT_TRUE(c.CalcRaccCircVrtNearTo(240, 45));
    const CSngPrfl& p = *f.p;
    ASSERT_TRUE(p.vrt.size() > 50);
    ASSERT_TRUE(std::any_of(p.vrt.begin(), p.vrt.end(), [](const TVrtPrfl& v) { return v.racc.has_value(); }));
    const CAsseStrada asse(p);
    int nominati = 0, derivati = 0;
    for (size_t i = 0; i < p.vrt.size(); ++i) {
        const TVrtPrfl& v = p.vrt[i];
        if (i) {
            EXPECT_GT(v.dist, p.vrt[i - 1].dist) << i;
        }
        if (v.EstPrincipale())
            continue;
        const TPtAsse a = asse.PuntoAt(v.dist);
        EXPECT_NEAR(a.x, v.x, 1e-6) << v.nome << " " << v.dist;
        EXPECT_NEAR(a.y, v.y, 1e-6) << v.nome << " " << v.dist;
        EXPECT_NEAR(v.z, Piano(v.x, v.y), 1e-9);
        nominati += !v.nome.empty();
        derivati += v.tipo == VRT_DERIVATO;
    }
    EXPECT_EQ(nominati, 4);
    EXPECT_GT(derivati, 40);
    EXPECT_NEAR(p.lungTot, asse.Lunghezza(), 1e-12);
    EXPECT_TRUE(f.set.modificato);
}

TEST(CalcRaccO, StraightThroughVerticesGivesOnePointEach)
{
    CDtm dtm = Griglia(10, 10);
    CPrfl set;
    set.Add(Strada({{"A", 5, 5}, {"B", 95, 95}}));   // along the diagonals, through the grid vertices
    CCalcRaccO c(dtm, set, 0);
    c.CalcolaNuoviVrtDerivati();
    const CSngPrfl& p = *set.Get(0);
    // Vertices at 10, 20, ..., 90 on both axes: 9, plus the sides between them (none: the line is the diagonal).
    int n = 0;
    for (const TVrtPrfl& v : p.vrt)
        n += v.tipo == VRT_DERIVATO;
    EXPECT_EQ(n, 9);
}

std::string Testo(const CPrfl& s) { return TestoPrfl(s); }

TEST(CalcRaccO, RefusalsChangeNothing)
{
    struct Caso {
        const char* cosa;
        bool progetti, sezioni;
        std::vector<int> bottoni;     // Yes/No answers in order
        const char* risposta;         // curve dialog (null: cancelled)
    };
    const Caso casi[] = {
        {"raggio zero", false, false, {}, "0"},
        {"clotoide negativa", false, false, {}, "100 -5"},
        {"tangente troppo lunga", false, false, {}, "5000"},
        {"arco negativo", false, false, {}, "20 60 60"},
        {"progetti: no", true, false, {hostui::AnswerNo}, "100"},
        {"sezioni: no", false, true, {hostui::AnswerNo}, "100"},

        {"risposta non valida", false, false, {}, "cento"},
    };
    for (const Caso& k : casi) {
        Fixture f;
        if (k.progetti) {
            CPrgt g;
            g.vrt = {{COD_LIVELLETTA, 0, 120}, {COD_LIVELLETTA, 500, 125}};
            f.p->prgt.push_back(g);
        }
        if (k.sezioni) {
            auto s = std::make_unique<CSngPrfl>();
            s->nome = "S1";
            f.p->AddSezione(std::move(s));
        }
        const std::string prima = Testo(f.set);
        hostui::RecordingSink sink;
        hostui::ScopedSink scope(sink);
        for (int b : k.bottoni)
            sink.ScriptButton(b);
        sink.ScriptAnswer(DGSR_ASK_RACC_ORIZ, k.risposta ? std::optional<std::string>(k.risposta) : std::nullopt);
        CCalcRaccO c(f.dtm, f.set, 0);
        EXPECT_FALSE(c.CalcRaccCircVrtNearTo(250, 40)) << k.cosa;
        EXPECT_EQ(Testo(f.set), prima) << k.cosa;
        EXPECT_EQ(f.p->sezioni.size(), k.sezioni ? 1u : 0u) << k.cosa;
    }
}

// The sections go as soon as the user agrees to delete them, even when the
// curve is then cancelled or cannot be made; the axis stays as it was.
TEST(CalcRaccO, SectionsGoAsSoonAsTheUserAgrees)
{
    for (const char* risposta : {static_cast<const char*>(nullptr), "0"}) {
        Fixture f;
        const std::string prima = Testo(f.set);
        auto s = std::make_unique<CSngPrfl>();
        s->nome = "S1";
        f.p->AddSezione(std::move(s));
        hostui::RecordingSink sink;
        hostui::ScopedSink scope(sink);
        sink.ScriptButton(hostui::AnswerYes);
        sink.ScriptAnswer(DGSR_ASK_RACC_ORIZ, risposta ? std::optional<std::string>(risposta) : std::nullopt);
        CCalcRaccO c(f.dtm, f.set, 0);
        EXPECT_FALSE(c.CalcRaccCircVrtNearTo(250, 40));
        EXPECT_TRUE(f.p->sezioni.empty());
        EXPECT_EQ(Testo(f.set), prima);   // the axis as before, now without sections
    }
}

TEST(CalcRaccO, SectionsGoWhenTheCurveIsMade)
{
    Fixture f;
    auto s = std::make_unique<CSngPrfl>();
    f.p->AddSezione(std::move(s));
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    sink.ScriptButton(hostui::AnswerYes);
    sink.ScriptAnswer(DGSR_ASK_RACC_ORIZ, "100");
    CCalcRaccO c(f.dtm, f.set, 0);
    ASSERT_TRUE(c.CalcRaccCircVrtNearTo(250, 40));
    EXPECT_TRUE(f.p->sezioni.empty());
}

TEST(CalcRaccO, EndVerticesNeverTakeACurve)
{
    Fixture f;
    hostui::RecordingSink sink;
    hostui::ScopedSink scope(sink);
    sink.ScriptAnswer(DGSR_ASK_RACC_ORIZ, "60");
    CCalcRaccO c(f.dtm, f.set, 0);
    ASSERT_TRUE(c.CalcRaccCircVrtNearTo(20, 30));   // at A: B is the nearest inner vertex
    EXPECT_TRUE(f.p->vrt[0].tipo == VRT_ASSE);
    int curve = 0;
    for (const TVrtPrfl& v : f.p->vrt)
        if (v.racc) {
            ++curve;
            EXPECT_EQ(v.nome, "B");
        }
    EXPECT_EQ(curve, 1);
}
}  // namespace
