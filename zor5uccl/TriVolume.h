// SPDX-License-Identifier: MIT
// The volume triangle set: for every model triangle that takes part, its
// index and its pieces. Without a boundary every triangle is its own single
// piece and nothing is copied; a triangle kept whole by the boundary is read
// from the model too.
#pragma once

#include "ContornoVolumi.h"

#include <cstdint>
#include <vector>

class ZOR5UCCL_API CTriVolume {
public:
    // Every triangle of the model, clipped by the boundary when there is one.
    // Triangles with an invalid height are left out.
    void Costruisci(const CTri& tri, const CContornoVol& contorno);
    // Only the triangles listed (ascending indexes), clipped by the boundary.
    void CostruisciDa(const CTri& tri, const CContornoVol& contorno, const std::vector<int32_t>& candidati);
    void Annulla();

    const CTri* Modello() const { return tri_; }
    size_t NumTri() const { return indice_.size(); }
    int32_t IndiceTri(size_t i) const { return indice_[i]; }
    size_t NumPezzi(size_t i) const { return intero(i) ? 1 : inizio_[i + 1] - inizio_[i]; }
    // Piece j of set triangle i.
    void Pezzo(size_t i, size_t j, TVrtTri& t) const;
    template <class F> void PerOgniPezzo(F&& f) const
    {
        TVrtTri t;
        for (size_t i = 0; i < indice_.size(); ++i)
            for (size_t j = 0, n = NumPezzi(i); j < n; ++j) {
                Pezzo(i, j, t);
                f(i, t);
            }
    }

private:
    bool intero(size_t i) const { return inizio_[i + 1] == inizio_[i]; }
    void Aggiunge(const CTri& tri, const CContornoVol& contorno, int32_t t, std::vector<TVrtTri>& buf);

    const CTri* tri_ = nullptr;
    std::vector<int32_t> indice_;
    std::vector<uint32_t> inizio_{0};   // pieces inizio_[i] .. inizio_[i + 1); none: the whole triangle
    std::vector<TVrtTri> pezzi_;
};
