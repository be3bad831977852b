// SPDX-License-Identifier: MIT
// GPS book: plane coordinates of a million points (Helmert and Transverse
// Mercator to EPSG:3003), and the book's save and read.
#include <CalcCoordLibGps.h>
#include <LibGps.h>
#include <LibGpsFile.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void Riempi(CLibGps& lib, CLibMap& map, int punti)
{
    CGrpGps* g = lib.AddGrp();
    g->SetLabels("Grande", "", "", "");
    g->SetCdElab(1);
    g->SetTrasf(true);
    g->GetConvCoord().SetSistema(*map.TrovaSistema("EPSG:3003"));
    lib.PunArReserve(0, punti);
    for (int i = 0; i < punti; ++i) {
        CPunGps* p = lib.AddPun(0);
        p->SetNome(std::to_string(i));
        // A grid over northern and central Italy.
        p->SetLat(41.0 + (i % 1000) * 0.005);
        p->SetLong(7.0 + (i / 1000) * 0.006);
        p->SetElev(100.0 + i % 500);
        p->SetAltAnt(1.8);
    }
}

void BM_FCalcCoordLibGps(benchmark::State& state)
{
    COriData ori(0);
    CLibMap map;
    CLibGps lib(nullptr, &ori, &map);
    Riempi(lib, map, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FCalcCoordLibGps(&lib, nullptr));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SalvaLeggeLibroGps(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "rilievo_gps_bench.gps").string();
    COriData ori(0);
    CLibMap map;
    CLibGps lib(nullptr, &ori, &map);
    Riempi(lib, map, static_cast<int>(state.range(0)));
    std::string err;
    for (auto _ : state) {
        SalvaLibGpsInFile(lib, path, err);
        CLibMap m2;
        CLibGps back(nullptr, &ori, &m2);
        benchmark::DoNotOptimize(LeggeLibGpsDaFile(back, path, err));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_FCalcCoordLibGps)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaLeggeLibroGps)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
