// SPDX-License-Identifier: MIT
// Importing one million observations of each of the collector formats read
// through the format table: RW5 (feet and DDD.MMSS), Nikon RAW (DDDMMSS) and
// serial downloads (framed, checked blocks).
#include <Formati.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// The station count shared by every writer; each station gets ceil(n / 1000) observations.
constexpr int kStazioni = 1000;

// The scratch file of a benchmark, named with the process id.
std::string Nome(const char* est)
{
    return (std::filesystem::temp_directory_path() /
            ("rilievo_raccoglitori_bench_" + std::to_string(::getpid()) + est))
        .string();
}

// The file of `n` observations in `kStazioni` stations; `stazione` and
// `punto` write one station and one observation.
template <class S, class P>
std::string Scrive(const char* est, const std::string& testa, int64_t n, S stazione, P punto)
{
    const std::string name = Nome(est);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << testa;
    // Rounded up: n = 1,000,000 gives 1,000 per station, and n = 1,500 gives 2, so only 750
    // stations are written.
    const int64_t perStazione = (n + kStazioni - 1) / kStazioni;
    for (int64_t k = 0; k < n; ++k) {
        // A station opens at every multiple of perStazione, numbered k / perStazione from 0.
        if (k % perStazione == 0)
            out << stazione(k / perStazione);
        out << punto(k);
    }
    return name;
}

std::string Rw5(int64_t n)
{
    char b[160];
    // Each lambda copies the shared buffer into a returned string before the next call overwrites
    // it.
    return Scrive(".rw5", "JB,NMBENCH,DT12-13-2026\r\nMO,AD0,UN0,SF1.00000000,EC1,EO0.0,AU0\r\n", n,
                  [&](int64_t s) {
                      std::snprintf(b, sizeof b, "OC,OP%lld,N 5000.000,E 1000.000,EL 100.000\r\nLS,HI5.000,HR6.000\r\n",
                                    static_cast<long long>(s));
                      return std::string(b);
                  },
                  [&](int64_t k) {
                      // The azimuth is DDD.MMSS built from k; k % 59 stays below 60, and %02lld
                      // pads, so k = 125 gives AR125.0507.
                      std::snprintf(b, sizeof b, "SS,OP1,FP%lld,AR%lld.%02lld%02lld,ZE89.5959,SD%.3f,--MURO\r\n",
                                    static_cast<long long>(k), static_cast<long long>(k % 360),
                                    static_cast<long long>(k % 60), static_cast<long long>(k % 59),
                                    10.0 + static_cast<double>(k % 2000) / 10.0);
                      return std::string(b);
                  });
}

std::string Nikon(int64_t n)
{
    char b[160];
    return Scrive(".raw", "CO,Dist Units: Metres\r\nCO,Angle Units: DDDMMSS\r\nCO,Zero VA: Zenith\r\n", n,
                  [&](int64_t s) {
                      std::snprintf(b, sizeof b, "ST,%lld,,,,1.500,0.0000,0.0000\r\n", static_cast<long long>(s));
                      return std::string(b);
                  },
                  [&](int64_t k) {
                      // Distance runs from 10 to 209.9 m; the angle uses the same DDD.MMSS layout
                      // from k as the RW5 writer.
                      std::snprintf(b, sizeof b, "SS,%lld,1.300,%.3f,%lld.%02lld%02lld,88.5655,16:21:20,P\r\n",
                                    static_cast<long long>(k), 10.0 + static_cast<double>(k % 2000) / 10.0,
                                    static_cast<long long>(k % 360), static_cast<long long>(k % 60),
                                    static_cast<long long>(k % 59));
                      return std::string(b);
                  });
}

// The group stream cut into checked blocks of 128 characters.
std::string Gts(int64_t n)
{
    // The unframed group stream, cut into blocks by svuota as it grows.
    std::string flusso;
    char b[160];
    const int64_t perStazione = (n + kStazioni - 1) / kStazioni;
    const std::string name = Nome(".gts");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    int blocco = 0;
    // Emits whole 128-character blocks; with tutto it also emits the remainder, padded with
    // spaces.
    auto svuota = [&](bool tutto) {
        size_t i = 0;
        // For 300 characters without tutto, blocks start at 0 and 128; the loop stops at 256
        // because only 44 remain, and those 44 are kept for the next call.
        for (; i < flusso.size() && (flusso.size() - i >= 128 || tutto); i += 128) {
            std::string d = flusso.substr(i, 128);
            d.resize(128, ' ');
            // A block counter digit from 0 to 9 follows the 128 characters and is covered by the
            // check.
            d.push_back(static_cast<char>('0' + blocco++ % 10));
            unsigned x = 0;
            for (char c : d)
                x ^= static_cast<unsigned char>(c);
            // The check is the XOR of those 129 bytes, written as three decimal digits between STX
            // and ETX.
            std::snprintf(b, sizeof b, "%03u", x);
            out << '\x02' << d << b << "\x03\n";
        }
        // Drops only the characters already written, so the leftover carries into the next block.
        flusso.erase(0, i);
    };
    for (int64_t k = 0; k < n; ++k) {
        if (k % perStazione == 0) {
            std::snprintf(b, sizeof b, "_'S%lld_)1.550_", static_cast<long long>(k / perStazione));
            flusso += b;
        }
        std::snprintf(b, sizeof b, "+%lld_ ?+%08lldm0970930+%07lldg_*MURO_,1.500_", static_cast<long long>(k),
                      static_cast<long long>(10000 + k % 200000), static_cast<long long>(k % 4000000));
        flusso += b;
        svuota(false);
    }
    svuota(true);
    // The final block is flushed first; only then is the closing end-of-transmission byte written.
    out << "\x04\n";
    return name;
}

void Importa(benchmark::State& state, const char* valore, std::string (*scrive)(int64_t))
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    CConvCod::SetFileTabellaPredefinita(std::string());
    CConvCod::SetCancCodAlfPredefinito(false);
    std::string name = scrive(state.range(0));
    int64_t points = 0;
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        {
            // The converter comes from the format table entry found by name, through that entry's
            // crea.
            auto conv = TrovaFormato(valore)->crea(lib, &name);
            if (!conv->Esegui())
                state.SkipWithError("import failed");
        }
        points = lib.GetNuTotPun();
        benchmark::DoNotOptimize(points);
    }
    std::filesystem::remove(name);
    state.counters["points"] = static_cast<double>(points);
    // Items are the requested observations, not the points that were read.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportRw5(benchmark::State& state)
{
    Importa(state, "rw5", Rw5);
}
void BM_ImportNikon(benchmark::State& state)
{
    Importa(state, "nikon", Nikon);
}
void BM_ImportGts(benchmark::State& state)
{
    Importa(state, "gts", Gts);
}
BENCHMARK(BM_ImportRw5)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(BM_ImportNikon)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(BM_ImportGts)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
}  // namespace
