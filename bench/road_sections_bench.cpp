// SPDX-License-Identifier: MIT
// Road sections timings: 500 sections with a template along an 11 km road of
// the terrain model of the road benchmarks (10^6 points; not timed), every
// section cut from the model and fitted; and the volume report of them.
#include <CalcSezStra.h>
#include <CalcVolStra.h>
#include <VolumiStrada.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace road_bench {
const CDtm& Modello();
}

namespace {
constexpr double E = 1500000.0, N = 4900000.0;

// A road of 3 straights across the 4 km square (about 11 km), its grade 2 m
// over the model's mean height, and a 7 m template with 3:2 slopes.
std::unique_ptr<CSngPrfl> Strada(const CDtm& d)
{
    auto p = std::make_unique<CSngPrfl>();
    p->tipo = PRF_STRADA;
    p->nome = "bench";
    const double xy[4][2] = {{200, 300}, {3800, 1500}, {300, 2600}, {3700, 3800}};
    double dist = 0;
    for (int k = 0; k < 4; ++k) {
        TVrtPrfl v;
        v.x = E + xy[k][0];
        v.y = N + xy[k][1];
        v.z = d.tri.ZInPunto(v.x, v.y);
        if (k > 0)
            dist += std::hypot(xy[k][0] - xy[k - 1][0], xy[k][1] - xy[k - 1][1]);
        v.dist = dist;
        v.nome = "V" + std::to_string(k);
        p->vrt.push_back(v);
    }
    CPrgt g;
    TVrtPrgt a, b;
    a.dist = 0, a.quota = 252;
    b.dist = dist, b.quota = 252;
    g.vrt = {a, b};
    p->prgt.push_back(g);
    COpzCalcSez& o = p->opzSez;
    o.usaSagoma = true;
    o.nomeSagoma = "B7";
    o.intervallo = dist / 499;   // 500 sections, the last at the end
    o.distPrima = 0;
    o.semiLargSx = -15;
    o.semiLargDx = 15;
    return p;
}

// The road elements: the template B7 as the elements' defaults make it.
CElementiStrada Elementi()
{
    CElementiStrada el;
    CSagomaStra s;
    s.nome = "B7";
    el.sagome.push_back(s);
    return el;
}

void BM_Sezioni500ConSagoma(benchmark::State& st)
{
    const CDtm& d = road_bench::Modello();
    const CElementiStrada el = Elementi();
    int fatte = 0, conSagoma = 0;
    for (auto _ : st) {
        CPrfl set;
        set.Add(Strada(d));
        CCalcSezStra calc(el, d, set, 0);
        if (!calc.CalcolaSezioni())
            std::abort();
        fatte = calc.NumSezioniFatte();
        conSagoma = calc.NumSezioniConSagoma();
    }
    st.counters["sezioni"] = fatte;
    st.counters["con_sagoma"] = conSagoma;
}
BENCHMARK(BM_Sezioni500ConSagoma)->Unit(benchmark::kMillisecond);

void BM_Volumi500Sezioni(benchmark::State& st)
{
    const CDtm& d = road_bench::Modello();
    const CElementiStrada el = Elementi();
    CPrfl set;
    set.Add(Strada(d));
    CCalcSezStra calc(el, d, set, 0);
    if (!calc.CalcolaSezioni())
        std::abort();
    const std::vector<TSezVol> sezioni = SezioniVolDaStrada(*set.Get(0));
    // The report template comes from the source folder unless told otherwise.
    ::setenv("RILIEVO_HOME", RILIEVO_SOURCE_DIR, 0);
    const std::string report = (std::filesystem::temp_directory_path() / "rilievo_road_bench_volstra.txt").string();
    for (auto _ : st) {
        CCalcVolStra vol(nullptr, sezioni);
        vol.SetFileReport(report);
        if (!vol.EffettuaCalcolo())
            std::abort();
    }
    std::filesystem::remove(report);
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(sezioni.size()));
}
BENCHMARK(BM_Volumi500Sezioni)->Unit(benchmark::kMillisecond);

}  // namespace
