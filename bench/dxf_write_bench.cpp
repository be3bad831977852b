// SPDX-License-Identifier: MIT
// Building and saving the survey-sized drawing: 10^6 lines over 50 layers and 10^5 texts
// written as AC1009 DXF (about 150 MB), and as AC1015; and a contour drawing of 10^6 vertices
// in 2-D polylines (POLYLINE and VERTEX records in AC1009, LWPOLYLINE in AC1015). The build and
// the save are timed apart.
#include "dxf_write_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const std::string kOut = std::string(RILIEVO_BENCH_DIR) + "/dxf_write_bench.dxf";

void BM_BuildWorkload(benchmark::State& state)
{
    for (auto _ : state) {
        auto data = dxfbench::BuildWorkload(state.range(0));
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_BuildWorkload)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

// state.range(1): 0 AC1009, 1 AC1015. state.range(2): 0 into a file, 1 into a file that keeps
// nothing (the writer's own speed, without the kernel's cost of the larger AC1015 file).
// state.range(3): 0 the lines and texts, 1 the contours (n vertices).
void BM_SaveDxf(benchmark::State& state)
{
    const auto data = state.range(3) ? dxfbench::BuildContours(state.range(0)) : dxfbench::BuildWorkload(state.range(0));
    const unsigned flags = state.range(1) ? lum::core::kDxfSaveR2000 : 0;
    const bool discard = state.range(2) != 0;
    unsigned long entities = 0;
    unsigned long long bytes = 0;
    for (auto _ : state) {
        // The previous round's file is deleted untimed: truncating it is the kernel's work,
        // not the writer's, and grows with the file.
        state.PauseTiming();
        std::remove(kOut.c_str());
        state.ResumeTiming();
        const auto stats = discard ? dxfbench::SaveDiscarded(data.get(), flags, &bytes)
                                   : dxfbench::Save(data.get(), kOut, flags);
        entities += stats.entities;
        benchmark::DoNotOptimize(stats.entities);
    }
    state.counters["entities/s"] = benchmark::Counter(static_cast<double>(entities), benchmark::Counter::kIsRate);
    if (discard)
        state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    std::remove(kOut.c_str());
}
BENCHMARK(BM_SaveDxf)
    ->ArgNames({"n", "r2000", "discard", "contours"})
    ->Args({1000000, 0, 0, 0})
    ->Args({1000000, 1, 0, 0})
    ->Args({1000000, 0, 1, 0})
    ->Args({1000000, 1, 1, 0})
    ->Args({1000000, 0, 0, 1})
    ->Args({1000000, 1, 0, 1})
    ->Args({1000000, 0, 1, 1})
    ->Args({1000000, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
