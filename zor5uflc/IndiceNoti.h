// SPDX-License-Identifier: MIT
// CIndiceNoti: the known points of a book by name, the first point of a name
// winning. An open-addressing table of (hash, point) pairs whose keys are the
// points' own names: an import of a million coordinates adds each point
// without an allocation of its own, and the index goes in one piece.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class COri;

class CIndiceNoti {
public:
    void Svuota();
    // The indexed point of that name, or nullptr.
    COri* Trova(std::string_view nome) const;
    // Indexes the point under its name, unless a point of that name is there.
    void Aggiunge(COri* ori);

private:
    struct TVoce {
        size_t hash = 0;
        COri* ori = nullptr;   // nullptr: a free slot
    };
    // The slot of that name: its point's, or the free one where it would go.
    size_t Posto(std::string_view nome, size_t hash) const;
    void Ingrandisce();

    std::vector<TVoce> m_Voci;   // a power of two of slots, at most half in use
    size_t m_Num = 0;
};
