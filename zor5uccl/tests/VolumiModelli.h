// SPDX-License-Identifier: MIT
// Terrain models for the volume tests: regular grids with chosen diagonals.
#pragma once

#include <zor3dtcl.h>

#include <functional>

namespace vtest {

// A grid of n × n cells of side h from (x0, y0), heights z(x, y); the cell
// (i, j) is split along the diagonal that `diag(i, j)` picks (true: from its
// lower-left corner).
inline CTri Griglia(double x0, double y0, double h, int n, const std::function<double(double, double)>& z,
                    const std::function<bool(int, int)>& diag = [](int, int) { return true; })
{
    CTri t;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = x0 + i * h, y = y0 + j * h;
            t.AddVrt(x, y, z(x, y));
        }
    auto v = [&](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (diag(i, j)) {
                t.AddTri(v(i, j), v(i + 1, j), v(i + 1, j + 1));
                t.AddTri(v(i, j), v(i + 1, j + 1), v(i, j + 1));
            } else {
                t.AddTri(v(i, j), v(i + 1, j), v(i, j + 1));
                t.AddTri(v(i + 1, j), v(i + 1, j + 1), v(i, j + 1));
            }
        }
    t.CalcolaAdiacenze();
    return t;
}

}  // namespace vtest
