// SPDX-License-Identifier: MIT
// Hatch generation at national-grid coordinates (Gauss-Boaga, E 1.5e6, N 4.9e6): a 1 km x
// 1 km parcel with ANSI31 at 0.5 m spacing (about 2,830 lines), the same parcel with an
// outline of 100,000 vertices and 100 islands, and DASH at 1 m spacing (about 500,000 dashes).
#include "lum/core/Block.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/Functions.h"
#include "lum/core/Hatch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace lum::core;
using fnd::RefPtr;
using fnd::geom::PNT_3D;

namespace {

constexpr double kE = 1'512'345.678, kN = 4'912'345.678, kSide = 1000.0;

// The parcel: its outline with `perSide` vertices on each side (slightly wavy, so that no
// vertex is redundant), closed, then `islands` small square islands on a grid, each closed.
std::vector<PNT_3D> Parcel(int perSide, int islands)
{
    std::vector<PNT_3D> b;
    const double corners[5][2] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}, {0, 0}};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < perSide; ++i) {
            const double t = static_cast<double>(i) / perSide;
            const double x = corners[s][0] + t * (corners[s + 1][0] - corners[s][0]);
            const double y = corners[s][1] + t * (corners[s + 1][1] - corners[s][1]);
            const double wave = i == 0 ? 0.0 : 0.05 * std::sin(i * 0.7);
            b.push_back({kE + x + (s % 2 ? wave : 0.0), kN + y + (s % 2 ? 0.0 : wave), 0.0});
        }
    b.push_back(b.front());
    const int perRow = static_cast<int>(std::ceil(std::sqrt(islands)));
    for (int k = 0; k < islands; ++k) {
        const double x = kE + 50 + (k % perRow) * 90.0, y = kN + 50 + (k / perRow) * 90.0;
        const PNT_3D sq[] = {{x, y, 0}, {x + 20, y, 0}, {x + 20, y + 20, 0}, {x, y + 20, 0}, {x, y, 0}};
        b.insert(b.end(), std::begin(sq), std::end(sq));
    }
    return b;
}

void Run(benchmark::State& state, const char* pattern, double scale, const std::vector<PNT_3D>& boundary)
{
    initCore();
    auto data = RefPtr<CData>::Adopt(CDataFactory().CreateData("bench"));
    const HATCH_TYPE* t = GetHatch(fnd::String(pattern));
    std::size_t ents = 0;
    for (auto _ : state) {
        auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", *t, scale, 0.0, boundary, data.get()));
        ents = b ? b->GetNoEnts() : 0;
        benchmark::DoNotOptimize(b.get());
    }
    state.counters["entities"] = static_cast<double>(ents);
}

void BM_Ansi31Parcel(benchmark::State& state) { Run(state, "ANSI31", 0.5 / 3.175, Parcel(1, 0)); }
void BM_Ansi31DetailedParcelWithIslands(benchmark::State& state)
{
    Run(state, "ANSI31", 0.5 / 3.175, Parcel(25'000, 100));
}
// DASH: lines 0.125 * 25.4 * scale apart; 1 m at scale 1 / 3.175.
void BM_DashParcel(benchmark::State& state) { Run(state, "DASH", 1.0 / 3.175, Parcel(1, 0)); }

BENCHMARK(BM_Ansi31Parcel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ansi31DetailedParcelWithIslands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashParcel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
