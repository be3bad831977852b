// SPDX-License-Identifier: MIT
// Fixtures of the road tests: a planar terrain model on a grid and a road axis.
#pragma once

#include <zor3dtcl.h>
#include <zor3dtpf.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace strada_test {

inline double Piano(double x, double y) { return 120 + 0.025 * x - 0.015 * y; }

// n × n squares of side h from the origin, each split by a diagonal.
inline CDtm Griglia(int n, double h)
{
    CDtm d;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            d.tri.AddVrt(i * h, j * h, Piano(i * h, j * h));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, e = c + 1;
            d.tri.AddTri(a, b, e);
            d.tri.AddTri(a, e, c);
        }
    d.tri.CalcolaAdiacenze();
    return d;
}

struct TV {
    const char* nome;
    double x, y;
};

// A road of plain axis vertices.
inline std::unique_ptr<CSngPrfl> Strada(const std::vector<TV>& v, const std::string& nome = "Asse")
{
    auto p = std::make_unique<CSngPrfl>();
    p->nome = nome;
    p->tipo = PRF_STRADA;
    for (const TV& t : v) {
        TVrtPrfl x;
        x.tipo = VRT_ASSE;
        x.x = t.x;
        x.y = t.y;
        x.nome = t.nome;
        p->vrt.push_back(x);
    }
    // Progressive distances along the straights.
    for (size_t i = 1; i < p->vrt.size(); ++i)
        p->vrt[i].dist = p->vrt[i - 1].dist + std::hypot(p->vrt[i].x - p->vrt[i - 1].x, p->vrt[i].y - p->vrt[i - 1].y);
    return p;
}

}  // namespace strada_test
