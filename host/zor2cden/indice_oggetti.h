// SPDX-License-Identifier: MIT
// The engine's handle of each object it has given one: a table of pointers
// by open addressing (linear probing, kept at most half full, removal by
// moving the following entries back), so that a drawing of millions of
// entities costs one probe of 16 bytes an entity instead of a node and a
// bucket of a std::unordered_map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CIndiceOggetti {
public:
    // The handle of p; 0 when p has none.
    int Trova(const void* p) const;
    // Gives p the handle h (h > 0), replacing the one it had.
    void Imposta(const void* p, int h);
    // p no longer has a handle (nothing when it had none).
    void Toglie(const void* p);
    void Svuota();
    size_t Numero() const { return num_; }

private:
    struct Voce {
        const void* p = nullptr;
        int h = 0;
    };
    size_t Posto(const void* p) const;
    size_t Inizio(const void* p) const;
    void Ingrandisce();

    std::vector<Voce> voci_;
    size_t num_ = 0;
};
