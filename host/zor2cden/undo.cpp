// SPDX-License-Identifier: MIT
// Undo steps of the engine: entities created are dropped, entities changed get
// back the snapshot taken before the change.
#include "engine_internal.h"

#include <lum/core/Ent.h>

#include <algorithm>

namespace {
// Steps kept; the oldest goes first.
constexpr size_t kPassiUndoMax = 1000;
}  // namespace

void CLumaEng::AddSngCreateCmdToUndo(int ent)
{
    AddCreateCmdToUndo({ent});
}

// Only handles that still name an entity are kept. A step with none is not stored, so Undo never
// pops an empty step. Once 1000 steps are kept, the oldest is erased from the front.
void CLumaEng::AddCreateCmdToUndo(const std::vector<int>& ents)
{
    Passo p;
    for (int h : ents)
        if (EntOf(h))
            p.creati.push_back(h);
    if (p.creati.empty())
        return;
    if (undo_.size() >= kPassiUndoMax)
        undo_.erase(undo_.begin());
    undo_.push_back(std::move(p));
}

// The memento is taken now, so it must be called before the entities change. Adopt takes over the
// memento CreateMemento returns.
void CLumaEng::AddChangEntsCmdToUndo(const std::vector<int>& ents)
{
    Passo p;
    for (int h : ents)
        if (lum::core::CEnt* e = EntOf(h))
            p.cambiati.emplace_back(h, fnd::RefPtr<fnd::IMemento>::Adopt(e->CreateMemento()));
    if (p.cambiati.empty())
        return;
    if (undo_.size() >= kPassiUndoMax)
        undo_.erase(undo_.begin());
    undo_.push_back(std::move(p));
}

// The newest step is undone: changed entities get their snapshots back in reverse order, then
// created ones are taken out of the selection and deleted, newest first. The whole undo runs
// inside one event, and generazione_ is bumped. With no steps it returns false.
bool CLumaEng::Undo()
{
    if (undo_.empty())
        return false;
    Passo p = std::move(undo_.back());
    undo_.pop_back();
    BeginEvent();
    for (auto it = p.cambiati.rbegin(); it != p.cambiati.rend(); ++it)
        if (lum::core::CEnt* e = EntOf(it->first))
            e->SetMemento(it->second.get());
    for (auto it = p.creati.rbegin(); it != p.creati.rend(); ++it) {
        selezione_.erase(std::remove(selezione_.begin(), selezione_.end(), *it), selezione_.end());
        DeleteThisEnt(*it);
    }
    EndEvent();
    ++generazione_;
    return true;
}

int CLumaEng::GetNoUndo() const
{
    return static_cast<int>(undo_.size());
}
