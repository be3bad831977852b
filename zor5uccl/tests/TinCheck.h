// SPDX-License-Identifier: MIT
// Checks every triangulation test makes: a valid surface of clockwise
// triangles with consistent neighbours, no flat triangle, every vertex used,
// and every inner side passing the exact empty-circle test (constraint sides
// excepted).
#pragma once

#include <zor3dtcl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace tincheck {

using Lato = std::pair<int32_t, int32_t>;

inline Lato L(int32_t a, int32_t b) { return {std::min(a, b), std::max(a, b)}; }

// The triangles as sorted vertex triples, in sorted order.
inline std::vector<std::array<int32_t, 3>> Terne(const CTri& m)
{
    std::vector<std::array<int32_t, 3>> r;
    for (const auto& t : m.Triangoli()) {
        std::array<int32_t, 3> v{t.v[0], t.v[1], t.v[2]};
        std::sort(v.begin(), v.end());
        r.push_back(v);
    }
    std::sort(r.begin(), r.end());
    return r;
}

inline void Verifica(const CTri& m, const std::set<Lato>& vincoli = {}, bool tuttiUsati = true)
{
    std::vector<char> usato(static_cast<size_t>(m.NumVrt()), 0);
    int nonDelaunay = 0;
    for (int32_t t = 0; t < m.NumTri(); ++t) {
        const TTriangolo& tr = m.Tri(t);
        TVrtTri v;
        m.GetTVrtTri(t, v);
        ASSERT_LT(Orient2dExact(v.x[0], v.y[0], v.x[1], v.y[1], v.x[2], v.y[2]), 0.0) << "flat or counter-clockwise " << t;
        for (int k = 0; k < 3; ++k) {
            usato[static_cast<size_t>(tr.v[k])] = 1;
            const int32_t n = tr.adj[k];
            if (n < 0)
                continue;
            const int32_t a = tr.v[k], b = tr.v[(k + 1) % 3];
            const TTriangolo& nt = m.Tri(n);
            int q = -1;
            for (int j = 0; j < 3; ++j)
                if (nt.v[j] == b && nt.v[(j + 1) % 3] == a)
                    q = j;
            ASSERT_GE(q, 0) << "neighbour does not share the side";
            ASSERT_EQ(nt.adj[q], t);
            if (vincoli.count(L(a, b)))
                continue;
            // The vertex beyond the side must not lie strictly inside the
            // circle of this triangle (clockwise: the sign is reversed).
            const int32_t c = tr.v[(k + 2) % 3];
            const int32_t d = nt.v[(q + 2) % 3];
            const TCoVrt &pa = m.Vrt(a), &pb = m.Vrt(b), &pc = m.Vrt(c), &pd = m.Vrt(d);
            if (InCircleExact(pa.x, pa.y, pb.x, pb.y, pc.x, pc.y, pd.x, pd.y) < 0.0)
                ++nonDelaunay;
        }
    }
    EXPECT_EQ(nonDelaunay, 0);
    if (tuttiUsati) {
        EXPECT_EQ(std::count(usato.begin(), usato.end(), 0), 0) << "vertices lost";
    }
}

// The sides of a model.
inline std::set<Lato> Lati(const CTri& m)
{
    std::set<Lato> s;
    for (const auto& t : m.Triangoli())
        for (int k = 0; k < 3; ++k)
            s.insert(L(t.v[k], t.v[(k + 1) % 3]));
    return s;
}

}  // namespace tincheck
