// SPDX-License-Identifier: MIT
// Road design timings: a 10 km axis with 20 curves (arcs with entry and exit
// clothoids) stationed every metre, the stations of points on it, and the
// ground points along it on a terrain model of 10^6 random points (the
// terrain benchmark's 4 km square; its triangulation is not timed).
#include <CalcDistSuStra.h>
#include <CalcRaccO.h>
#include <TriangolaDtm.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {
constexpr double E = 1500000.0, N = 4900000.0;

// A mountain road across the square: 22 vertices, hairpins of radius 60 with
// clothoids of parameter 50 at the 20 inner ones, 10.2 km long.
std::unique_ptr<CSngPrfl> Asse()
{
    auto p = std::make_unique<CSngPrfl>();
    p->tipo = PRF_STRADA;
    p->nome = "bench";
    for (int k = 0; k < 22; ++k) {
        TVrtPrfl v;
        v.x = E + 200 + 170.0 * k;
        v.y = N + (k % 2 ? 1180.0 : 200.0) + 40.0 * k;
        v.nome = "V" + std::to_string(k);
        if (k > 0 && k < 21) {
            TDefRaccO d;
            d.raggio = 60;
            d.tipoIn = d.tipoOut = TRANSIZ_CLOTOIDE;
            d.aIn = d.aOut = 50;
            CRaccOriz r;
            r.SetDef(d);
            v.racc = r;
            v.tipo = VRT_RACCORDO;
        }
        p->vrt.push_back(v);
    }
    if (!p->RicalcolaRaccordi())
        std::abort();
    return p;
}

}  // namespace

// The terrain model of the road benchmarks (also the sections').
namespace road_bench {
const CDtm& Modello()
{
    static const CDtm d = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> u(0, 4000);
        std::vector<TCoVrt> pt;
        pt.reserve(1'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            const double x = u(rng), y = u(rng);
            pt.push_back({std::round((E + x) * 1000) / 1000, std::round((N + y) * 1000) / 1000,
                          250 + 40 * std::sin(x / 700) * std::cos(y / 900)});
        }
        CDtm m;
        m.opzTri = COpzTri();
        UnisciPuntiInVrt(pt, m.tri);
        TriangolaDtm(m);
        return m;
    }();
    return d;
}
}  // namespace road_bench

namespace {
using road_bench::Modello;

void BM_StazioniOgniMetro(benchmark::State& st)
{
    const auto p = Asse();
    int64_t n = 0;
    for (auto _ : st) {
        const CAsseStrada asse(*p);
        double s = 0;
        for (double d = 0; d <= asse.Lunghezza(); d += 1) {
            const TPtAsse q = asse.PuntoAt(d);
            s += q.x + q.y + q.dir;
            ++n;
        }
        benchmark::DoNotOptimize(s);
    }
    st.SetItemsProcessed(n);
    st.counters["km"] = CAsseStrada(*p).Lunghezza() / 1000;
}
BENCHMARK(BM_StazioniOgniMetro)->Unit(benchmark::kMillisecond);

void BM_ProgressiveDiPunti(benchmark::State& st)
{
    const auto p = Asse();
    const CCalcDistSuStra calc(*p);
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<TPt2> pt;
    for (int i = 0; i < 1000; ++i)
        pt.push_back({E + 200 + 3600 * u(rng), N + 200 + 1300 * u(rng)});
    for (auto _ : st)
        for (const TPt2& q : pt)
            benchmark::DoNotOptimize(calc.CalcolaDistanza(q.x, q.y));
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(pt.size()));
}
BENCHMARK(BM_ProgressiveDiPunti)->Unit(benchmark::kMillisecond);

void BM_TerrenoLungoAsse(benchmark::State& st)
{
    const CDtm& d = Modello();
    size_t vrt = 0;
    for (auto _ : st) {
        CPrfl set;
        set.Add(Asse());
        CCalcRaccO c(d, set, 0);
        c.CalcolaNuoviVrtDerivati();
        vrt = set.Get(0)->vrt.size();
    }
    st.counters["vertici"] = static_cast<double>(vrt);
}
BENCHMARK(BM_TerrenoLungoAsse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
