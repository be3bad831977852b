// SPDX-License-Identifier: MIT
// The closest pair of the triangulator's vertices: a grid of cells, or
// divide and conquer on x with a merge on y.
#include "CoppiaPiuVicina.h"

#include "OrdinaChiavi.h"
#include "Parallelo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

struct Punto {
    double x, y;
    int32_t i;
};

// The closest pair by divide and conquer on x with a merge on y. Ties are
// broken as the scan over all pairs (i < j) would: the smallest first index,
// then the smallest second.
class CoppiaPiuVicina {
public:
    explicit CoppiaPiuVicina(std::vector<Punto> p) : p_(std::move(p)), tmp_(p_.size()) {}
    void Calcola()
    {
        std::sort(p_.begin(), p_.end(), [](const Punto& a, const Punto& b) {
            return a.x < b.x || (a.x == b.x && (a.y < b.y || (a.y == b.y && a.i < b.i)));
        });
        Ricorsione(0, p_.size());
    }
    double d2 = INFINITY;
    int32_t i = -1, j = -1;

private:
    void Prova(const Punto& a, const Punto& b)
    {
        const double dx = a.x - b.x, dy = a.y - b.y;
        const double d = dx * dx + dy * dy;
        const int32_t lo = std::min(a.i, b.i), hi = std::max(a.i, b.i);
        if (d < d2 || (d == d2 && (lo < i || (lo == i && hi < j)))) {
            d2 = d;
            i = lo;
            j = hi;
        }
    }
    void Ricorsione(size_t l, size_t r)
    {
        if (r - l <= 3) {
            for (size_t a = l; a < r; ++a)
                for (size_t b = a + 1; b < r; ++b)
                    Prova(p_[a], p_[b]);
            std::sort(p_.begin() + static_cast<std::ptrdiff_t>(l), p_.begin() + static_cast<std::ptrdiff_t>(r),
                      [](const Punto& a, const Punto& b) { return a.y < b.y; });
            return;
        }
        const size_t m = (l + r) / 2;
        const double mx = p_[m].x;
        Ricorsione(l, m);
        Ricorsione(m, r);
        std::merge(p_.begin() + static_cast<std::ptrdiff_t>(l), p_.begin() + static_cast<std::ptrdiff_t>(m),
                   p_.begin() + static_cast<std::ptrdiff_t>(m), p_.begin() + static_cast<std::ptrdiff_t>(r),
                   tmp_.begin() + static_cast<std::ptrdiff_t>(l), [](const Punto& a, const Punto& b) { return a.y < b.y; });
        std::copy(tmp_.begin() + static_cast<std::ptrdiff_t>(l), tmp_.begin() + static_cast<std::ptrdiff_t>(r),
                  p_.begin() + static_cast<std::ptrdiff_t>(l));
        // The strip around the dividing line, in y order; ties stay inside it.
        size_t n = l;
        for (size_t a = l; a < r; ++a) {
            const double dx = p_[a].x - mx;
            if (dx * dx <= d2)
                tmp_[n++] = p_[a];
        }
        for (size_t a = l; a < n; ++a)
            for (size_t b = a + 1; b < n; ++b) {
                const double dy = tmp_[b].y - tmp_[a].y;
                if (dy * dy > d2)
                    break;
                Prova(tmp_[a], tmp_[b]);
            }
    }
    std::vector<Punto> p_, tmp_;
};

// The closest pair through a grid of cells 1.5 mean spacings wide, with the
// same result and ties as CoppiaPiuVicina: each point is tried against the
// points of its own cell and of the 8 around it, which holds every pair
// closer than the cell width. The answer stands when the pair found is
// closer than 0.9 cell widths (the rounding of the cell numbers, below 2^-17
// of a cell, cannot then separate a pair as close by more than one cell);
// otherwise, and for layouts that would
// crowd the cells (clusters, a line of points), false, and the caller goes
// the general way.
bool CoppiaPiuVicinaACelle(const std::vector<double>& xy, double& d2, int32_t& ci, int32_t& cj, int thread)
{
    const size_t n = xy.size() / 2;
    if (n < 64)
        return false;
    double x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t k = 0; k < n; ++k) {
        x0 = std::min(x0, xy[2 * k]);
        x1 = std::max(x1, xy[2 * k]);
        y0 = std::min(y0, xy[2 * k + 1]);
        y1 = std::max(y1, xy[2 * k + 1]);
    }
    const double w = x1 - x0, h = y1 - y0;
    const double grandezza = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
    const double lato = 1.5 * std::sqrt(w * h / static_cast<double>(n));
    if (!(lato > 0.0) || !std::isfinite(lato))
        return false;
    const double nxD = std::floor(w / lato) + 1, nyD = std::floor(h / lato) + 1;
    if (!(nxD * nyD <= 4.0 * static_cast<double>(n)))
        return false;
    const auto nx = static_cast<size_t>(nxD), ny = static_cast<size_t>(nyD);
    const double inv = 1.0 / lato;
    auto cella = [&](size_t k) {
        const auto cx = std::min(static_cast<size_t>((xy[2 * k] - x0) * inv), nx - 1);
        const auto cy = std::min(static_cast<size_t>((xy[2 * k + 1] - y0) * inv), ny - 1);
        return cx * ny + cy;   // by columns: the vertices come mostly in x order
    };
    // Points by cell, each cell's in index order; coordinates alongside.
    // Counted and dealt on the threads; the work of the search grows as the
    // sum of the squared cell counts, looked at before the dealing.
    struct Voce {
        double x, y;
        int32_t i;
    };
    VettoreGrezzo<Voce> v;
    std::vector<uint32_t> inizio;
    const bool adatte = DistribuisciInSecchi(
        n, nx * ny, cella,
        [&](const std::vector<uint32_t>& iniz) {
            double lavoro = 0;
            for (size_t c = 0; c < nx * ny; ++c) {
                const double k = iniz[c + 1] - iniz[c];
                lavoro += k * k;
            }
            if (lavoro > 40.0 * static_cast<double>(n))
                return false;
            v.resize(n);
            return true;
        },
        [&](size_t k, uint32_t posto) { v[posto] = {xy[2 * k], xy[2 * k + 1], static_cast<int32_t>(k)}; }, thread, inizio);
    if (!adatte)
        return false;
    // Runs of columns on the threads, each keeping its own closest pair; the
    // closest of theirs, ties by the indexes, is the one the whole scan finds.
    struct Migliore {
        double d2 = INFINITY;
        int32_t i = -1, j = -1;
    };
    const size_t blocchi = thread <= 1 ? 1 : std::min(nx, 4 * static_cast<size_t>(thread));
    std::vector<Migliore> migliori(blocchi);
    PerOgniCompito(thread, blocchi, [&](size_t blocco) {
        size_t cx0 = 0, cx1 = 0;
        Blocco(nx, blocchi, blocco, cx0, cx1);
        Migliore m;
        auto prova = [&m](const Voce& a, const Voce& b) {
            const double dx = a.x - b.x, dy = a.y - b.y;
            const double d = dx * dx + dy * dy;
            if (d > m.d2)
                return;
            const int32_t lo = std::min(a.i, b.i), hi = std::max(a.i, b.i);
            if (d < m.d2 || lo < m.i || (lo == m.i && hi < m.j)) {
                m.d2 = d;
                m.i = lo;
                m.j = hi;
            }
        };
        // A neighbouring cell is passed over when the gap from the point to
        // its side is wider than the closest distance found so far: every
        // point of it is then farther, as computed, than that distance, so
        // no pair the full scan would keep (ties included) is missed. The
        // gap is taken less a margin far above the rounding of the cell
        // numbers (2^-17 of a cell and below) and of the sides' places.
        const double margine = lato / 65536.0 + 1e-14 * grandezza;
        auto cella = [&](size_t cx, size_t cy, const Voce& p) {
            const size_t d = cx * ny + cy;
            for (uint32_t b = inizio[d]; b < inizio[d + 1]; ++b)
                prova(p, v[b]);
        };
        for (size_t cx = cx0; cx < cx1; ++cx) {
            const double destra = x0 + static_cast<double>(cx + 1) * lato;
            const bool colonnaDestra = cx + 1 < nx;
            for (size_t cy = 0; cy < ny; ++cy) {
                const size_t c = cx * ny + cy;
                const double sopra = y0 + static_cast<double>(cy + 1) * lato, sotto = sopra - lato;
                for (uint32_t a = inizio[c]; a < inizio[c + 1]; ++a) {
                    const Voce& p = v[a];
                    for (uint32_t b = a + 1; b < inizio[c + 1]; ++b)
                        prova(p, v[b]);
                    // The four neighbours ahead (above; the column to the
                    // right, bottom to top): each pair of cells is visited once.
                    const double limite = m.d2 * (1.0 + 1e-9);
                    auto vicina = [limite](double gap) { return !(gap > 0.0 && gap * gap > limite); };
                    const bool su = cy + 1 < ny && vicina(sopra - p.y - margine);
                    if (su)
                        cella(cx, cy + 1, p);
                    if (colonnaDestra && vicina(destra - p.x - margine)) {
                        if (cy > 0 && vicina(p.y - sotto - margine))
                            cella(cx + 1, cy - 1, p);
                        cella(cx + 1, cy, p);
                        if (su)
                            cella(cx + 1, cy + 1, p);
                    }
                }
            }
        }
        migliori[blocco] = m;
    });
    d2 = INFINITY;
    ci = cj = -1;
    for (const Migliore& m : migliori)
        if (m.i >= 0 && (m.d2 < d2 || (m.d2 == d2 && (m.i < ci || (m.i == ci && m.j < cj))))) {
            d2 = m.d2;
            ci = m.i;
            cj = m.j;
        }
    const double limite = 0.9 * lato;
    return ci >= 0 && d2 <= limite * limite;
}

}  // namespace

void TrovaCoppiaPiuVicina(const std::vector<double>& xy, double& d2, int32_t& i, int32_t& j, int thread)
{
    if (CoppiaPiuVicinaACelle(xy, d2, i, j, thread))
        return;
    const size_t n = xy.size() / 2;
    std::vector<Punto> pt(n);
    for (size_t k = 0; k < n; ++k)
        pt[k] = {xy[2 * k], xy[2 * k + 1], static_cast<int32_t>(k)};
    CoppiaPiuVicina cp(std::move(pt));
    cp.Calcola();
    d2 = cp.d2;
    i = cp.i;
    j = cp.j;
}
