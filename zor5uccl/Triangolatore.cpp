// SPDX-License-Identifier: MIT
// Incremental Delaunay triangulation swept outwards from the closest pair.
//
// Triangles are counter-clockwise while they are built and are stored as
// half-edges: half-edge e runs from tri_[e] to tri_[Next(e)] and half_[e] is
// the twin running the other way in the neighbouring triangle (-1 on the
// hull). The hull is a doubly linked ring of vertices, found from a new
// vertex through a hash of the angle around a point inside the first
// triangle. Every decision (which hull edges a vertex sees, whether a
// diagonal is flipped, where a constraint runs) is taken by the exact
// orientation and in-circle tests, so no vertex is lost and no flat triangle
// is made, whatever the coordinates.
#include "Triangolatore.h"

#include "CoppiaPiuVicina.h"
#include "OrdinaChiavi.h"
#include "Parallelo.h"

#include <predicates_filter.h>
#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

CTriangolatore::CTriangolatore(const std::vector<double>& x, const std::vector<double>& y) : xy_(2 * x.size())
{
    for (size_t i = 0; i < x.size(); ++i) {
        xy_[2 * i] = x[i];
        xy_[2 * i + 1] = y[i];
    }
}

// The helpers of the inner loops are inline: members of an exported class
// would otherwise be called through the library's symbol table.
inline double CTriangolatore::Orient(int32_t a, int32_t b, int32_t c) const
{
    return predicati::Orient2dFiltrato(X(a), Y(a), X(b), Y(b), X(c), Y(c));
}

inline double CTriangolatore::InCircle(int32_t a, int32_t b, int32_t c, int32_t d) const
{
    return predicati::InCircleFiltrato(X(a), Y(a), X(b), Y(b), X(c), Y(c), X(d), Y(d));
}

inline void CTriangolatore::Link(int32_t a, int32_t b)
{
    half_[static_cast<size_t>(a)] = b;
    if (b >= 0)
        half_[static_cast<size_t>(b)] = a;
}

inline int32_t CTriangolatore::AddTri(int32_t a, int32_t b, int32_t c, int32_t ha, int32_t hb, int32_t hc)
{
    const int32_t t = nSemi_;
    if (static_cast<size_t>(t) + 3 > tri_.size()) [[unlikely]]
        Cresci();
    nSemi_ = t + 3;
    const auto u = static_cast<size_t>(t);
    tri_[u] = a;
    tri_[u + 1] = b;
    tri_[u + 2] = c;
    Link(t, ha);
    Link(t + 1, hb);
    Link(t + 2, hc);
    if (conVincoli_) {
        // A side shared with an existing triangle keeps that side's constraint mark.
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t h = half_[static_cast<size_t>(t + k)];
            vinc_[static_cast<size_t>(t + k)] = h >= 0 ? vinc_[static_cast<size_t>(h)] : 0;
        }
        out_[static_cast<size_t>(a)] = t;
        out_[static_cast<size_t>(b)] = t + 1;
        out_[static_cast<size_t>(c)] = t + 2;
    }
    ultimoTri_ = static_cast<int32_t>(static_cast<uint32_t>(t) / 3);
    return t;
}

// Room for more triangles, a block at a time (within the capacity reserved
// for the whole triangulation, so that the arrays do not move).
void CTriangolatore::Cresci()
{
    constexpr size_t kBlocco = 3 * 4096;
    size_t n = tri_.size() + kBlocco;
    // The last block stops at the capacity, which holds every triangle the
    // vertices can make: past it the arrays would move to twice their size.
    if (n > tri_.capacity() && tri_.size() + 3 <= tri_.capacity())
        n = tri_.capacity();
    tri_.resize(n);   // every entry is written before it is read
    half_.resize(n);
    if (conVincoli_)
        vinc_.resize(n, 0);
}

// Flips the diagonal of half-edge a. With a = p→q in (p, q, r) and its twin
// b = q→p in (q, p, s), the triangles become (s, q, r) and (r, p, s).
inline void CTriangolatore::Flip(int32_t a)
{
    const int32_t b = half_[static_cast<size_t>(a)];
    const int32_t an = Next(a), ap = Prev(a), bn = Next(b), bp = Prev(b);
    const int32_t r = tri_[static_cast<size_t>(ap)];
    const int32_t s = tri_[static_cast<size_t>(bp)];
    const int32_t hap = half_[static_cast<size_t>(ap)];
    const int32_t hbp = half_[static_cast<size_t>(bp)];
    if (conVincoli_) {
        const int32_t p = tri_[static_cast<size_t>(a)];
        const int32_t q = tri_[static_cast<size_t>(an)];
        const uint8_t va = vinc_[static_cast<size_t>(ap)];
        const uint8_t vb = vinc_[static_cast<size_t>(bp)];
        vinc_[static_cast<size_t>(a)] = vb;
        vinc_[static_cast<size_t>(b)] = va;
        vinc_[static_cast<size_t>(ap)] = 0;
        vinc_[static_cast<size_t>(bp)] = 0;
        out_[static_cast<size_t>(p)] = bn;
        out_[static_cast<size_t>(q)] = an;
        out_[static_cast<size_t>(r)] = ap;
        out_[static_cast<size_t>(s)] = bp;
    }
    tri_[static_cast<size_t>(a)] = s;
    tri_[static_cast<size_t>(b)] = r;
    Link(a, hbp);
    Link(b, hap);
    Link(ap, bp);
    if (hbp < 0)
        hullTri_[static_cast<size_t>(s)] = a;
    if (hap < 0)
        hullTri_[static_cast<size_t>(r)] = b;
    ++flip_;
}

// True when the diagonal of a must go: a is no constraint and the vertex
// beyond it lies strictly inside the circle of a's triangle. Such a
// quadrilateral is always convex, and co-circular points keep the diagonal
// they have.
inline bool CTriangolatore::DaGirare(int32_t a) const
{
    const int32_t b = half_[static_cast<size_t>(a)];
    if (b < 0 || (conVincoli_ && vinc_[static_cast<size_t>(a)]))
        return false;
    return InCircle(tri_[static_cast<size_t>(a)], tri_[static_cast<size_t>(Next(a))],
                    tri_[static_cast<size_t>(Prev(a))], tri_[static_cast<size_t>(Prev(b))]) > 0.0;
}

// Legalises from side a (the stack is empty here): the sides facing the
// vertex just inserted are tried as Legalizza(false) would try them, the
// second side of a flip at once instead of through the stack. The test and
// the flip are written out here, on the arrays themselves: this is the inner
// loop of the whole triangulation. Without constraints (V false) the
// constraint marks and the vertices' half-edges are left out.
template <bool V>
inline void CTriangolatore::LegalizzaDaT(int32_t a)
{
    int32_t* const T = tri_.data();
    int32_t* const H = half_.data();
    const double* const P = xy_.data();
    for (;;) {
        const int32_t b = H[a];
        if (b >= 0 && !(V && vinc_[static_cast<size_t>(a)])) {
            const int32_t an = Next(a), ap = Prev(a), bn = Next(b), bp = Prev(b);
            const int32_t pv = T[a], qv = T[an], r = T[ap], s = T[bp];
            const auto p = 2 * static_cast<size_t>(pv), q = 2 * static_cast<size_t>(qv);
            const auto r2 = 2 * static_cast<size_t>(r), s2 = 2 * static_cast<size_t>(s);
            if (predicati::InCircleFiltrato(P[p], P[p + 1], P[q], P[q + 1], P[r2], P[r2 + 1], P[s2], P[s2 + 1]) >
                0.0) {
                // Flip(a), as there.
                const int32_t hap = H[ap], hbp = H[bp];
                if constexpr (V) {
                    const uint8_t va = vinc_[static_cast<size_t>(ap)];
                    const uint8_t vb = vinc_[static_cast<size_t>(bp)];
                    vinc_[static_cast<size_t>(a)] = vb;
                    vinc_[static_cast<size_t>(b)] = va;
                    vinc_[static_cast<size_t>(ap)] = 0;
                    vinc_[static_cast<size_t>(bp)] = 0;
                    out_[static_cast<size_t>(pv)] = bn;
                    out_[static_cast<size_t>(qv)] = an;
                    out_[static_cast<size_t>(r)] = ap;
                    out_[static_cast<size_t>(s)] = bp;
                }
                T[a] = s;
                T[b] = r;
                // A twin on the hull has no half-edge to point back: the
                // hull's record of the vertex takes it. The store goes to one
                // place or the other without a branch (which of the two
                // cannot be predicted).
                int32_t* const ha = hbp >= 0 ? &H[hbp] : &hullTri_[static_cast<size_t>(s)];
                int32_t* const hb = hap >= 0 ? &H[hap] : &hullTri_[static_cast<size_t>(r)];
                H[a] = hbp;
                *ha = a;
                H[b] = hap;
                *hb = b;
                H[ap] = bp;
                H[bp] = ap;
                ++flip_;
                Spingi(a);
                a = bn;
                continue;
            }
        }
        if (cima_ == 0)
            return;
        a = pila_[--cima_];
    }
}

inline void CTriangolatore::LegalizzaDa(int32_t a)
{
    if (conVincoli_)
        LegalizzaDaT<true>(a);
    else
        LegalizzaDaT<false>(a);
}

void CTriangolatore::LegalizzaTutti()
{
    Legalizza(true);
}

inline void CTriangolatore::Spingi(int32_t e)
{
    if (cima_ == pila_.size()) [[unlikely]]
        pila_.resize(2 * pila_.size() + 64);
    pila_[cima_++] = e;
}

// Flips side e (one that must go) and puts on the stack the two sides facing
// the vertex just inserted, or, when `tutti`, all four outer sides of the
// two new triangles.
inline void CTriangolatore::Gira(int32_t e, bool tutti)
{
    const int32_t b = half_[static_cast<size_t>(e)];
    Flip(e);
    Spingi(e);
    Spingi(Next(b));
    if (tutti) {
        Spingi(Next(e));
        Spingi(b);
    }
}

// Flips the sides on the stack until none is left that must go.
inline void CTriangolatore::Legalizza(bool tutti)
{
    while (cima_ > 0) {
        const int32_t e = pila_[--cima_];
        if (DaGirare(e))
            Gira(e, tutti);
    }
}

inline int32_t CTriangolatore::ChiaveHash(int32_t v) const
{
    const double dx = X(v) - cx_;
    const double dy = Y(v) - cy_;
    const double s = std::fabs(dx) + std::fabs(dy);
    const double p = s > 0.0 ? dx / s : 0.0;
    const double a = (dy > 0.0 ? 3.0 - p : 1.0 + p) / 4.0;   // pseudo-angle in [0, 1]
    const auto n = static_cast<int32_t>(hash_.size());
    const auto k = static_cast<int32_t>(a * n);   // a ≥ 0: truncation is the floor
    return k < n ? k : n - 1;
}

// Joins p to every hull edge it sees strictly from outside. False when it
// sees none (it lies inside or on the hull).
bool CTriangolatore::InserisciFuori(int32_t p)
{
    const auto H = static_cast<int32_t>(hash_.size());
    const int32_t key = ChiaveHash(p);
    int32_t start = -1;
    for (int32_t j = 0, k = key; j < H; ++j) {
        const int32_t s = hash_[static_cast<size_t>(k)];
        if (s >= 0 && hullNext_[static_cast<size_t>(s)] != s) {
            start = s;
            break;
        }
        if (++k == H)
            k = 0;
    }
    if (start < 0)
        return false;
    // A visible edge, searched both ways round from the hash's vertex at
    // once: past a long run of aligned hull vertices (the sides of a grid)
    // the one-way walk could go almost all round the hull.
    int32_t e = -1;
    for (int32_t f = start, b = start;;) {
        if (Orient(f, hullNext_[static_cast<size_t>(f)], p) < 0.0) {
            e = f;
            break;
        }
        const int32_t q = hullPrev_[static_cast<size_t>(b)];
        if (Orient(q, b, p) < 0.0) {
            e = q;
            break;
        }
        f = hullNext_[static_cast<size_t>(f)];
        b = q;
        if (f == start)
            return false;
    }
    int32_t n = hullNext_[static_cast<size_t>(e)];
    int32_t t = AddTri(e, p, n, -1, -1, hullTri_[static_cast<size_t>(e)]);
    hullTri_[static_cast<size_t>(e)] = t;
    hullTri_[static_cast<size_t>(p)] = t + 1;
    LegalizzaDa(t + 2);
    for (;;) {
        const int32_t q = hullNext_[static_cast<size_t>(n)];
        if (!(Orient(n, q, p) < 0.0))
            break;
        t = AddTri(n, p, q, hullTri_[static_cast<size_t>(p)], -1, hullTri_[static_cast<size_t>(n)]);
        hullTri_[static_cast<size_t>(p)] = t + 1;
        LegalizzaDa(t + 2);
        hullNext_[static_cast<size_t>(n)] = n;   // no longer on the hull
        n = q;
    }
    for (;;) {
        const int32_t q = hullPrev_[static_cast<size_t>(e)];
        if (!(Orient(q, e, p) < 0.0))
            break;
        t = AddTri(q, p, e, -1, hullTri_[static_cast<size_t>(e)], hullTri_[static_cast<size_t>(q)]);
        hullTri_[static_cast<size_t>(q)] = t;
        LegalizzaDa(t + 2);
        hullNext_[static_cast<size_t>(e)] = e;
        e = q;
    }
    hullPrev_[static_cast<size_t>(p)] = e;
    hullNext_[static_cast<size_t>(p)] = n;
    hullNext_[static_cast<size_t>(e)] = p;
    hullPrev_[static_cast<size_t>(n)] = p;
    hash_[static_cast<size_t>(key)] = p;
    hash_[static_cast<size_t>(ChiaveHash(e))] = e;
    return true;
}

// The half-edge of the triangle holding p (p inside it or on that
// half-edge's side), by a visibility walk; -1 when p is nowhere (never on a
// triangulation whose hull holds p).
int32_t CTriangolatore::Localizza(int32_t p, int32_t partenza) const
{
    const int32_t nt = nSemi_ / 3;
    int32_t t = std::clamp(partenza, 0, nt - 1);
    int primo = 0;
    const int64_t limite = 3 * static_cast<int64_t>(nt) + 16;
    for (int64_t passo = 0; passo <= limite; ++passo) {
        int32_t oltre = -2;
        int32_t sul = -1;
        for (int j = 0; j < 3; ++j) {
            const int32_t e = 3 * t + (primo + j) % 3;
            const double o = Orient(tri_[static_cast<size_t>(e)], tri_[static_cast<size_t>(Next(e))], p);
            if (o < 0.0) {
                oltre = half_[static_cast<size_t>(e)];
                break;
            }
            if (o == 0.0)
                sul = e;
        }
        if (oltre == -2)
            return sul >= 0 ? sul : 3 * t;
        if (oltre < 0)
            break;
        t = oltre / 3;
        primo = (primo + 1) % 3;
    }
    for (int32_t e = 0; e < nSemi_; e += 3) {
        int32_t sul = -1;
        bool dentro = true;
        for (int k = 0; k < 3 && dentro; ++k) {
            const double o = Orient(tri_[static_cast<size_t>(e + k)], tri_[static_cast<size_t>(Next(e + k))], p);
            dentro = o >= 0.0;
            if (o == 0.0)
                sul = e + k;
        }
        if (dentro)
            return sul >= 0 ? sul : e;
    }
    return -1;
}

// Inserts p inside the triangulation: a split of the triangle holding it,
// or of the side it lies on (a constraint side stays a constraint in both
// halves; a hull side takes p into the hull).
void CTriangolatore::InserisciDentro(int32_t p)
{
    const int32_t e = Localizza(p, ultimoTri_);
    if (e < 0)
        return;
    const int32_t a = tri_[static_cast<size_t>(e)];
    const int32_t b = tri_[static_cast<size_t>(Next(e))];
    const int32_t c = tri_[static_cast<size_t>(Prev(e))];
    const bool sulLato = Orient(a, b, p) == 0.0;
    if (!sulLato) {
        // (a, b, c) → (a, b, p), (b, c, p), (c, a, p)
        const int32_t e1 = Next(e), e2 = Prev(e);
        const int32_t h1 = half_[static_cast<size_t>(e1)], h2 = half_[static_cast<size_t>(e2)];
        const uint8_t v1 = Vinc(e1), v2 = Vinc(e2);
        tri_[static_cast<size_t>(e2)] = p;
        SetVinc(e1, 0);   // now sides to p
        SetVinc(e2, 0);
        const int32_t t1 = AddTri(b, c, p, h1, -1, e1);
        const int32_t t2 = AddTri(c, a, p, h2, e2, t1 + 1);
        SetVinc(t1, v1);
        SetVinc(t2, v2);
        if (h1 < 0)
            hullTri_[static_cast<size_t>(b)] = t1;
        if (h2 < 0)
            hullTri_[static_cast<size_t>(c)] = t2;
        SetUscita(a, e);
        SetUscita(p, e2);
        LegalizzaDa(e);
        LegalizzaDa(t1);
        LegalizzaDa(t2);
        return;
    }
    // p on side e = a→b of (a, b, c); its twin f = b→a in (b, a, d).
    const int32_t f = half_[static_cast<size_t>(e)];
    const uint8_t ve = Vinc(e);
    const int32_t en = Next(e), ep = Prev(e);
    const int32_t hep = half_[static_cast<size_t>(ep)];
    const uint8_t vep = Vinc(ep);
    tri_[static_cast<size_t>(e)] = p;                     // (p, b, c)
    SetVinc(ep, 0);                                       // now c→p
    const int32_t t1 = AddTri(a, p, c, -1, ep, hep);      // (a, p, c)
    SetVinc(t1 + 2, vep);
    if (hep < 0)
        hullTri_[static_cast<size_t>(c)] = t1 + 2;
    SetUscita(b, en);
    if (f >= 0) {
        const int32_t fn = Next(f), fp = Prev(f);
        const int32_t d = tri_[static_cast<size_t>(fp)];
        const int32_t hfp = half_[static_cast<size_t>(fp)];
        const uint8_t vfp = Vinc(fp);
        tri_[static_cast<size_t>(f)] = p;                 // (p, a, d)
        SetVinc(fp, 0);                                   // now d→p
        const int32_t t2 = AddTri(b, p, d, e, fp, hfp);   // (b, p, d)
        Link(f, t1);
        SetVinc(t2 + 2, vfp);
        SetVinc(t2, ve);
        SetVinc(f, ve);
        if (hfp < 0)
            hullTri_[static_cast<size_t>(d)] = t2 + 2;
        SetUscita(a, fn);
        SetVinc(e, ve);
        SetVinc(t1, ve);
        LegalizzaDa(en);
        LegalizzaDa(t1 + 2);
        LegalizzaDa(fn);
        LegalizzaDa(t2 + 2);
        return;
    }
    // A hull side: p joins the hull between a and b.
    SetVinc(e, ve);
    SetVinc(t1, ve);
    hullNext_[static_cast<size_t>(a)] = p;
    hullPrev_[static_cast<size_t>(p)] = a;
    hullNext_[static_cast<size_t>(p)] = b;
    hullPrev_[static_cast<size_t>(b)] = p;
    hullTri_[static_cast<size_t>(a)] = t1;
    hullTri_[static_cast<size_t>(p)] = e;
    hash_[static_cast<size_t>(ChiaveHash(p))] = p;
    LegalizzaDa(en);
    LegalizzaDa(t1 + 2);
}

// Calls f on each half-edge leaving v until f says true.
template <typename F>
static bool RuotaIntorno(int32_t start, const std::vector<int32_t>& half, F f)
{
    auto next = [](int32_t e) { return e % 3 == 2 ? e - 2 : e + 1; };
    auto prev = [](int32_t e) { return e % 3 == 0 ? e + 2 : e - 1; };
    if (start < 0)
        return false;
    int32_t e = start;
    for (;;) {
        if (f(e))
            return true;
        const int32_t t = half[static_cast<size_t>(prev(e))];
        if (t < 0)
            break;
        e = t;
        if (e == start)
            return false;
    }
    e = start;
    for (;;) {
        const int32_t t = half[static_cast<size_t>(e)];
        if (t < 0)
            return false;
        e = next(t);
        if (f(e))
            return true;
    }
}

int32_t CTriangolatore::TrovaSemilato(int32_t a, int32_t b) const
{
    int32_t trovato = -1;
    // Around a hull vertex the side to the last neighbour runs only inwards.
    RuotaIntorno(UscitaDa(a), half_, [&](int32_t e) {
        if (tri_[static_cast<size_t>(Next(e))] == b)
            trovato = e;
        else if (tri_[static_cast<size_t>(Prev(e))] == b)
            trovato = Prev(e);
        return trovato >= 0;
    });
    return trovato;
}

void CTriangolatore::MarcaVincolo(int32_t e)
{
    vinc_[static_cast<size_t>(e)] = 1;
    const int32_t t = half_[static_cast<size_t>(e)];
    if (t >= 0)
        vinc_[static_cast<size_t>(t)] = 1;
}

// Makes u–v a side of the triangulation by flipping away the sides that
// cross it, splitting it at any vertex lying on it. False when it crosses
// another constraint (the pieces before that point stay enforced).
bool CTriangolatore::ImponiVincolo(int32_t u, int32_t v)
{
    std::deque<std::pair<int32_t, int32_t>> coda;
    std::vector<std::pair<int32_t, int32_t>> nuovi;
    while (u != v) {
        const int32_t diretto = TrovaSemilato(u, v);
        if (diretto >= 0) {
            MarcaVincolo(diretto);
            return true;
        }
        // The wedge at u that the segment leaves through, or a vertex on it.
        int32_t uscita = -1;
        int32_t allineato = -1;
        const double ux = X(u), uy = Y(u);
        const double dx = X(v) - ux, dy = Y(v) - uy;
        auto avanti = [&](int32_t w) {
            return (X(w) - ux) * dx + (Y(w) - uy) * dy > 0.0;
        };
        int32_t prossimo = -1;
        RuotaIntorno(UscitaDa(u), half_, [&](int32_t e) {
            const int32_t a = tri_[static_cast<size_t>(Next(e))];
            const int32_t b = tri_[static_cast<size_t>(Prev(e))];
            const double oa = Orient(u, a, v);
            const double ob = Orient(u, b, v);
            if (oa == 0.0 && avanti(a)) {
                allineato = e;
                prossimo = a;
                return true;
            }
            if (ob == 0.0 && avanti(b)) {   // b→u: a hull side met from inside
                allineato = Prev(e);
                prossimo = b;
                return true;
            }
            if (oa > 0.0 && ob < 0.0) {
                uscita = Next(e);
                return true;
            }
            return false;
        });
        if (allineato >= 0) {
            MarcaVincolo(allineato);
            u = prossimo;
            continue;
        }
        if (uscita < 0)
            return false;   // cannot happen on a valid triangulation
        // Walk across the triangles the segment passes, collecting sides.
        int32_t w = v;
        coda.clear();
        int32_t h = uscita;
        for (;;) {
            if (vinc_[static_cast<size_t>(h)])
                return false;
            const int32_t a = tri_[static_cast<size_t>(h)];
            const int32_t b = tri_[static_cast<size_t>(Next(h))];
            coda.emplace_back(a, b);
            const int32_t t = half_[static_cast<size_t>(h)];
            if (t < 0)
                return false;
            const int32_t c = tri_[static_cast<size_t>(Prev(t))];
            if (c == v)
                break;
            const double o = Orient(u, v, c);
            if (o == 0.0) {
                w = c;
                break;
            }
            h = o < 0.0 ? Prev(t) : Next(t);
        }
        // Flip the crossing sides away; one whose quadrilateral is not convex
        // waits for its neighbours. The loop ends (each flip removes a
        // crossing for good), bounded all the same.
        nuovi.clear();
        int64_t attese = 0;
        while (!coda.empty()) {
            const auto [p, q] = coda.front();
            coda.pop_front();
            const int32_t e = TrovaSemilato(p, q);
            if (e < 0)
                continue;
            const int32_t r = tri_[static_cast<size_t>(Prev(e))];
            const int32_t s = tri_[static_cast<size_t>(Prev(half_[static_cast<size_t>(e)]))];
            const double op = Orient(r, s, p), oq = Orient(r, s, q);
            if (!((op > 0.0 && oq < 0.0) || (op < 0.0 && oq > 0.0))) {
                coda.emplace_back(p, q);
                if (++attese > 64 * static_cast<int64_t>(coda.size()) + 1024)
                    return false;
                continue;
            }
            Flip(e);
            const double orr = Orient(u, w, r), os = Orient(u, w, s);
            if ((orr > 0.0 && os < 0.0) || (orr < 0.0 && os > 0.0))
                coda.emplace_back(r, s);
            else
                nuovi.emplace_back(r, s);
        }
        const int32_t uw = TrovaSemilato(u, w);
        if (uw < 0)
            return false;
        MarcaVincolo(uw);
        for (const auto& [r, s] : nuovi) {
            const int32_t e = TrovaSemilato(r, s);
            if (e >= 0)
                Spingi(e);
        }
        LegalizzaTutti();
        u = w;
    }
    return true;
}

int CTriangolatore::Esegui()
{
    tri_.clear();
    half_.clear();
    vinc_.clear();
    vincoliMancanti_ = 0;
    flip_ = 0;
    const auto n = static_cast<int32_t>(xy_.size() / 2);
    if (n == 0)
        return TRI_NESSUN_VRT;
    if (n <= 3)
        return TRI_POCHI_VRT;

    double d2 = 0;
    int32_t i0 = -1, i1 = -1;
    const int nThread = ThreadTerreno(thread_, static_cast<size_t>(n));
    TrovaCoppiaPiuVicina(xy_, d2, i0, i1, nThread);
    if (d2 == 0.0)
        return TRI_VRT_COINCIDENTI;
    if (progresso_)
        progresso_(5);

    // The others by squared distance from the pair's midpoint, ties by index.
    const double mx = (X(i0) + X(i1)) / 2;
    const double my = (Y(i0) + Y(i1)) / 2;
    VettoreGrezzo<ChiaveIndice> ordine(static_cast<size_t>(n - 2));
    const size_t blocchi = nThread <= 1 ? 1 : 4 * static_cast<size_t>(nThread);
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        size_t a = 0, z = 0;
        Blocco(static_cast<size_t>(n), blocchi, b, a, z);
        for (auto i = static_cast<int32_t>(a); i < static_cast<int32_t>(z); ++i) {
            if (i == i0 || i == i1)
                continue;
            const double dx = X(i) - mx, dy = Y(i) - my;
            ordine[static_cast<size_t>(i - (i > i0) - (i > i1))] = {dx * dx + dy * dy, i};
        }
    });
    OrdinaPerChiave(ordine, nThread);
    if (progresso_)
        progresso_(10);

    // The third vertex: the first off the seed's line.
    size_t k2 = 0;
    while (k2 < ordine.size() && Orient(i0, i1, ordine[k2].i) == 0.0)
        ++k2;
    if (k2 == ordine.size())
        return TRI_VRT_ALLINEATI;
    const int32_t i2 = ordine[k2].i;
    if (Orient(i0, i1, i2) < 0.0)
        std::swap(i0, i1);

    // From here the vertices are numbered in the order of insertion, so
    // that each insertion reads its coordinates and its vertex records in
    // sequence; the triangles get the caller's numbers back at the end.
    // The seed's three, then the others by distance (the third left out).
    VettoreGrezzo<int32_t> orig(static_cast<size_t>(n));
    orig[0] = i0;
    orig[1] = i1;
    orig[2] = i2;
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        size_t a = 0, z = 0;
        Blocco(ordine.size(), blocchi, b, a, z);
        for (size_t k = a; k < z; ++k)
            if (k != k2)
                orig[3 + k - (k > k2)] = ordine[k].i;
    });
    ordine = VettoreGrezzo<ChiaveIndice>();   // its memory given back (= {} would keep it)
    VettoreGrezzo<int32_t> nuovo(static_cast<size_t>(n));
    // The caller's coordinates are set aside and put back at the end.
    std::vector<double> xyChiamante;
    xyChiamante.swap(xy_);
    xy_.resize(xyChiamante.size());
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        constexpr size_t kAnticipo = 16;   // vertices asked for ahead of their turn (scattered reads)
        size_t a = 0, z = 0;
        Blocco(static_cast<size_t>(n), blocchi, b, a, z);
        for (size_t k = a; k < z; ++k) {
            if (k + kAnticipo < z)
                __builtin_prefetch(&xyChiamante[2 * static_cast<size_t>(orig[k + kAnticipo])]);
            const auto o = static_cast<size_t>(orig[k]);
            nuovo[o] = static_cast<int32_t>(k);
            xy_[2 * k] = xyChiamante[2 * o];
            xy_[2 * k + 1] = xyChiamante[2 * o + 1];
        }
    });

    // Constraints by the end inserted last (the higher new number).
    std::vector<int32_t> inizio(static_cast<size_t>(n) + 1, 0), perVrt;
    auto valido = [&](int32_t a, int32_t b) { return a >= 0 && b >= 0 && a < n && b < n && a != b; };
    for (const auto& [a, b] : vincoli_)
        if (valido(a, b))
            ++inizio[static_cast<size_t>(std::max(nuovo[static_cast<size_t>(a)], nuovo[static_cast<size_t>(b)])) + 1];
    if (!vincoli_.empty())
        std::partial_sum(inizio.begin(), inizio.end(), inizio.begin());
    perVrt.resize(static_cast<size_t>(inizio.back()));
    {
        std::vector<int32_t> pos(inizio.begin(), inizio.end() - 1);
        for (const auto& [a, b] : vincoli_)
            if (valido(a, b)) {
                const int32_t na = nuovo[static_cast<size_t>(a)], nb = nuovo[static_cast<size_t>(b)];
                perVrt[static_cast<size_t>(pos[static_cast<size_t>(std::max(na, nb))]++)] = std::min(na, nb);
            }
    }
    nuovo = VettoreGrezzo<int32_t>();   // not needed past the constraints: its memory free for the insertion
    auto imponi = [&](int32_t p) {
        for (int32_t k = inizio[static_cast<size_t>(p)]; k < inizio[static_cast<size_t>(p) + 1]; ++k)
            if (!ImponiVincolo(p, perVrt[static_cast<size_t>(k)]))
                ++vincoliMancanti_;
    };
    i0 = 0;
    i1 = 1;
    const int32_t j2 = 2;

    const auto reserve = static_cast<size_t>(6) * static_cast<size_t>(n);
    tri_.reserve(reserve);
    half_.reserve(reserve);
    vinc_.reserve(reserve);
    out_.assign(static_cast<size_t>(n), -1);
    hullNext_.assign(static_cast<size_t>(n), -1);
    hullPrev_.assign(static_cast<size_t>(n), -1);
    hullTri_.assign(static_cast<size_t>(n), -1);
    hash_.assign(static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(n)))), -1);
    cx_ = (X(i0) + X(i1) + X(j2)) / 3;
    cy_ = (Y(i0) + Y(i1) + Y(j2)) / 3;

    nSemi_ = 0;
    cima_ = 0;
    conVincoli_ = !perVrt.empty();
    const int32_t t0 = AddTri(i0, i1, j2, -1, -1, -1);
    hullNext_[static_cast<size_t>(i0)] = i1;
    hullNext_[static_cast<size_t>(i1)] = j2;
    hullNext_[static_cast<size_t>(j2)] = i0;
    hullPrev_[static_cast<size_t>(i1)] = i0;
    hullPrev_[static_cast<size_t>(j2)] = i1;
    hullPrev_[static_cast<size_t>(i0)] = j2;
    hullTri_[static_cast<size_t>(i0)] = t0;
    hullTri_[static_cast<size_t>(i1)] = t0 + 1;
    hullTri_[static_cast<size_t>(j2)] = t0 + 2;
    for (int32_t v : {i0, i1, j2})
        hash_[static_cast<size_t>(ChiaveHash(v))] = v;
    imponi(i1);
    imponi(j2);

    const int32_t passoProgresso = std::max<int32_t>(1, n / 85);
    for (int32_t p = 3; p < n; ++p) {
        if (!InserisciFuori(p))
            InserisciDentro(p);
        imponi(p);
        if (progresso_ && p % passoProgresso == 0)
            progresso_(10 + static_cast<int>(85.0 * p / n));
    }
    tri_.resize(static_cast<size_t>(nSemi_));
    half_.resize(static_cast<size_t>(nSemi_));
    vinc_.resize(static_cast<size_t>(nSemi_), 0);
    // The hull and the vertices' half-edges serve only the insertion.
    // (Assigning a new vector gives the memory back; `= {}` would only empty it.)
    for (auto* v : {&out_, &hullNext_, &hullPrev_, &hullTri_, &hash_})
        *v = std::vector<int32_t>();
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        size_t a = 0, z = 0;
        Blocco(tri_.size(), blocchi, b, a, z);
        for (size_t k = a; k < z; ++k)
            tri_[k] = orig[static_cast<size_t>(tri_[k])];
    });
    xy_.swap(xyChiamante);
    if (progresso_)
        progresso_(100);
    return TRI_OK;
}
