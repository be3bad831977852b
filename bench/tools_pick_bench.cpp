// SPDX-License-Identifier: MIT
// Picks at a position in a drawing of a million entities (points and short
// lines on a 1000 × 1000 grid): 10,000 picks each run, the first one
// building the index.
#include <zor2cden.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

CLumaEng& Disegno()
{
    static CLumaEng* eng = [] {
        auto* e = new CLumaEng;
        std::vector<int> ents;
        ents.reserve(1'000'000);
        for (int i = 0; i < 1000; ++i)
            for (int j = 0; j < 1000; ++j) {
                const double x = i * 10.0, y = j * 10.0;
                ents.push_back((i + j) % 2 ? e->CreatePoint(0, 0, 256, {x, y, 0})
                                           : e->CreateLine(0, 0, 256, {x, y, 0}, {x + 3, y + 4, 0}));
            }
        e->AddEntsToList(ents);
        return e;
    }();
    return *eng;
}

void PickAt10000(benchmark::State& state)
{
    CLumaEng& eng = Disegno();
    const CLumaPickPriorStrat tutti(0);
    long trovati = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10'000; ++k) {
            const double x = (k * 7919 % 1000) * 10.0 + 0.2, y = (k * 104729 % 1000) * 10.0 + 0.1;
            trovati += eng.PickAt(x, y, 0.5, tutti) != 0;
        }
    }
    benchmark::DoNotOptimize(trovati);
    state.counters["picks"] = benchmark::Counter(10'000.0 * double(state.iterations()));
}
BENCHMARK(PickAt10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
