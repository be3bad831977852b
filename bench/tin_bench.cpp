// SPDX-License-Identifier: MIT
// In-process timings of the terrain model: triangulation of random points
// and of a grid (co-circular everywhere), and contours with the spline fit.
#include <CalcCvLv.h>
#include <TriangolaDtm.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

std::vector<TCoVrt> Casuali(int n)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(0, 4000);
    std::vector<TCoVrt> p;
    for (int i = 0; i < n; ++i) {
        const double x = u(rng), y = u(rng);
        p.push_back({std::round((1500000 + x) * 1000) / 1000, std::round((4900000 + y) * 1000) / 1000,
                     250 + 40 * std::sin(x / 700) * std::cos(y / 900)});
    }
    return p;
}

std::vector<TCoVrt> Griglia(int k)
{
    std::vector<TCoVrt> p;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i)
            p.push_back({1500000.0 + 4 * i, 4900000.0 + 4 * j, 250 + 40 * std::sin(i / 175.0) * std::cos(j / 225.0)});
    return p;
}

void Triangola(benchmark::State& st, const std::vector<TCoVrt>& p)
{
    for (auto _ : st) {
        CDtm d;
        d.opzTri = COpzTri();
        UnisciPuntiInVrt(p, d.tri);
        benchmark::DoNotOptimize(TriangolaDtm(d).triangoli);
    }
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(p.size()));
}

void BM_TinCasuale(benchmark::State& st)
{
    Triangola(st, Casuali(static_cast<int>(st.range(0))));
}
BENCHMARK(BM_TinCasuale)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TinGriglia(benchmark::State& st)
{
    Triangola(st, Griglia(static_cast<int>(st.range(0))));
}
BENCHMARK(BM_TinGriglia)->Arg(316)->Unit(benchmark::kMillisecond);

void BM_Curve(benchmark::State& st)
{
    CDtm d;
    d.opzTri = COpzTri();
    UnisciPuntiInVrt(Casuali(100000), d.tri);
    TriangolaDtm(d);
    d.opzCvLv = COpzCvLv();
    d.opzCvLv.equidistanza = 0.5;
    for (auto _ : st)
        benchmark::DoNotOptimize(CCalcCvLv(d).Calcola().vertici);
}
BENCHMARK(BM_Curve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
