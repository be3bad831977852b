// SPDX-License-Identifier: MIT
// The boundary polygon of a volume computation and the clipping of terrain
// triangles by it.
//
// The polygon is stored rotated to start at the vertex before its lowest
// vertex (smallest y, then smallest x), with its first two points repeated at
// its end. Coordinates closer than VOL_TOLL are equal. Its sides are kept in a
// grid index, so that a triangle reads only the sides near it.
#pragma once

#include "VolumiTipi.h"

#include <zor2calc.h>

#include <memory>
#include <vector>

inline constexpr double VOL_TOLL = 0.0005;
// The most pieces one triangle may be cut into (a guard: the splits of a
// sound boundary stay far below it).
inline constexpr int VOL_MAX_PEZZI_TRI = 1'000'000;
// The most vertices of a boundary.
inline constexpr size_t VOL_MAX_VRT_CONTORNO = 10'000'000;

class ZOR5UCCL_API CContornoVol {
public:
    CContornoVol();
    ~CContornoVol();
    // Stores the polygon (a closing point equal to the first is dropped).
    // False, leaving it empty, for fewer than three distinct points, too many,
    // or coordinates that are not finite.
    bool Assegna(const std::vector<TCoVrt>& punti);
    // The triangle given as the boundary: its vertex of smallest y (then x)
    // first and the other two in their order.
    void AssegnaTriangolo(const TVrtTri& t);
    void Annulla();
    bool Vuoto() const { return n_ == 0; }
    size_t NumPunti() const { return n_; }   // the polygon's own points
    const std::vector<double>& X() const { return x_; }   // n + 2 stored points
    const std::vector<double>& Y() const { return y_; }
    // |signed area| by the shoelace taken relative to the first point.
    double Area() const;
    // Inside or on the polygon (true for an empty boundary).
    bool PtDentroOSul(double x, double y) const;
    bool PtDentro(double x, double y) const;
    // Appends the pieces of t inside the polygon; true when t is kept whole.
    bool Ritaglia(const TVrtTri& t, std::vector<TVrtTri>& pezzi) const;

private:
    static constexpr size_t kMaxLatiEsatti = 64;
    void Indicizza();
    // Exact position of a point: 1 inside, 0 on a side, -1 outside (small boundaries).
    int Posizione(double x, double y) const;
    bool RitagliaConTriangolo(const TVrtTri& t, std::vector<TVrtTri>& pezzi) const;
    void LatiVicini(double x0, double y0, double x1, double y1, std::vector<uint32_t>& lati) const;

    std::vector<double> x_, y_;
    size_t n_ = 0;
    std::unique_ptr<CCntIndice> dentro_;
    // Grid of the sides: cell (i, j) holds sides inizio_[c] .. inizio_[c + 1) of celle_.
    double gx0_ = 0, gy0_ = 0, passo_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<uint32_t> inizio_, celle_;
    // Scratch of Ritaglia, kept so that a run allocates once.
    struct TLavoro {
        TVrtTri t;
        bool passo3 = true;   // boundary vertices may still split it
        bool primo = true;    // the model triangle itself
    };
    mutable std::vector<TLavoro> lavoro_;
    mutable std::vector<uint32_t> lati_;
};
