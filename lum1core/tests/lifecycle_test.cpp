// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include <string>

using namespace lumtest;

namespace {
// Fills a drawing with n of each item kind, entities on them, linetypes with text dashes.
void Fill(CData* d, int n)
{
    CLtype* cont = GetLtypeContinuous(d);
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        CStyle* st = AddNewStyle(d, ("S" + k).c_str(), nullptr, 0, 1, 0, 2.5, 0, 0);
        const double dd[] = {0.5, -0.25};
        CLtype* lt = AddNewLtype(d, ("L" + k).c_str(), "", dd, 2, 0, 0);
        // The text dash refers to the style made just above, which links each style to a linetype.
        lt->AddDashText(TEXT_3D("T", st, 0.1, 0, 1, 0, {}, 0));
        // Colors cycle through 1 to 255 (i = 255 gives 1 + 0 = 1). Odd i take this round's new
        // linetype and even i the built-in Continuous, so layers refer both to a shared item and
        // to their own.
        CLayer* la = AddNewLayer(d, ("A" + k).c_str(), i % 2 ? lt : cont, 1 + i % 255, 0, 0);
        GetMainUcsTable(d)->Add(RefPtr<CUcs>::Adopt(CUcs::Create(("U" + k).c_str(), {}, {1, 0, 0}, {0, 1, 0})).get());
        // Each entity sits on this round's layer and linetype, so every layer ends up with exactly
        // one entity.
        AddEnt(d, RefPtr<TestEnt>::Adopt(TestEnt::Create(la, lt)).get());
    }
}
}  // namespace

TEST(Lifecycle, EmptyAndFilledDrawingsLeaveNothingBehind)
{
    initCore();
    // Live objects are counted against this baseline, so any reference still held after a drawing
    // is gone shows up as a difference.
    const long before = fnd::IRefCounter::GetLiveObjects();
    {
        auto d = RefPtr<CData>::Adopt(CDataFactory().CreateData("empty"));
        // A new, empty drawing already owns live objects of its own.
        EXPECT_GT(fnd::IRefCounter::GetLiveObjects(), before);
    }
    EXPECT_EQ(fnd::IRefCounter::GetLiveObjects(), before);
    {
        auto d = RefPtr<CData>::Adopt(CDataFactory().CreateData("full"));
        Fill(d.get(), 3000);
        // The 3000 filled layers plus the drawing's own layer "0" give 3001.
        EXPECT_EQ(GetMainLayerTable(d.get())->GetNoItems(), 3001u);
        EXPECT_EQ(GetMainEntTable(d.get())->GetNoEnts(), 3000u);
        // Lookup ignores case, so "a2999" finds layer A2999, which holds the one entity made in
        // its round.
        EXPECT_EQ(FindLayer(d.get(), "a2999")->GetEntities(), 1u);
    }
    // Tearing down a drawing that holds 3000 cross-linked items of each kind must release all of
    // them.
    EXPECT_EQ(fnd::IRefCounter::GetLiveObjects(), before);
}

TEST(Lifecycle, ObjectsHeldPastTheDrawingAreCutLoose)
{
    initCore();
    const long before = fnd::IRefCounter::GetLiveObjects();
    {
        // These references outlive the drawing's scope below.
        RefPtr<CLayer> layer;
        RefPtr<CLayerTable> table;
        RefPtr<CEnt> ent;
        RefPtr<fnd::IMemento> snap;
        {
            auto d = RefPtr<CData>::Adopt(CDataFactory().CreateData("d"));
            Fill(d.get(), 10);
            layer.reset(FindLayer(d.get(), "A3"));
            table.reset(GetMainLayerTable(d.get()));
            ent.reset(GetMainEntCollection(d.get()).GetEnt(3));
            snap = RefPtr<fnd::IMemento>::Adopt(layer->CreateMemento());
        }
        // Once the drawing is gone, the held layer and table are still valid objects but are
        // detached: they have no drawing, no handle owner, no items and no entity count.
        EXPECT_FALSE(layer->IsInserted());
        EXPECT_EQ(layer->GetDrawing(), nullptr);
        EXPECT_EQ(layer->GetEntities(), 0u);
        EXPECT_EQ(table->GetNoItems(), 0u);
        EXPECT_EQ(table->GetDrawing(), nullptr);
        EXPECT_EQ(table->GetHandleGestor(), nullptr);
        EXPECT_FALSE(ent->IsInserted());
        EXPECT_EQ(ent->GetLayer(), layer.get());  // still held by the entity
        layer->SetColor(9);                        // free: no notification, no crash
        layer->SetMemento(snap.get());
        // Layer A3 was made with color 1 + 3 % 255 = 4. The snapshot taken before the drawing went
        // away restores that value over the 9.
        EXPECT_EQ(layer->GetColor(), 4);
    }
    // Releasing the last held references frees everything, including the entity and the layer that
    // still point to each other.
    EXPECT_EQ(fnd::IRefCounter::GetLiveObjects(), before);
}

TEST(Lifecycle, DrawingsBeforeInitCoreOrWithoutListenersWork)
{
    // Every notification path is null-safe; initCore may come at any time.
    const long before = fnd::IRefCounter::GetLiveObjects();
    {
        auto d = RefPtr<CData>::Adopt(CDataFactory().CreateData("n"));
        Fill(d.get(), 5);
        RemoveLayer(d.get(), "A1");
        // Removing a layer and changing a property both go through notification paths, whether or
        // not listeners are registered at this point.
        FindLayer(d.get(), "A2")->SetColor(3);
    }
    EXPECT_EQ(fnd::IRefCounter::GetLiveObjects(), before);
}
