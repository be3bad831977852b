// SPDX-License-Identifier: MIT
// Field-book file: saving and reading a large book (jobs x stations x points).
#include <LibCmp.h>
#include <LibroFile.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void Riempi(CLibCmp& lib, int punti)
{
    const int perSta = 250;
    lib.AddJob()->SetNome("Grande");
    for (int i = 0; i * perSta < punti; ++i) {
        CSta* s = lib.AddSta(0);
        s->SetNome("S" + std::to_string(i));
        s->SetAltStr(1.5);
        lib.PunArReserve(0, i, perSta);
        for (int k = 0; k < perSta && i * perSta + k < punti; ++k) {
            CPun* p = lib.AddPun(0, i);
            p->SetNome(std::to_string(i * perSta + k));
            p->SetCode("cod");
            p->SetDtIntAng(10.0 + k, 99.5, 0.37 * k);
            p->SetAltPri(1.3);
        }
    }
}

std::string Percorso()
{
    return (std::filesystem::temp_directory_path() / "rilievo_libcmp_bench.lib").string();
}

void BM_SalvaLibro(benchmark::State& state)
{
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    Riempi(lib, static_cast<int>(state.range(0)));
    const std::string path = Percorso();
    for (auto _ : state)
        benchmark::DoNotOptimize(SalvaLibroInFile(lib, path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

void BM_LeggeLibro(benchmark::State& state)
{
    const std::string path = Percorso();
    {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        Riempi(lib, static_cast<int>(state.range(0)));
        SalvaLibroInFile(lib, path);
    }
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        benchmark::DoNotOptimize(LeggeLibroDaFile(lib, path));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

// A book of `punti` points in stations of 250 and as many orientation memory
// entries, each naming a station and three points of the book.
void RiempiConMemorie(CLibCmp& lib, int punti)
{
    Riempi(lib, punti);
    std::vector<CPun*> tutti;
    tutti.reserve(static_cast<size_t>(punti));
    for (int i = 0; i < lib.GetStaArSize(0); ++i)
        for (int k = 0; k < lib.GetPunArSize(0, i); ++k)
            tutti.push_back(lib.GetPunAt(0, i, k));
    CMemOrSta& mem = *lib.GetMemOrSta();
    for (int m = 0; m < punti; ++m) {
        CMemOrSta::TInfOrSta e;
        CMemOrSta::TInfCombPt c;
        for (int p = 0; p < 3; ++p)
            c.Pun[p] = tutti[static_cast<size_t>((m + 7919 * p) % punti)];
        e.Sta = c.Pun[0]->GetSta();
        c.Val = m;
        e.Comb.push_back(c);
        mem.AddArInf(e);
    }
}

std::string PercorsoMemorie()
{
    return (std::filesystem::temp_directory_path() / "rilievo_libcmp_mem_bench.lib").string();
}

void BM_SalvaLibroConMemorie(benchmark::State& state)
{
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    RiempiConMemorie(lib, static_cast<int>(state.range(0)));
    const std::string path = PercorsoMemorie();
    for (auto _ : state)
        benchmark::DoNotOptimize(SalvaLibroInFile(lib, path));
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
}

void BM_LeggeLibroConMemorie(benchmark::State& state)
{
    const std::string path = PercorsoMemorie();
    {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        RiempiConMemorie(lib, static_cast<int>(state.range(0)));
        SalvaLibroInFile(lib, path);
    }
    for (auto _ : state) {
        COriData ori(0);
        auto lib = std::make_unique<CLibCmp>(nullptr, &ori, -1);
        benchmark::DoNotOptimize(LeggeLibroDaFile(*lib, path));
        state.PauseTiming();
        lib.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
}

// Closing the book: every point deleted forgets its memory references.
void BM_ChiudeLibroConMemorie(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        COriData ori(0);
        auto lib = std::make_unique<CLibCmp>(nullptr, &ori, -1);
        RiempiConMemorie(*lib, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        lib.reset();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SalvaLibroConMemorie)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LeggeLibroConMemorie)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ChiudeLibroConMemorie)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SalvaLibro)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggeLibro)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
