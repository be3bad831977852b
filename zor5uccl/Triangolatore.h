// SPDX-License-Identifier: MIT
// The incremental Delaunay triangulator of the terrain model: vertices swept
// outwards from the closest pair, each joined to the hull edges it sees and
// legalised by diagonal flips under the exact in-circle test, with
// constraint edges (breaklines, hole and boundary sides) enforced as they
// become possible.
#pragma once

#include "zor5uccl_export.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Result codes of a triangulation.
enum TRisTri : int {
    TRI_OK = 0,
    TRI_POCHI_VRT = 90,     // three vertices or fewer
    TRI_VRT_COINCIDENTI = 91,
    TRI_VRT_ALLINEATI = 92, // every vertex on one line
    TRI_NESSUN_VRT = 100,
};

class ZOR5UCCL_API CTriangolatore {
public:
    // The vertices (x[i], y[i]) must be finite. Constraints join two vertex
    // indexes; a constraint through other vertices is split at them.
    CTriangolatore(const std::vector<double>& x, const std::vector<double>& y);
    // The same vertices given as x and y side by side: x0, y0, x1, y1, ...
    explicit CTriangolatore(std::vector<double> xy) : xy_(std::move(xy)) {}

    void SetVincoli(std::vector<std::pair<int32_t, int32_t>> vincoli) { vincoli_ = std::move(vincoli); }
    // Called with 0..100 as the work advances (at most about 100 times), on
    // the caller's thread.
    void SetProgresso(std::function<void(int)> f) { progresso_ = std::move(f); }
    // Threads for the work before and after the insertion (closest pair,
    // sort by distance, renumbering): 0 one per core (one for a few vertices),
    // 1 the caller's only.
    // The insertion itself runs on the caller's thread; the triangles, their
    // numbers and their neighbours are the same whatever the count.
    void SetThread(int n) { thread_ = n; }

    // Triangulates; the triangles (counter-clockwise vertex triples) are
    // then in Triangoli(). Codes 90, 91, 92 leave no triangle.
    int Esegui();

    // Three vertex indexes per triangle, counter-clockwise.
    const std::vector<int32_t>& Triangoli() const { return tri_; }
    // Neighbour across the side from vertex k to k+1 of triangle t: the
    // triangle holding the opposite half of that side, or -1.
    int32_t Vicino(int32_t t, int k) const
    {
        const int32_t o = half_[static_cast<size_t>(3 * t + k)];
        return o < 0 ? -1 : o / 3;
    }
    size_t NumTri() const { return tri_.size() / 3; }
    // True when the side from vertex k to k+1 of triangle t is a constraint.
    bool LatoVincolato(int32_t t, int k) const { return vinc_[static_cast<size_t>(3 * t + k)] != 0; }

    // Constraint segments asked for, those left out because they cross
    // another constraint, and how many pieces the enforced ones became.
    int32_t NumVincoli() const { return static_cast<int32_t>(vincoli_.size()); }
    int32_t NumVincoliMancanti() const { return vincoliMancanti_; }
    // Flips made (for the curious and the benchmarks).
    int64_t NumFlip() const { return flip_; }

private:
    // Half-edge e runs from tri_[e] to tri_[Next(e)]; half_[e] is its twin.
    // Without branches (which side of its triangle e is cannot be
    // predicted); e is never negative.
    static int32_t Next(int32_t e) { return e + 1 - 3 * static_cast<int32_t>((static_cast<uint32_t>(e) % 3) >> 1); }
    static int32_t Prev(int32_t e)
    {
        return e - 1 + 3 * static_cast<int32_t>(((static_cast<uint32_t>(e) % 3) - 1) >> 31);
    }
    double Orient(int32_t a, int32_t b, int32_t c) const;
    double InCircle(int32_t a, int32_t b, int32_t c, int32_t d) const;
    int32_t AddTri(int32_t a, int32_t b, int32_t c, int32_t ha, int32_t hb, int32_t hc);
    void Link(int32_t a, int32_t b);
    void Flip(int32_t a);
    bool DaGirare(int32_t a) const;
    void LegalizzaDa(int32_t a);        // edges opposite the vertex just inserted
    void LegalizzaTutti();              // every edge on the stack, all four sides pushed
    void Legalizza(bool tutti);
    int32_t ChiaveHash(int32_t v) const;
    bool InserisciFuori(int32_t p);
    void InserisciDentro(int32_t p);
    int32_t Localizza(int32_t p, int32_t partenza) const;
    int32_t TrovaSemilato(int32_t a, int32_t b) const;   // a half-edge of side a–b, either way
    bool ImponiVincolo(int32_t u, int32_t v);
    void MarcaVincolo(int32_t e);
    int32_t UscitaDa(int32_t v) const { return out_[static_cast<size_t>(v)]; }

    // The insertion's bookkeeping. tri_ and half_ grow a block at a time and
    // nSemi_ half-edges are in use; the constraint marks and the vertices'
    // half-edges are kept only when there are constraints (conVincoli_),
    // vinc_ is all zeros otherwise. The flip stack holds cima_ sides.
    void Cresci();
    void Spingi(int32_t e);
    void Gira(int32_t e, bool tutti);
    template <bool V>
    void LegalizzaDaT(int32_t a);
    uint8_t Vinc(int32_t e) const { return conVincoli_ ? vinc_[static_cast<size_t>(e)] : 0; }
    void SetVinc(int32_t e, uint8_t v)
    {
        if (conVincoli_)
            vinc_[static_cast<size_t>(e)] = v;
    }
    void SetUscita(int32_t v, int32_t e)
    {
        if (conVincoli_)
            out_[static_cast<size_t>(v)] = e;
    }
    int32_t nSemi_ = 0;
    size_t cima_ = 0;
    bool conVincoli_ = false;

    double X(int32_t v) const { return xy_[2 * static_cast<size_t>(v)]; }
    double Y(int32_t v) const { return xy_[2 * static_cast<size_t>(v) + 1]; }

    std::vector<double> xy_;   // x and y side by side: one cache line per vertex
    std::vector<std::pair<int32_t, int32_t>> vincoli_;
    std::function<void(int)> progresso_;

    std::vector<int32_t> tri_, half_;
    std::vector<uint8_t> vinc_;
    std::vector<int32_t> out_;        // per vertex: a half-edge leaving it (-1 before insertion)
    std::vector<int32_t> hullNext_, hullPrev_, hullTri_, hash_;
    double cx_ = 0, cy_ = 0;
    std::vector<int32_t> pila_;
    int32_t ultimoTri_ = 0;
    int thread_ = 0;
    int32_t vincoliMancanti_ = 0;
    int64_t flip_ = 0;
};
