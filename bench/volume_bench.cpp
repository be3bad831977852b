// SPDX-License-Identifier: MIT
// In-process timings of the earthwork volumes on the terrain model of the
// triangulation benchmarks: one run against a horizontal plane, within a
// concave boundary of 1,000 vertices, the balanced plane, two models
// triangle by triangle and the planes the computation finds.
#include <CalcVolumi.h>
#include <GestCalcVolumi.h>
#include <TriangolaDtm.h>
#include <hostui.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr double kX0 = 1500000, kY0 = 4900000, kLato = 4000;

// A model of n random points (seeded), kept across benchmarks.
const CTri& Modello(int n, unsigned seme = 7)
{
    static std::map<std::pair<int, unsigned>, std::unique_ptr<CDtm>> modelli;
    auto& d = modelli[{n, seme}];
    if (!d) {
        std::mt19937_64 rng(seme);
        std::uniform_real_distribution<double> u(0, kLato);
        std::vector<TCoVrt> p;
        for (int i = 0; i < n; ++i) {
            const double x = u(rng), y = u(rng);
            p.push_back({std::round((kX0 + x) * 1000) / 1000, std::round((kY0 + y) * 1000) / 1000,
                         250 + 40 * std::sin(x / 700) * std::cos(y / 900) + (seme == 7 ? 0 : 0.01 * (y - 2000) / 20)});
        }
        d = std::make_unique<CDtm>();
        d->opzTri = COpzTri();
        UnisciPuntiInVrt(p, d->tri);
        TriangolaDtm(*d);
    }
    return d->tri;
}

// A concave flower of 1,000 vertices about the centre: radius 1,500 m ± 400 m
// in five lobes.
std::vector<TCoVrt> Stella()
{
    std::vector<TCoVrt> s;
    for (int i = 0; i < 1000; ++i) {
        const double a = 2 * M_PI * i / 1000, r = 1500 + 400 * std::sin(5 * a);
        s.push_back({kX0 + 2000 + r * std::cos(a), kY0 + 2000 + r * std::sin(a), 0});
    }
    return s;
}

void BM_VolumeOrizzontale(benchmark::State& st)
{
    const CTri& tri = Modello(1'000'000);
    CCalcVolumiEx calc(tri);
    calc.SetModeHoriz(250);
    for (auto _ : st) {
        calc.CalcoloVolumiAssoluti();
        benchmark::DoNotOptimize(calc.GetVolumiCalcInfo().sterro);
    }
    st.SetItemsProcessed(st.iterations() * tri.NumTri());
}
BENCHMARK(BM_VolumeOrizzontale)->Unit(benchmark::kMillisecond);

void BM_VolumeContornoConcavo(benchmark::State& st)
{
    const CTri& tri = Modello(1'000'000);
    const auto stella = Stella();
    for (auto _ : st) {
        CCalcVolumiEx calc(tri);
        calc.SetBoundary(stella);
        calc.SetModeHoriz(250);
        calc.CalcoloVolumiAssoluti();
        benchmark::DoNotOptimize(calc.GetVolumiCalcInfo().sterro);
    }
}
BENCHMARK(BM_VolumeContornoConcavo)->Unit(benchmark::kMillisecond);

void BM_VolumeBilanciato(benchmark::State& st)
{
    const CTri& tri = Modello(1'000'000);
    CCalcVolumiEx calc(tri);
    for (auto _ : st) {
        double h = 0;
        calc.SetModeHoriz(0);
        calc.CalcoloVolumiAssolutiSterroEqRiporto(1.5, h);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_VolumeBilanciato)->Unit(benchmark::kMillisecond);

void BM_VolumeTraModelli(benchmark::State& st)
{
    const CTri& a = Modello(100'000);
    const CTri& b = Modello(100'000, 11);
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    for (auto _ : st) {
        sink.ScriptButton(hostui::AnswerNo);
        sink.ScriptButton(hostui::AnswerNo);
        CCalcVolumi calc(nullptr, a, nullptr, "a");
        calc.CalcoloVolumiPerDiffTriPerTri(b, "b");
        benchmark::DoNotOptimize(calc.TotaliTriPerTri().sterro);
    }
}
BENCHMARK(BM_VolumeTraModelli)->Unit(benchmark::kMillisecond);

// The found planes on 10⁵ points: reported with the evaluations they took.
void BM_PianoTrovato(benchmark::State& st)
{
    const CTri& tri = Modello(100'000);
    for (auto _ : st) {
        CCalcVolumiEx calc(tri);
        calc.SetCalcModeEx(static_cast<int>(st.range(0)));
        TRisFminunc r;
        calc.TrovaPiano(1.0, &r);
        st.counters["valutazioni"] = r.valutazioni;
    }
}
BENCHMARK(BM_PianoTrovato)
    ->Arg(VOL_CALC_EX_MIN_SPOST)
    ->Arg(VOL_CALC_EX_MIN_SPOST_BIL)
    ->Arg(VOL_CALC_EX_MIN_MAX_STERRO)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
