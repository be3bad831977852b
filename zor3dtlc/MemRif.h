// SPDX-License-Identifier: MIT
// References of the station memories to stations and points of their book.
// In the file a station is (int32 job, int32 station) and a point (int32 job,
// int32 station, int32 point); -1 marks an item that is not in the book.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class CLibCmp;
class CSta;
class CPun;
class ofpstream;
class ifpstream;

// Turns positions read from a file into stations and points (null when they
// do not resolve).
class IRisolviRif {
public:
    virtual ~IRisolviRif() = default;
    virtual CSta* Sta(int32_t j, int32_t i) const = 0;
    virtual CPun* Pun(int32_t j, int32_t i, int32_t k) const = 0;
};

// Resolves against the book as it is.
class CRisolviRifLib : public IRisolviRif {
public:
    explicit CRisolviRifLib(const CLibCmp& lib) : Lib(lib) {}
    CSta* Sta(int32_t j, int32_t i) const override;
    CPun* Pun(int32_t j, int32_t i, int32_t k) const override;

private:
    const CLibCmp& Lib;
};

// The saved positions of the book's stations and points by pointer, built on
// the first lookup of each kind, so that saving the memories is linear. A
// pointer that is not a station or point of the book has no position.
class CPosizioniRif {
public:
    explicit CPosizioniRif(const CLibCmp* lib) : Lib(lib) {}
    bool Sta(const CSta* sta, int32_t& j, int32_t& i) const;
    bool Pun(const CPun* pun, int32_t& j, int32_t& i, int32_t& k) const;

private:
    const CLibCmp* Lib;
    mutable bool StaFatte = false;
    mutable bool PunFatti = false;
    mutable std::unordered_map<const CSta*, std::pair<int32_t, int32_t>> StaPos;
    mutable std::unordered_map<const CPun*, std::array<int32_t, 3>> PunPos;
};

// Where a memory refers to each station and point: four numbers whose meaning
// is the memory's own (entry, sub-entry, field, item). Built in one pass over
// the memory when first needed after a change, so that the book forgets its
// deleted items in time proportional to their references, not to the size of
// the memory. Every change of the memory, and every handing out of an entry
// that may be changed, drops the index.
class CIndiceRif {
public:
    using TPos = std::array<int32_t, 4>;

    bool Valido() const { return Fatto; }
    void Invalida()
    {
        if (Fatto) {
            Fatto = false;
            Mappa.clear();
        }
    }
    // Starts a new index; Aggiungi then records each reference.
    void Inizia()
    {
        Mappa.clear();
        Fatto = true;
    }
    void Aggiungi(const void* item, const TPos& pos)
    {
        if (item)
            Mappa[item].push_back(pos);
    }
    // Takes out and returns the places that referred to the item.
    std::vector<TPos> Estrai(const void* item)
    {
        std::vector<TPos> pos;
        if (const auto it = Mappa.find(item); it != Mappa.end()) {
            pos = std::move(it->second);
            Mappa.erase(it);
        }
        return pos;
    }

private:
    bool Fatto = false;
    std::unordered_map<const void*, std::vector<TPos>> Mappa;
};

namespace memrif {
inline constexpr uint64_t DIM_RIF_STA = 8;
inline constexpr uint64_t DIM_RIF_PUN = 12;
void SalvaRifSta(ofpstream& out, const CPosizioniRif& pos, const CSta* sta);
void SalvaRifPun(ofpstream& out, const CPosizioniRif& pos, const CPun* pun);
// Clears the slot when it still refers to the item.
template <typename T>
void Annulla(T*& slot, const void* item)
{
    if (slot == item)
        slot = nullptr;
}
// The element at index i of a list, or null.
template <typename List>
auto* Elem(List& list, int32_t i)
{
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}
bool LeggeRifSta(ifpstream& in, const IRisolviRif& ris, CSta*& sta);
bool LeggeRifPun(ifpstream& in, const IRisolviRif& ris, CPun*& pun);
// Reads a count of records of at least `minSize` bytes each; a negative count
// or one the bytes left cannot hold fails the stream.
bool LeggeConta(ifpstream& in, uint64_t minSize, int32_t& count);
}  // namespace memrif
