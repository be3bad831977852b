// SPDX-License-Identifier: MIT
#include "lum/core/Block.h"

#include "NewObject.h"
#include "lum/core/BlockTable.h"
#include "lum/core/CoreExceptions.h"
#include "lum/core/EntInsert.h"
#include "lum/core/EntMoveVisitor.h"
#include "lum/core/EntText.h"

#include <unordered_set>

namespace lum::core {

// Iterators.

IBlock::CInsertIterator::CInsertIterator(const IBlock* block) : m_it(block->GetCollection().GetIterator()) {}

// Resumes the entity walk where the last call stopped and returns the next entity that is an
// insert. Returns null when no insert remains.
CEntInsert* IBlock::CInsertIterator::GetNext()
{
    while (CEnt* e = m_it.GetNext())
        if (CEntInsert* i = e->GetEntInsert())
            return i;
    return nullptr;
}

IBlock::CAttdefIterator::CAttdefIterator(const IBlock* block) : m_it(block->GetCollection().GetIterator()) {}

// The static_cast relies on kind 7 being an attribute definition, the same code Append uses to set
// kHasAttdefs.
CEntAttdef* IBlock::CAttdefIterator::GetNext()
{
    while (CEnt* e = m_it.GetNext())
        if (e->GetType() == 7)
            return static_cast<CEntAttdef*>(e);
    return nullptr;
}

// The block.

CBlock::CBlock(const fnd::String& name, const fnd::geom::PNT_3D& base, std::uint32_t flags,
               std::uint32_t handle)
    : ITableItem(name, flags & 0x8001u, handle), m_base(base)
{
}

// The constructor keeps only the bits 0x8001 of flags; all other bits are dropped.
CBlock* CBlock::Create(const fnd::String& name, const fnd::geom::PNT_3D& base, std::uint32_t flags,
                       std::uint32_t handle)
{
    return detail::NewOrThrow([&] { return new CBlock(name, base, flags, handle); });
}

CBlock::~CBlock() { RemoveAll(); }

fnd::String CBlock::ToString() const { return fnd::String("Block - ") + GetName(); }

// A block that is not in a table has no handle manager and answers null.
IHandleGestor* CBlock::GetHandleGestor() const
{
    const IHandleTable* t = ITableItem::GetHandleTable();
    return t ? t->GetHandleGestor() : nullptr;
}

CBlockTable* CBlock::GetBlockTable() const
{
    // Answers null when the block is in no table or in a table that is not a CBlockTable.
    return dynamic_cast<CBlockTable*>(ITableItem::GetHandleTable());
}

// Tells each entity it now sits in this block. If one throws, the entities already told are
// withdrawn in reverse order and the block leaves the table again before rethrowing, so a failure
// leaves nothing half inserted.
void CBlock::OnInsertTable(IHandleTable* table)
{
    ITableItem::OnInsertTable(table);
    std::vector<CEnt*> done;
    try {
        CEntIterator it = m_ents.GetIterator();
        while (CEnt* e = it.GetNext()) {
            e->OnInsertTable(static_cast<IEntSite*>(this));
            done.push_back(e);
        }
    } catch (...) {
        for (auto i = done.rbegin(); i != done.rend(); ++i)
            (*i)->OnRemoveTable();
        ITableItem::OnRemoveTable();
        throw;
    }
}

void CBlock::OnRemoveTable()
{
    CEntIterator it = m_ents.GetIterator();
    while (CEnt* e = it.GetNext())
        e->OnRemoveTable();
    ITableItem::OnRemoveTable();
}

// Entities are withdrawn only when the block is in a table, matching OnInsertTable. The
// attribute-definition flag is cleared because no entity remains.
void CBlock::RemoveAll()
{
    if (IsInserted()) {
        CEntIterator it = m_ents.GetIterator();
        while (CEnt* e = it.GetNext())
            e->OnRemoveTable();
    }
    m_inserts.clear();
    m_ents.RemoveAllEnts();
    DoSetFlags(GetFlags() & ~kHasAttdefs);
}

bool CBlock::Reaches(const IBlock* from, const IBlock* target)
{
    return Reaches(std::vector<const IBlock*>{from}, target);
}

// Depth-first search over insert edges. target is tested before seen, so a start block equal to
// target answers true. seen ends the walk on a cycle already present. Example: A inserts B, B
// inserts C; from A it pops A, pushes B, pops B, pushes C, pops C == target, so true.
bool CBlock::Reaches(const std::vector<const IBlock*>& from, const IBlock* target)
{
    std::unordered_set<const IBlock*> seen;
    std::vector<const IBlock*> stack(from);
    while (!stack.empty()) {
        const IBlock* b = stack.back();
        stack.pop_back();
        if (!b)
            continue;
        if (b == target)
            return true;
        if (!seen.insert(b).second)
            continue;
        if (const CBlock* block = b->GetBlock(); block == b) {
            for (const CEntInsert* i : block->m_inserts)
                stack.push_back(i->GetBlock());
        } else {
            CEntIterator it = b->GetCollection().GetIterator();
            while (CEnt* e = it.GetNext())
                if (const CEntInsert* i = e->GetEntInsert())
                    stack.push_back(i->GetBlock());
        }
    }
    return false;
}

// Answers true when some insert in ents names a block that leads back to this one, meaning that
// adding ents here would close a cycle.
bool CBlock::WouldCycle(const CEntCollection& ents) const
{
    std::vector<const IBlock*> targets;
    CEntIterator it = ents.GetIterator();
    while (CEnt* e = it.GetNext())
        if (const CEntInsert* i = e->GetEntInsert(); i && i->GetBlock())
            targets.push_back(i->GetBlock());
    return !targets.empty() && Reaches(targets, this);
}

// The insert is recorded before AddEnt so that a throw can undo it with pop_back. The flag is set
// only after the entity is in.
void CBlock::Append(CEnt* ent)
{
    const CEntInsert* insert = ent->GetEntInsert();
    if (insert)
        m_inserts.push_back(insert);
    try {
        m_ents.AddEnt(ent);
    } catch (...) {
        if (insert)
            m_inserts.pop_back();
        throw;
    }
    if (ent->GetType() == 7)
        DoSetFlags(GetFlags() | kHasAttdefs);
}

// Shifts the entity by minus the base, so it is stored relative to the base. Example: base
// (10,5,0) turns the point (12,5,0) into (2,0,0).
void CBlock::MoveToBase(CEnt* ent) const
{
    // Blocks based at the origin (most of them) leave their entities untouched.
    if (m_base == fnd::geom::PNT_3D{})
        return;
    CEntMoveVisitor move(fnd::geom::PNT_3D{} - m_base);
    ent->Accept(move);
}

bool CBlock::Add(CEnt* ent)
{
    // Only a block outside any table accepts entities this way. An inserted block changes through
    // Redefine instead.
    if (!ent || ent->IsInserted() || IsInserted())
        return false;
    // Only a block that some insert refers to can be reached back.
    if (const CEntInsert* i = ent->GetEntInsert(); i && i->GetBlock()) {
        if (i->GetBlock() == this || (m_referring != 0 && Reaches(i->GetBlock(), this)))
            throw CCyclicGraphException();
    }
    MoveToBase(ent);
    Append(ent);
    return true;
}

bool CBlock::CanRedefine(const CEntCollection& ents) const
{
    if (WouldCycle(ents))
        return false;
    const CBlockTable* t = GetBlockTable();
    return !t || t->CanRedefine(const_cast<CBlock*>(this), ents);
}

bool CBlock::Redefine(const fnd::geom::PNT_3D& base, std::uint32_t flags, const CEntCollection& newEnts)
{
    // Every check before any change: no cycle, and no entity that another site holds.
    if (!CanRedefine(newEnts))
        return false;
    {
        CEntIterator it = newEnts.GetIterator();
        while (CEnt* e = it.GetNext())
            if (e->IsInserted() && e->GetEntSite() != static_cast<const IEntSite*>(this))
                return false;
    }
    const CEntCollection ents = newEnts;  // keeps the new entities alive
    CBlockTable* table = GetBlockTable();
    // The guard's destructor raises the drawing change and closes the bracket even if a later step
    // throws.
    CModifyingTableItem guard(this);
    guard.DrawInfoChanged();
    // Edges go first, so that hatch blocks of the old entities may leave the table.
    if (table)
        table->GetBlockGraph().DoSubstitute(this, {});
    RemoveAll();
    m_base = base;
    DoSetFlags(((GetFlags() & ~0x8001u) | flags) & ~kHasAttdefs);
    // An entity listed twice in newEnts is appended only once.
    std::unordered_set<const CEnt*> taken;
    taken.reserve(ents.GetNoEnts());
    CEntIterator it = ents.GetIterator();
    while (CEnt* e = it.GetNext()) {
        if (!taken.insert(e).second)
            continue;
        MoveToBase(e);
        Append(e);
        // Only entities of a block in a table are told of their site, as in OnInsertTable.
        if (table)
            e->OnInsertTable(static_cast<IEntSite*>(this));
    }
    // The table learns the new contents only after every entity is in place.
    if (table)
        table->Redefine(this, m_ents);
    return true;
}

// Snapshots.

CBlockMemento::CBlockMemento(const CBlock* block)
    : m_name(block->GetName()), m_flags(block->GetFlags()), m_base(block->GetPnt()),
      m_ents(block->GetCollection())
{
    m_mementos.reserve(m_ents.GetNoEnts());
    CEntIterator it = m_ents.GetIterator();
    while (CEnt* e = it.GetNext()) {
        auto m = fnd::RefPtr<fnd::IMemento>::Adopt(e->CreateMemento());
        if (!m)
            throw fnd::CExhaustedMemoryException();
        m_mementos.push_back(std::move(m));
    }
}

CBlockMemento* CBlockMemento::Create(const CBlock* block)
{
    return detail::NewOrThrow([&] { return new CBlockMemento(block); });
}

fnd::IMemento* CBlock::CreateMemento() const { return CBlockMemento::Create(this); }

// Any difference counts: the name (ignoring case), the flags, the base, the entity count, the
// entity at each position, or any entity's own state against its snapshot.
bool CBlock::HasChanged(const fnd::IMemento* mm) const
{
    const auto* m = dynamic_cast<const CBlockMemento*>(mm);
    if (!m || !fnd::String::EqualsNoCase(m->GetName().view(), GetName().view()) ||
        m->GetFlags() != GetFlags() || !(m->GetPnt() == m_base) ||
        m->GetEnts().GetNoEnts() != m_ents.GetNoEnts())
        return true;
    for (unsigned i = 0; i < m_ents.GetNoEnts(); ++i) {
        const CEnt* e = m_ents.GetEnt(i);
        if (e != m->GetEnts().GetEnt(i) || e->HasChanged(m->GetEntMemento(i)))
            return true;
    }
    return false;
}

// Any failed check returns without a change or a notification, so a snapshot that no longer fits
// is ignored.
void CBlock::OnSetMemento(fnd::IMemento* mm)
{
    const auto* m = dynamic_cast<const CBlockMemento*>(mm);
    if (!m)
        return;
    // Checks first: the stored entities must not close a cycle nor sit in another site.
    if (WouldCycle(m->GetEnts()))
        return;
    CBlockTable* table = GetBlockTable();
    if (table && !table->CanRedefine(this, m->GetEnts()))
        return;
    {
        CEntIterator it = m->GetEnts().GetIterator();
        while (CEnt* e = it.GetNext())
            if (e->IsInserted() && e->GetEntSite() != static_cast<const IEntSite*>(this))
                return;
    }
    CModifyingTableItem guard(this);
    guard.DrawInfoChanged();
    // DoSetName keeps the table's name index right for the restored name.
    DoSetName(m->GetName());
    if (table)
        table->GetBlockGraph().DoSubstitute(this, {});
    RemoveAll();
    DoSetFlags(m->GetFlags() & ~kHasAttdefs);
    m_base = m->GetPnt();
    for (unsigned i = 0; i < m->GetEnts().GetNoEnts(); ++i) {
        CEnt* e = m->GetEnts().GetEnt(i);
        // No MoveToBase here: the snapshot was taken from entities already stored relative to the
        // base.
        e->SetMemento(m->GetEntMemento(i));
        Append(e);
        if (table)
            e->OnInsertTable(static_cast<IEntSite*>(this));
    }
    if (table)
        table->Redefine(this, m_ents);
}

}  // namespace lum::core
