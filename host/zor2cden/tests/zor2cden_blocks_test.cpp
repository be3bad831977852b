// SPDX-License-Identifier: MIT
// Blocks of the CAD engine: defined empty, filled (once or again), inserted.
#include "zor2cden.h"

#include <gtest/gtest.h>

#include <lum/core/Block.h>
#include <lum/core/BlockTable.h>
#include <lum/core/Drawing.h>
#include <lum/core/EntCurves.h>
#include <lum/core/EntInsert.h>

namespace {

using namespace lum::core;

// The block is looked up in the main drawing's block table; the tests treat a null result as a
// missing block.
const CBlock* Blocco(const CLumaEng& eng, const char* name)
{
    return eng.GetData()->GetMainDrawing()->GetBlockTable()->Find(fnd::String(name));
}

TEST(CLumaEngBlocks, FilledInStepsKeepsEveryEntityAtItsPlaceFromTheBase)
{
    CLumaEng eng;
    // Based away from the origin: entities given in drawing coordinates lie base-relative.
    ASSERT_TRUE(eng.AddBlock("SIMBOLO", {10, 20, 0}));
    EXPECT_FALSE(eng.AddBlock("SIMBOLO"));  // the name is taken
    EXPECT_FALSE(eng.AddBlock(""));
    EXPECT_TRUE(eng.HasBlock("SIMBOLO"));
    const int l = eng.CreateLine(0, 0, 0, {10, 20, 0}, {12, 20, 0});
    EXPECT_TRUE(eng.AddEntToBlock(l, "SIMBOLO"));
    EXPECT_FALSE(eng.AddEntToBlock(l, "SIMBOLO"));  // already inside
    const int p1 = eng.CreatePoint(0, 0, 0, {11, 21, 0});
    const int p2 = eng.CreatePoint(0, 0, 0, {9, 19, 0});
    // p1 is listed twice but goes in once, so the count is 2.
    EXPECT_EQ(eng.AddEntsToBlock({p1, p2, p1}, "SIMBOLO"), 2);
    // Adding to a block that does not exist returns false.
    EXPECT_EQ(eng.AddEntToBlock(eng.CreatePoint(0, 0, 0, {}), "ALTRO"), false);
    const CBlock* b = Blocco(eng, "SIMBOLO");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetNoEnts(), 3u);
    // The line went in first and was kept through the second redefinition unmoved.
    const auto* line = dynamic_cast<const CEntLine*>(b->GetCollection().GetEnt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLine().start, (TPnt3{0, 0, 0}));
    EXPECT_EQ(line->GetLine().end, (TPnt3{2, 0, 0}));
    const auto* pnt = dynamic_cast<const CEntPnt*>(b->GetCollection().GetEnt(2));
    ASSERT_NE(pnt, nullptr);
    EXPECT_EQ(pnt->GetPnt(), (TPnt3{-1, -1, 0}));
}

TEST(CLumaEngBlocks, InsertsOfABlockAndNone)
{
    CLumaEng eng;
    ASSERT_TRUE(eng.AddBlock("STAZ"));
    const int layer = eng.SetOrAddLayer("STAZIONI", 0, 5);
    // An insert of an undefined block returns 0, meaning no entity.
    EXPECT_EQ(eng.CreateInsert(layer, 0, 2, "MANCA", {1, 2, 3}), 0);
    // The readbacks below show the last three arguments are x scale, y scale and rotation.
    const int ins = eng.CreateInsert(layer, 0, 2, "STAZ", {1, 2, 3}, 2.0, 3.0, 0.5);
    ASSERT_GT(ins, 0);
    EXPECT_TRUE(eng.IsInsert(ins));
    ASSERT_TRUE(eng.AddEntToList(ins));
    TPnt3 p;
    ASSERT_TRUE(eng.GetValInsert(ins, p));
    EXPECT_EQ(p, (TPnt3{1, 2, 3}));
    const auto* e = dynamic_cast<const CEntInsert*>(eng.EntOf(ins));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetXScale(), 2.0);
    EXPECT_EQ(e->GetYScale(), 3.0);
    EXPECT_EQ(e->GetRotate(), 0.5);
    EXPECT_EQ(e->GetColor(), 2);
    EXPECT_EQ(e->GetBlock()->GetName(), fnd::String("STAZ"));
}

}  // namespace
