// SPDX-License-Identifier: MIT
// The volume triangle set.
#include "TriVolume.h"

void CTriVolume::Annulla()
{
    tri_ = nullptr;
    indice_.clear();
    // inizio_ goes back to the single leading 0 that every triangle's range starts from.
    inizio_.assign(1, 0);
    pezzi_.clear();
}

void CTriVolume::Aggiunge(const CTri& tri, const CContornoVol& contorno, int32_t t, std::vector<TVrtTri>& buf)
{
    TVrtTri v;
    tri.GetTVrtTri(t, v);
    for (int k = 0; k < 3; ++k)
        if (!EstValido(v.z[k]))
            return;
    buf.clear();
    const bool intero = contorno.Ritaglia(v, buf);
    if (buf.empty())
        return;
    indice_.push_back(t);
    // A triangle kept whole copies no piece, so its closing entry equals its opening one and
    // intero is true.
    if (!intero)
        pezzi_.insert(pezzi_.end(), buf.begin(), buf.end());
    // Pushed after the pieces, so inizio_[i + 1] closes the range of triangle i.
    inizio_.push_back(static_cast<uint32_t>(pezzi_.size()));
}

void CTriVolume::Costruisci(const CTri& tri, const CContornoVol& contorno)
{
    Annulla();
    tri_ = &tri;
    std::vector<TVrtTri> buf;
    indice_.reserve(static_cast<size_t>(tri.NumTri()));
    inizio_.reserve(static_cast<size_t>(tri.NumTri()) + 1);
    for (int32_t t = 0; t < tri.NumTri(); ++t)
        Aggiunge(tri, contorno, t, buf);
}

void CTriVolume::CostruisciDa(const CTri& tri, const CContornoVol& contorno, const std::vector<int32_t>& candidati)
{
    Annulla();
    tri_ = &tri;
    std::vector<TVrtTri> buf;
    for (int32_t t : candidati)
        Aggiunge(tri, contorno, t, buf);
}

void CTriVolume::Pezzo(size_t i, size_t j, TVrtTri& t) const
{
    // For a whole triangle j is not used: its one piece is the model triangle itself.
    if (intero(i))
        tri_->GetTVrtTri(indice_[i], t);
    else
        t = pezzi_[inizio_[i] + j];
}
