// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "lum/core/CoreExceptions.h"
#include "lum/core/LtypeTable.h"

using namespace lumtest;

// A fresh drawing holds three line types when built-ins are counted, one layer, one style, and
// empty UCS, block and entity tables.
TEST_F(DataTest, NewDrawingHoldsTheBuiltInItems)
{
    std::vector<std::string> names;
    // With the third argument true the walk yields BYLAYER and BYBLOCK after Continuous. The
    // iterator built with it false yields only Continuous and then null.
    CData::CLtypeIterator all(data.get(), false, true);
    while (CLtype* l = all.GetNext())
        names.push_back(l->GetName().str());
    EXPECT_EQ(names, (Log{"Continuous", "BYLAYER", "BYBLOCK"}));
    EXPECT_EQ(all.GetNoLtypes(), 3u);

    CData::CLtypeIterator real(data.get(), false, false);
    EXPECT_EQ(real.GetNext(), GetLtypeContinuous(data.get()));
    EXPECT_EQ(real.GetNext(), nullptr);
    // GetNoLtypes counts only what the iterator's filter lets through, so it is 3 for the first
    // walk and 1 for this one.
    EXPECT_EQ(real.GetNoLtypes(), 1u);

    CLayer0* l0 = GetLayer0(data.get());
    EXPECT_EQ(l0->GetColor(), 7);
    EXPECT_EQ(l0->GetLtype(), GetLtypeContinuous(data.get()));
    EXPECT_EQ(GetMainLayerTable(data.get())->GetNoItems(), 1u);
    EXPECT_EQ(GetStyleStandard(data.get())->GetName(), "STANDARD");
    EXPECT_DOUBLE_EQ(GetStyleStandard(data.get())->GetLastHeight(), 2.5);
    EXPECT_EQ(GetMainStyleTable(data.get())->GetNoItems(), 1u);
    EXPECT_EQ(GetMainUcsTable(data.get())->GetNoItems(), 0u);
    EXPECT_EQ(GetMainBlockTable(data.get())->GetNoItems(), 0u);
    EXPECT_EQ(GetMainEntTable(data.get())->GetNoEnts(), 0u);
    // The built-in layer 0 and BYBLOCK both carry handle 0 in this drawing.
    EXPECT_EQ(l0->GetHandle(), 0u);
    EXPECT_EQ(GetLtypeByBlock(data.get())->GetHandle(), 0u);
    EXPECT_EQ(l0->GetDrawing(), data->GetMainDrawing());
    // Layer "0" is used by the table only: CONTINUOUS counts one layer.
    EXPECT_EQ(GetLtypeContinuous(data.get())->GetLayers(), 1u);
    EXPECT_EQ(data->ToString(), "CData");
    EXPECT_EQ(data->GetMainDrawing()->ToString(), "CMainDrawing");
}

TEST_F(DataTest, FindRules)
{
    // Lookups ignore case for layer, line type and style names. "Layer" does not match "Layer1",
    // so there is no prefix matching. "ByLayer" resolves to the built-in BYLAYER even though an
    // item with that name was added.
    CLtype* cont = GetLtypeContinuous(data.get());
    CLayer* wall = AddNewLayer(data.get(), "Layer1", cont, 3, 0, 0);
    // Adding a second "0" succeeds, as the check after the loop shows, yet FindLayer("0") still
    // returns the built-in layer 0.
    CLayer* zero2 = AddNewLayer(data.get(), "0", cont, 4, 0, 0);  // duplicate name
    CLtype* fake = AddNewLtype(data.get(), "ByLayer", "", nullptr, 0, 0, 0);
    struct Case { const char* name; ITableItem* layer; ITableItem* ltype; };
    const Case cases[] = {
        {"0", GetLayer0(data.get()), nullptr},
        {"LAYER1", wall, nullptr},
        {"layer1", wall, nullptr},
        {"Layer", nullptr, nullptr},
        {"ByLayer", nullptr, GetLtypeByLayer(data.get())},  // built-in wins over the item
        {"CONTINUOUS", nullptr, cont},
        {"byblock", nullptr, GetLtypeByBlock(data.get())},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case name to any failure message, since the loop gives no other
        // way to tell which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLayer(data.get(), c.name), c.layer);
        EXPECT_EQ(FindLtype(data.get(), c.name), c.ltype);
    }
    EXPECT_NE(zero2, nullptr);
    EXPECT_NE(fake, nullptr);
    EXPECT_EQ(FindStyle(data.get(), "standard"), GetStyleStandard(data.get()));
}

// When several layers match a name ignoring case, the earliest inserted wins. The ranking follows
// insertion order, so a later rename does not move an item ahead.
TEST_F(DataTest, FirstInsertedWinsAndFollowsRemovalAndRename)
{
    CLtype* cont = GetLtypeContinuous(data.get());
    CLayer* a = AddNewLayer(data.get(), "Wall", cont, 1, 0, 0);
    CLayer* b = AddNewLayer(data.get(), "WALL", cont, 2, 0, 0);
    CLayer* c = AddNewLayer(data.get(), "Roof", cont, 3, 0, 0);
    EXPECT_EQ(FindLayer(data.get(), "wall"), a);
    // c now matches "wall" too, but it stays behind a and b because it was inserted after them.
    c->SetName("wall");  // renamed, but inserted after a and b
    EXPECT_EQ(FindLayer(data.get(), "wall"), a);
    EXPECT_EQ(FindLayer(data.get(), "roof"), nullptr);
    // Once a is removed, b is the earliest remaining match. Renaming b to "Other" then leaves c as
    // the only match.
    EXPECT_TRUE(RemoveLayer(data.get(), a));
    EXPECT_EQ(FindLayer(data.get(), "wall"), b);
    b->SetLayer("Other", cont, 2, 0);
    EXPECT_EQ(FindLayer(data.get(), "wall"), c);
    EXPECT_EQ(FindLayer(data.get(), "OTHER"), b);
}

TEST_F(DataTest, ProgressiveNames)
{
    CBlockTable* blocks = GetMainBlockTable(data.get());
    // Numbering starts at 1, so an empty table gives base "B" plus 1.
    EXPECT_EQ(GetBlockProgressiveName(blocks, "B"), "B1");  // empty table
    CLayerTable* layers = GetMainLayerTable(data.get());
    CLtype* cont = GetLtypeContinuous(data.get());
    // Each row expects the smallest positive n whose name base+n is absent, compared ignoring
    // case. With B1 and b2 present the answer is 3. With b1, B2, B3 and B5 present it is the gap
    // at 4.
    struct Case { std::vector<const char*> present; const char* base; unsigned expected; };
    const Case cases[] = {
        {{}, "B", 1},
        {{"B1", "B3"}, "B", 2},
        {{"B1", "b2"}, "B", 3},
        {{"b1", "B2", "B3", "B5"}, "b", 4},
        {{"B10"}, "B1", 1},  // candidates are B11, B12, ...: B10 does not count
        {{"X1"}, "B", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        // A fresh drawing per row keeps the rows independent; each one still holds layer 0.
        auto fresh = RefPtr<CData>::Adopt(CDataFactory().CreateData("p"));
        for (const char* n : c.present)
            AddNewLayer(fresh.get(), n, GetLtypeContinuous(fresh.get()), 1, 0, 0);
        EXPECT_EQ(GetMainLayerTable(fresh.get())->GetProgNum(c.base), c.expected);
    }
    // The cached search stays right when names are added, removed and renamed.
    AddNewLayer(data.get(), "L1", cont, 1, 0, 0);
    CLayer* l2 = AddNewLayer(data.get(), "L2", cont, 1, 0, 0);
    // The number is appended to the base exactly as given, so base "l" yields "l4" with the
    // caller's case.
    EXPECT_EQ(layers->GetProgName("L"), "L3");
    AddNewLayer(data.get(), "L3", cont, 1, 0, 0);
    EXPECT_EQ(layers->GetProgName("l"), "l4");
    // Removing L2 frees its number, so L2 is offered again ahead of the number after L3.
    RemoveLayer(data.get(), l2);
    EXPECT_EQ(layers->GetProgName("L"), "L2");
    CLayer* l3 = FindLayer(data.get(), "L3");
    // After L3 is renamed to X and L2 is re-added, L3 is the first free name. The search therefore
    // follows current names, not a count taken before the edits.
    l3->SetName("X");
    AddNewLayer(data.get(), "L2", cont, 1, 0, 0);
    EXPECT_EQ(layers->GetProgName("L"), "L3");
}

TEST_F(DataTest, RefusedAddLeavesTheTableAsItWas)
{
    // Overriding DoCreateHandleGestor makes this drawing hand out handles through
    // CHandleGestorActive, which grants requested handles and throws on reuse.
    struct ActiveFactory : CDataFactory {
        IHandleGestor* DoCreateHandleGestor() const override { return CHandleGestorActive::Create(); }
    };
    auto d = RefPtr<CData>::Adopt(ActiveFactory().CreateData("h"));
    CLtype* cont = GetLtypeContinuous(d.get());
    CLayerTable* layers = GetMainLayerTable(d.get());
    // The last argument is the requested handle, and 50 is granted as asked.
    CLayer* a = AddNewLayer(d.get(), "A", cont, 1, 0, 50);
    EXPECT_EQ(a->GetHandle(), 50u);
    const unsigned contLayers = cont->GetLayers();

    // Asking again for handle 50 makes Add throw. The checks that follow show the table is
    // unchanged: the layer is not inserted or findable, the count is still 2 (layer 0 and A), and
    // Continuous's layer count is as before.
    auto dup = RefPtr<CLayer>::Adopt(CLayer::Create("B", cont, 1, 0, 50));
    Recorder r;
    r.Attach(d->GetContextEvent());
    EXPECT_THROW(layers->Add(dup.get()), CHandleAlreadyUsedException);
    EXPECT_FALSE(dup->IsInserted());
    EXPECT_EQ(FindLayer(d.get(), "B"), nullptr);
    EXPECT_EQ(layers->GetNoItems(), 2u);
    EXPECT_EQ(cont->GetLayers(), contLayers);
    // A reference count of 1 means the failed Add kept no reference of its own.
    EXPECT_EQ(dup->GetReferences(), 1u);

    auto same = RefPtr<CLayer>::Adopt(CLayer::Create("a", cont, 1, 0, 0));
    // AddUnique compares names ignoring case, so "a" collides with "A" and is refused before
    // insertion.
    EXPECT_THROW(layers->AddUnique(same.get()), CNameAlreadyDefinedException);
    EXPECT_FALSE(same->IsInserted());
    EXPECT_EQ(layers->GetNoItems(), 2u);
    // The recorder on the context events saw nothing, so refused adds send no notifications.
    EXPECT_TRUE(r.log.empty());

    // A request for any handle gets the next one after the highest given.
    CLayer* c = AddNewLayer(d.get(), "C", cont, 1, 0, 0);
    // Request 0 means any handle. The manager returns one past the highest handle given, here 51
    // after 50.
    EXPECT_EQ(c->GetHandle(), 51u);
    // Add returns false rather than throwing for a current member and for null.
    EXPECT_FALSE(layers->Add(a));  // already a member
    EXPECT_FALSE(layers->Add(nullptr));

    // Removal gives the handle back; the item keeps it and gets it again when re-added.
    auto* g = dynamic_cast<CHandleGestorActive*>(d->GetMainDrawing()->GetHandleGestor());
    ASSERT_NE(g, nullptr);
    // keepA holds a reference so that a stays alive after removal drops the table's reference.
    auto keepA = RefPtr<CLayer>(a);
    EXPECT_TRUE(RemoveLayer(d.get(), a));
    // Removal frees handle 50 in the manager, but the layer keeps the number. Re-adding the layer
    // marks 50 used again.
    EXPECT_FALSE(g->IsHandleUsed(50));
    EXPECT_EQ(a->GetHandle(), 50u);
    EXPECT_TRUE(layers->Add(a));
    EXPECT_TRUE(g->IsHandleUsed(50));
}

TEST_F(DataTest, RemoveRefusesNullStrangersRepeatsAndBuiltIns)
{
    CLtype* cont = GetLtypeContinuous(data.get());
    auto other = RefPtr<CData>::Adopt(CDataFactory().CreateData("o"));
    // A layer of another drawing, a layer removed once already, and one never inserted are all
    // refused without an exception.
    CLayer* foreign = AddNewLayer(other.get(), "F", GetLtypeContinuous(other.get()), 1, 0, 0);
    CLayer* mine = AddNewLayer(data.get(), "M", cont, 1, 0, 0);
    auto keep = RefPtr<CLayer>(mine);
    auto freeLayer = RefPtr<CLayer>::Adopt(CLayer::Create("Free", cont, 1, 0, 0));

    Recorder& r = Record();
    EXPECT_FALSE(GetMainLayerTable(data.get())->Remove(nullptr));
    EXPECT_FALSE(RemoveLayer(data.get(), foreign));
    EXPECT_FALSE(RemoveLayer(data.get(), freeLayer.get()));
    EXPECT_TRUE(RemoveLayer(data.get(), mine));
    EXPECT_FALSE(RemoveLayer(data.get(), mine));
    EXPECT_EQ(mine->GetReferences(), 1u);  // only ours: released exactly once
    // Built-ins cannot be removed, whether named in any case or passed by pointer. An unknown name
    // also returns false.
    EXPECT_FALSE(RemoveLayer(data.get(), "0"));
    EXPECT_FALSE(RemoveLtype(data.get(), "continuous"));
    EXPECT_FALSE(RemoveLtype(data.get(), GetLtypeByLayer(data.get())));
    EXPECT_FALSE(RemoveLtype(data.get(), "BYBLOCK"));
    EXPECT_FALSE(RemoveStyle(data.get(), "Standard"));
    EXPECT_FALSE(RemoveLayer(data.get(), "nothing"));
    // Only the one successful removal of M is recorded, framed by begin and end.
    EXPECT_EQ(r.log, (Log{"begin", "T2:M", "end"}));
    // The refused removal left the foreign layer in its own drawing.
    EXPECT_EQ(FindLayer(other.get(), "F"), foreign);
}

TEST_F(DataTest, IteratorsWalkInInsertionOrder)
{
    CLtype* cont = GetLtypeContinuous(data.get());
    AddNewLayer(data.get(), "A", cont, 1, 0, 0);
    AddNewStyle(data.get(), "S", nullptr, 0, 1, 0, 2.5, 0, 0);
    GetMainUcsTable(data.get())->Add(RefPtr<CUcs>::Adopt(CUcs::Create("U", {}, {1, 0, 0}, {0, 1, 0})).get());
    // Iterators yield items in insertion order, so built-in layer 0 comes before "A" and STANDARD
    // before "S".
    CData::CLayerIterator li(data.get(), true);
    EXPECT_EQ(li.GetNoLayers(), 2u);
    EXPECT_EQ(li.GetNext()->GetName(), "0");
    EXPECT_EQ(li.GetNext()->GetName(), "A");
    EXPECT_EQ(li.GetNext(), nullptr);
    CData::CStyleIterator si(data.get(), false);
    EXPECT_EQ(si.GetNoStyles(), 2u);
    EXPECT_EQ(si.GetNext()->GetName(), "STANDARD");
    CData::CUcsIterator ui(data.get());
    EXPECT_EQ(ui.GetNoUcss(), 1u);
    EXPECT_EQ(ui.GetNext()->GetName(), "U");
    // UCS lookup ignores case too: "u" finds the item at index 0.
    EXPECT_EQ(FindUcs(data.get(), "u"), GetMainUcsTable(data.get())->GetItemNo(0));
}

TEST(FreeFunctions, ScomposeNameAndGetColorAndSmallRules)
{
    struct Case { const char* full; bool ok; const char* prefix; const char* name; };
    // ScomposeName splits at the first '|' and succeeds only when both sides are non-empty. On
    // failure the outputs keep their prior "-". "A|B|C" gives prefix A and name "B|C".
    const Case cases[] = {
        {"X|Y", true, "X", "Y"}, {"|Y", false, "-", "-"}, {"X|", false, "-", "-"},
        {"XY", false, "-", "-"}, {"", false, "-", "-"},  {"A|B|C", true, "A", "B|C"},
    };
    for (const auto& c : cases) {
        String p("-"), n("-");
        EXPECT_EQ(ScomposeName(c.full, p, n), c.ok) << c.full;
        EXPECT_EQ(p, c.prefix);
        EXPECT_EQ(n, c.name);
    }
    auto l = RefPtr<CLayer>::Adopt(CLayer::Create("L", nullptr, 3, 0, 0));
    // Color 0 returns the third argument and 256 returns the layer's color, 3. An explicit color
    // passes through, and 256 with no layer stays 256.
    EXPECT_EQ(GetColor(0, l.get(), 5), 5);
    EXPECT_EQ(GetColor(256, l.get(), 5), 3);
    EXPECT_EQ(GetColor(1, l.get(), 5), 1);
    EXPECT_EQ(GetColor(256, nullptr, 5), 256);

    auto f = RefPtr<CLayer>::Adopt(CLayer::Create("F", nullptr, 1, 0x0001, 0));
    // SetPrivate sets or clears bit 0x8000 and leaves the other flag bits alone.
    f->SetPrivate(true);
    EXPECT_EQ(f->GetFlags(), 0x8001u);
    f->SetPrivate(false);
    EXPECT_EQ(f->GetFlags(), 0x0001u);

    SmartString s("Abc");
    // Equal_ci ignores case but requires equal length, so "ab" does not match "Abc".
    EXPECT_TRUE(s.Equal_ci("aBC"));
    EXPECT_FALSE(s.Equal_ci("ab"));
    EXPECT_EQ(s.Size(), 3u);
    EXPECT_TRUE(SmartString().Equal_ci(""));
}

TEST(HandleGestor, ActiveManagerGivesUniqueHandles)
{
    auto g = RefPtr<CHandleGestorActive>::Adopt(CHandleGestorActive::Create());
    // Request 0 gives one past the highest handle so far, while a specific request is granted
    // unless it is in use. FreeHandle makes a handle available again.
    EXPECT_EQ(g->GetHandle(0), 1u);
    EXPECT_EQ(g->GetHandle(3), 3u);
    EXPECT_EQ(g->GetHandle(0), 4u);
    EXPECT_THROW(g->GetHandle(3), CHandleAlreadyUsedException);
    g->FreeHandle(3);
    EXPECT_EQ(g->GetHandle(3), 3u);
    // Once the top 32-bit value has been handed out, a request for any handle throws, as there is
    // no next value.
    EXPECT_EQ(g->GetHandle(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_THROW(g->GetHandle(0), CHandleExaustedException);
    EXPECT_TRUE(g->IsHandleActive());

    auto foo = RefPtr<CHandleGestorFoo>::Adopt(CHandleGestorFoo::Create());
    // CHandleGestorFoo returns 0 for any request and only counts live handles, never going below
    // zero.
    EXPECT_EQ(foo->GetHandle(7), 0u);
    EXPECT_EQ(foo->GetNoLiveHandles(), 1u);
    foo->FreeHandle(0);
    foo->FreeHandle(0);  // never below zero
    EXPECT_EQ(foo->GetNoLiveHandles(), 0u);
    EXPECT_FALSE(foo->IsHandleActive());
    // The exception messages are checked as exact fixed strings.
    EXPECT_STREQ(CHandleAlreadyUsedException().what(), "Handle already used!");
    EXPECT_STREQ(CHandleExaustedException().what(), "Handle exausted!");
    EXPECT_STREQ(CNameAlreadyDefinedException().what(), "Name already defined!");
}
