// Walking a collection of entities for the DXF writer with the memory of the entities a few
// places ahead already requested: a drawing of a million entities is a million scattered
// objects, and a pass that does little with each (the count of handles before the header)
// would otherwise wait on each one in turn.
#pragma once

#include "lum/core/EntCollection.h"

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
        for (std::size_t line = 0; line < Lines; ++line)
            __builtin_prefetch(reinterpret_cast<const char*>(e) + 64 * line);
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
