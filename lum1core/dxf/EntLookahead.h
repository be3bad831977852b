// SPDX-License-Identifier: MIT
// Walking a collection of entities for the DXF writer with the memory of the entities a few
// places ahead already requested: a drawing of a million entities is a million scattered
// objects, and a pass that does little with each (the count of handles before the header)
// would otherwise wait on each one in turn.
#pragma once

#include "fnd/RefPtr.h"
#include "lum/core/Ent.h"
#include "lum/core/EntCollection.h"
#include "lum/core/HandleObjectCollection.h"

#include <array>
#include <cstddef>

namespace lum::core::dxf {

// Entities requested ahead of the one being visited.
inline constexpr std::size_t kEntLookahead = 16;
// Cache lines of a written entity requested ahead: a line or a text and its common part.
inline constexpr std::size_t kEntWrittenLines = 3;

// Calls visit(CEnt&) for each entity of ents, in order, with the first `Lines` cache lines of
// each requested ahead (one for a pass that asks the type only; a whole entity for writing).
template <std::size_t Lines = 1, class Visit>
void ForEachEnt(const CEntCollection& ents, Visit&& visit)
{
    auto prefetch = [](const CEnt* e) {
        for (std::size_t line = 0; line < Lines; ++line)
            __builtin_prefetch(reinterpret_cast<const char*>(e) + 64 * line);
    };
    // An implementation that keeps its entities in one array is walked along it, held (as an
    // iterator holds it) so that a change to the collection meanwhile goes to a copy.
    const fnd::RefPtr<const IHandleObjectCollectionImp> imp(ents.GetCollection().GetImp());
    if (const auto items = imp->GetArray(); !items.empty()) {
        const std::size_t n = items.size();
        for (std::size_t i = 0; i < n && i < kEntLookahead; ++i)
            prefetch(static_cast<const CEnt*>(items[i]));
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kEntLookahead < n)
                prefetch(static_cast<const CEnt*>(items[i + kEntLookahead]));
            visit(*static_cast<CEnt*>(items[i]));
        }
        return;
    }
    CEntIterator it = ents.GetIterator();
    std::array<CEnt*, kEntLookahead> ring{};
    std::size_t fetched = 0;
    bool more = true;
    auto fetch = [&] {
        if (!more)
            return;
        CEnt* e = it.GetNext();
        if (!e) {
            more = false;
            return;
        }
        prefetch(e);
        ring[fetched++ % kEntLookahead] = e;
    };
    for (std::size_t k = 0; k < kEntLookahead; ++k)
        fetch();
    for (std::size_t done = 0; done < fetched; ++done) {
        CEnt* e = ring[done % kEntLookahead];
        fetch();  // into the slot just taken
        visit(*e);
    }
}

}  // namespace lum::core::dxf
