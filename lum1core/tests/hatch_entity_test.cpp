// SPDX-License-Identifier: MIT
// The hatch entity on the generator: made from a block name, redefined, and never sharing
// its block with another hatch.
#include "EntSupport.h"

#include "lum/core/EntFunctions.h"
#include "lum/core/EntMoveVisitor.h"
#include "lum/core/Hatch.h"

namespace lumtest {
namespace {

const std::vector<PNT_3D> kSquare{{1, 1, 0}, {11, 1, 0}, {11, 11, 0}, {1, 11, 0}};

using HatchEntityTest = EntTest;

TEST_F(HatchEntityTest, MadeFromABlockNameAndRedefined)
{
    const HATCH_TYPE* line = GetHatch(fnd::String("LINE"));
    auto h = RefPtr<CEntHatch>::Adopt(CreateEntHatch(data.get(), layer, cont, 1, "*PAT1", line, 1, 0, kSquare, 0));
    ASSERT_NE(h.get(), nullptr);
    ASSERT_NE(h->GetBlock(), nullptr);
    EXPECT_EQ(h->GetBlock()->GetNoEnts(), 3u);
    AddEnt(data.get(), h.get());
    EXPECT_EQ(GetMainBlockTable(data.get())->FindBlock("*PAT1"), h->GetBlock());
    // Scale 2: lines 6.35 apart, one inside the square.
    EXPECT_TRUE(h->Redefine(data.get(), 2, 0, line));
    EXPECT_EQ(h->GetBlock()->GetNoEnts(), 1u);
    EXPECT_EQ(GetMainBlockTable(data.get())->FindBlock("*PAT1"), h->GetBlock());
    // A pattern the generator cannot use leaves the hatch as it was.
    EXPECT_FALSE(h->Redefine(data.get(), -1, 0, line));
    EXPECT_EQ(h->GetHatchScale(), 2);
    RemoveEnt(data.get(), h.get());
    EXPECT_EQ(GetMainBlockTable(data.get())->FindBlock("*PAT1"), nullptr);
    // No boundary to fill: no hatch.
    EXPECT_EQ(CreateEntHatch(data.get(), layer, cont, 1, "*PAT1", line, 1, 0, {}, 0), nullptr);
}

TEST_F(HatchEntityTest, TwoHatchesOverOneBlockGetABlockEach)
{
    const HATCH_TYPE* line = GetHatch(fnd::String("LINE"));
    auto block = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", *line, 1, 0, kSquare, data.get()));
    auto h1 = RefPtr<CEntHatch>::Adopt(CEntHatch::Create(layer, cont, 1, block.get(), line, 1, 0, kSquare, 0));
    AddEnt(data.get(), h1.get());
    auto h2 = RefPtr<CEntHatch>::Adopt(CEntHatch::Create(layer, cont, 1, block.get(), line, 1, 0, kSquare, 0));
    // A free hatch over a block another holds: a copy, renamed when it joins the table.
    auto h3 = RefPtr<CEntHatch>::Adopt(CEntHatch::Create(layer, cont, 1, block.get(), line, 1, 0, kSquare, 0));
    ASSERT_NE(h2->GetBlock(), block.get());
    ASSERT_NE(h3->GetBlock(), block.get());
    EXPECT_EQ(h2->GetBlock()->GetName(), "*PAT2");
    EXPECT_EQ(h2->GetBlock()->GetNoEnts(), 3u);
    AddEnt(data.get(), h2.get());
    AddEnt(data.get(), h3.get());
    CBlockTable* blocks = GetMainBlockTable(data.get());
    EXPECT_EQ(blocks->FindBlock("*PAT2"), h2->GetBlock());
    EXPECT_EQ(blocks->FindBlock("*PAT3"), h3->GetBlock());

    // Moving one leaves the other alone.
    const fnd::geom::LINE_3D before = CastLine(h1->GetBlock()->GetCollection().GetEnt(0))->GetLine();
    CEntMoveVisitor mv({5, 0, 0});
    h2->Accept(mv);
    EXPECT_EQ(CastLine(h1->GetBlock()->GetCollection().GetEnt(0))->GetLine(), before);
    EXPECT_EQ(CastLine(h2->GetBlock()->GetCollection().GetEnt(0))->GetLine().start.x, before.start.x + 5);
    // Removing one leaves the other's block in the table; the other still redefines.
    RemoveEnt(data.get(), h1.get());
    EXPECT_EQ(blocks->FindBlock("*PAT1"), nullptr);
    EXPECT_EQ(blocks->FindBlock("*PAT2"), h2->GetBlock());
    EXPECT_TRUE(h2->Redefine(data.get(), 2, 0, line));
    EXPECT_EQ(h2->GetBlock()->GetNoEnts(), 1u);
    EXPECT_EQ(blocks->FindBlock("*PAT2"), h2->GetBlock());
    RemoveEnt(data.get(), h2.get());
    RemoveEnt(data.get(), h3.get());
    EXPECT_EQ(blocks->FindBlock("*PAT3"), nullptr);
}

}  // namespace
}  // namespace lumtest
