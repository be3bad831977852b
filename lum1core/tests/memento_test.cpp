// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "lum/core/TableItemMementos.h"

#include <numbers>

using namespace lumtest;

namespace {
// Takes ownership of the reference that CreateMemento returns, so the snapshot is released
// together with the RefPtr.
RefPtr<fnd::IMemento> Snap(const ITableItem* item)
{
    return RefPtr<fnd::IMemento>::Adopt(item->CreateMemento());
}
}  // namespace

TEST_F(DataTest, LayerSnapshotRoundTrip)
{
    CLtype* cont = GetLtypeContinuous(data.get());
    CLtype* dash = AddNewLtype(data.get(), "Dash", "", nullptr, 0, 0, 0);
    CLayer* l = AddNewLayer(data.get(), "WALL", cont, 3, CLayer::kLocked, 0);
    // A later restore brings back the name, linetype, color and flags to their values at this
    // point.
    auto snap = Snap(l);
    EXPECT_EQ(snap->ToString(), "ITableItemMemento");
    EXPECT_FALSE(l->HasChanged(snap.get()));
    l->SetName("wall");  // names compare ignoring case
    EXPECT_FALSE(l->HasChanged(snap.get()));
    // This changes the name, linetype, color and flags at once, and Dash gains a user.
    l->SetLayer("Other", dash, 5, CLayer::kOff);
    EXPECT_TRUE(l->HasChanged(snap.get()));
    EXPECT_EQ(dash->GetLayers(), 1u);

    Recorder& r = Record();
    l->SetMemento(snap.get());
    // The restore is reported as one batch holding two table notifications: the first carries the
    // abandoned name and the second the restored one.
    EXPECT_EQ(r.log, (Log{"begin", "T3:Other", "T4:WALL", "end"}));
    EXPECT_FALSE(l->HasChanged(snap.get()));
    EXPECT_EQ(l->GetName(), "WALL");
    EXPECT_EQ(l->GetLtype(), cont);
    EXPECT_EQ(l->GetColor(), 3);
    EXPECT_EQ(l->GetFlags(), CLayer::kLocked);
    EXPECT_EQ(dash->GetLayers(), 0u);  // the count went back
    // The restored name is indexed again, the abandoned one is not.
    EXPECT_EQ(FindLayer(data.get(), "wall"), l);
    EXPECT_EQ(FindLayer(data.get(), "Other"), nullptr);
}

TEST_F(DataTest, LayerSnapshotKeepsItsLinetypeAlive)
{
    CLtype* dash = AddNewLtype(data.get(), "Dash", "", nullptr, 0, 0, 0);
    // The layer is not added to any table.
    auto l = RefPtr<CLayer>::Adopt(CLayer::Create("Free", dash, 1, 0, 0));
    auto snap = Snap(l.get());
    // After this switch Dash is no longer this layer's linetype, so the table is free to drop it.
    l->SetLtype(GetLtypeContinuous(data.get()));
    EXPECT_TRUE(RemoveLtype(data.get(), dash));  // the table lets it go
    EXPECT_EQ(FindLtype(data.get(), "Dash"), nullptr);
    l->SetMemento(snap.get());  // the snapshot still holds it: no dangling pointer
    EXPECT_EQ(l->GetLtype()->GetName(), "Dash");
    EXPECT_FALSE(l->HasChanged(snap.get()));
}

TEST_F(DataTest, LinetypeSnapshotRoundTrip)
{
    CStyle* st = AddNewStyle(data.get(), "Txt", nullptr, 0, 1, 0, 2.5, 0, 0);
    const double dd[] = {0.5, -0.25};
    CLtype* lt = AddNewLtype(data.get(), "Gas", "Gas line", dd, 2, 0, 0);
    // The text dash follows the two numeric dashes, so the linetype has three dashes.
    lt->AddDashText(TEXT_3D("GAS", st, 0.1, 0, 1, 0, {}, 0));
    auto snap = Snap(lt);
    EXPECT_FALSE(lt->HasChanged(snap.get()));
    lt->SetLtype("Gas", "GAS LINE", 0);  // descriptions compare exactly
    EXPECT_TRUE(lt->HasChanged(snap.get()));
    // The name, the flags and the whole dash list change here: the flags go to the full mask and
    // the dashes become a single 1.0.
    lt->SetLtype("gas2", "Gas line", CLtype::kFlagMask);
    lt->ClearDashes();
    lt->AddDashDouble(1.0);
    EXPECT_TRUE(lt->HasChanged(snap.get()));

    AddEnt(data.get(), RefPtr<TestEnt>::Adopt(TestEnt::Create(GetLayer0(data.get()), lt)).get());
    Recorder& r = Record();
    lt->SetMemento(snap.get());
    EXPECT_EQ(r.log, (Log{"begin", "T3:gas2", "T5:Gas", "end"}));  // dashes differed: drawing
    EXPECT_FALSE(lt->HasChanged(snap.get()));
    EXPECT_EQ(lt->GetNoDashes(), 3u);
    EXPECT_TRUE(lt->HasText());
    // The flags return to the 0 they had when the snapshot was taken, not the mask set above.
    EXPECT_EQ(lt->GetFlags(), 0u);
    // The restored name is found whatever its case, and the abandoned gas2 is gone from the index.
    EXPECT_EQ(FindLtype(data.get(), "GAS"), lt);
    EXPECT_EQ(FindLtype(data.get(), "gas2"), nullptr);
}

TEST_F(DataTest, StyleSnapshotRoundTrip)
{
    CStyle* st = AddNewStyle(data.get(), "Txt", nullptr, 0, 1, 0.2, 2.5, CStyle::kBold, 0);
    auto snap = Snap(st);
    EXPECT_FALSE(st->HasChanged(snap.get()));
    st->SetOblique(0.3);
    EXPECT_TRUE(st->HasChanged(snap.get()));
    // Every setting changes, including a switch from bold to italic.
    st->SetStyle("Other", nullptr, 1.5, 0.8, 0.1, 1.0, CStyle::kItalic);
    st->SetMemento(snap.get());
    EXPECT_FALSE(st->HasChanged(snap.get()));
    EXPECT_EQ(st->GetName(), "Txt");
    EXPECT_DOUBLE_EQ(st->GetOblique(), 0.2);
    EXPECT_DOUBLE_EQ(st->GetFixedHeight(), 0.0);
    EXPECT_TRUE(st->IsBold());
    EXPECT_FALSE(st->IsItalic());
    // A lookup in lowercase finds the restored name Txt.
    EXPECT_EQ(FindStyle(data.get(), "txt"), st);
}

TEST_F(DataTest, UcsSnapshotRoundTripRaisesNothing)
{
    auto u = RefPtr<CUcs>::Adopt(CUcs::Create("U", {1, 2, 3}, {1, 0, 0}, {0, 1, 0}));
    GetMainUcsTable(data.get())->Add(u.get());
    auto snap = Snap(u.get());
    // Both the name and the reference system change, and the origin moves from (1, 2, 3) to (0, 0,
    // 0).
    u->SetUcs("V", fnd::geom::CRightRefSys({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}));
    EXPECT_TRUE(u->HasChanged(snap.get()));
    Recorder& r = Record();
    u->SetMemento(snap.get());
    // Unlike restoring a layer or a linetype, restoring a UCS sends no notification at all.
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(u->HasChanged(snap.get()));
    EXPECT_EQ(u->GetRefSys().GetOrigin(), (fnd::geom::PNT_3D{1, 2, 3}));
    EXPECT_EQ(FindUcs(data.get(), "u"), u.get());
    EXPECT_EQ(FindUcs(data.get(), "v"), nullptr);
}

TEST_F(DataTest, SnapshotOfAnotherKindIsRefused)
{
    CLayer* l = GetLayer0(data.get());
    auto ltSnap = Snap(GetLtypeContinuous(data.get()));
    // A memento of a different item kind always counts as changed, and applying it leaves the
    // layer as it was.
    EXPECT_TRUE(l->HasChanged(ltSnap.get()));
    l->SetMemento(ltSnap.get());  // ignored
    EXPECT_EQ(l->GetName(), "0");
}
