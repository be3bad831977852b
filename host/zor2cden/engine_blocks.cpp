// SPDX-License-Identifier: MIT
// The CAD engine's blocks: defining an empty block and inserting one.
#include "zor2cden.h"

#include <lum/core/Block.h>
#include <lum/core/BlockTable.h>
#include <lum/core/Drawing.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntInsert.h>
#include <lum/core/EntMoveVisitor.h>

using namespace lum::core;

bool CLumaEng::AddBlock(const std::string& name, const TPnt3& base)
{
    CBlockTable* t = data_->GetMainDrawing()->GetBlockTable();
    if (name.empty() || t->Find(fnd::String(name)))
        return false;
    auto b = fnd::RefPtr<CBlock>::Adopt(CBlock::Create(fnd::String(name), base, 0, 0));
    BeginEvent();
    const bool ok = t->Add(b.get());
    EndEvent();
    return ok;
}

bool CLumaEng::HasBlock(const std::string& name) const
{
    return data_->GetMainDrawing()->GetBlockTable()->Find(fnd::String(name)) != nullptr;
}

int CLumaEng::CreateInsert(int layer, int ltype, short color, const std::string& block, const TPnt3& p, double sx,
                           double sy, double rotation)
{
    CBlock* b = data_->GetMainDrawing()->GetBlockTable()->Find(fnd::String(block));
    if (!b)
        return 0;
    const std::uint16_t c = color < 0 || color > 256 ? 256 : static_cast<std::uint16_t>(color);
    auto e = fnd::RefPtr<CEnt>::Adopt(
        CEntInsert::Create(Layer(layer), Ltype(ltype), c, b, p, sx, sy, 1.0, rotation, 1, 1, 0.0, 0.0, 0));
    return HandleOf(e.get());
}

bool CLumaEng::AddEntToBlock(int ent, const std::string& block)
{
    return AddEntsToBlock({ent}, block) == 1;
}

int CLumaEng::AddEntsToBlock(const std::vector<int>& ents, const std::string& block)
{
    CBlock* b = data_->GetMainDrawing()->GetBlockTable()->Find(fnd::String(block));
    if (!b)
        return 0;
    CEntVectorCollection nuove;
    int n = 0;
    for (int h : ents) {
        CEnt* e = EntOf(h);
        if (e && !e->GetEntSite() && !nuove.IsInserted(e)) {
            nuove.AddEnt(e);
            ++n;
        }
    }
    if (n == 0)
        return 0;
    // A block of the drawing changes only by a redefinition, which takes the entities it
    // keeps and the new ones and moves them all to its base: the kept ones, already there,
    // are first moved back.
    const TPnt3 base = b->GetPnt();
    CEntVectorCollection tutte;
    tutte.AddEnts(b->GetCollection());
    if (base != TPnt3{}) {
        CEntMoveVisitor back(base - TPnt3{});
        CEntIterator it = b->GetCollection().GetIterator();
        while (CEnt* e = it.GetNext())
            e->Accept(back);
    }
    tutte.AddEnts(nuove);
    BeginEvent();
    const bool ok = b->Redefine(base, b->GetFlags() & 0x8001u, tutte);
    EndEvent();
    return ok ? n : 0;
}
