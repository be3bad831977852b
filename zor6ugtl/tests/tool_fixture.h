// SPDX-License-Identifier: MIT
// A scripted engine with a recording message sink, and the invariants every
// tool run must keep: every tool deleted exactly once, the default tool back,
// the change brackets balanced.
#pragma once

#include <hostui.h>
#include <zor2cden.h>
#include <zor3dsgn.h>
#include <zor4dgtl.h>

#include <lum/core/EntCurves.h>
#include <lum/core/EntPolyline.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class ToolTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the sink exists before the guard that routes
    // messages to it, and the engine exists before the point helper that is given it.
    ToolTest() : guard_(sink), dis(eng) {}

    void Rispondi(const std::string& dialogo, std::optional<std::string> risposta)
    {
        // std::nullopt scripts the dialog as dismissed without an answer.
        sink.ScriptAnswer(dialogo, std::move(risposta));
    }

    void Invarianti() const
    {
        EXPECT_EQ(eng.NumToolsMade(), eng.NumToolsDeleted()) << "every tool deleted once";
        // No tool may still be alive when the run ends.
        EXPECT_EQ(eng.NumToolsAlive(), 0);
        EXPECT_EQ(eng.GetCurrentOB(), nullptr) << "default tool back";
        EXPECT_EQ(eng.GetEventDepth(), 0) << "BeginEvent/EndEvent balanced";
    }

    // The prompts shown, as string numbers (-1 for a text of no number).
    std::vector<int> Prompt() const
    {
        std::vector<int> out;
        for (const std::string& p : eng.GetPrompts()) {
            int id = -1;
            // Scans string ids 10400–10599 and keeps the first match; empty strings are skipped so
            // that an unset id never matches an empty prompt.
            for (int i = 10400; i < 10600 && id < 0; ++i)
                if (!DlumGetString(i).empty() && p == DlumGetString(i))
                    id = i;
            out.push_back(id);
        }
        return out;
    }

    int Linea(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        const int h = eng.CreateLine(eng.GetCurrentLayer(), eng.GetLineTypeByLayer(), eng.GetColorByLayer(),
                                     TPnt3{x1, y1, z1}, TPnt3{x2, y2, z2});
        eng.AddEntToList(h);
        return h;
    }

    int Punto(double x, double y, double z)
    {
        const int h = eng.CreatePoint(eng.GetCurrentLayer(), eng.GetLineTypeByLayer(), eng.GetColorByLayer(),
                                      TPnt3{x, y, z});
        eng.AddEntToList(h);
        return h;
    }

    int Arco(double cx, double cy, double cz, double r, double a0, double a1)
    {
        // A throwaway line lends its layer and line type to the arc and is deleted at once.
        const int l = Linea(0, 0, 0, 1, 0, 0);
        lum::core::CLayer* layer = eng.EntOf(l)->GetLayer();
        lum::core::CLtype* ltype = eng.EntOf(l)->GetLtype();
        eng.DeleteThisEnt(l);
        fnd::geom::ARC_3D g;
        g.center = TPnt3{cx, cy, cz};
        g.radius = r;
        g.start = a0;
        g.end = a1;
        auto a = fnd::RefPtr<lum::core::CEnt>::Adopt(lum::core::CEntArc::Create(layer, ltype, 256, g, 0));
        const int h = eng.HandleOf(a.get());
        eng.AddEntToList(h);
        return h;
    }

    // The placed entities of model space.
    std::vector<int> Entita()
    {
        std::vector<int> out;
        // The iterator yields handles, and the loop stops when it yields 0.
        for (CLumaEntIterator it(eng); *it; ++it)
            out.push_back(*it);
        return out;
    }

    // The named points (inserts) with their name attribute.
    struct PtNome {
        double x, y, z;
        std::string nome;
    };
    std::vector<PtNome> PuntiConNome()
    {
        std::vector<PtNome> out;
        for (int h : Entita()) {
            TPnt3 p;
            std::string nome, codice;
            // Only inserts recognized as named points whose values can be read; the code is read
            // but dropped.
            if (eng.IsPtGrafName(h) && eng.GetValPtNameGeneric(h, p, nome, codice))
                out.push_back({p.x, p.y, p.z, nome});
        }
        return out;
    }

    hostui::RecordingSink sink;
    hostui::ScopedSink guard_;
    CLumaEng eng;
    CDisPtNome dis;
};
