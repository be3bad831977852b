// Importing a GTS-7 file of one million records and reducing every point;
// importing an SDR33 file of one million observations in degrees and feet;
// importing SCR recordings of one million points; importing GTS-7 files of
// more and more stations (the import stays linear in them).
#include <ConvFileGT7.h>
#include <scr/ConvFileSCR.h>
#include <sdr/ConvFileSDR.h>
#include <LibCmp.h>
#include <stampato/ConvFileStampato.h>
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
// The scratch file of a benchmark.
std::string NomeTemporaneo(const char* est)
{
    return (std::filesystem::temp_directory_path() / ("rilievo_import_bench_" + std::to_string(::getpid()) + est))
        .string();
}

// No messages and no code conversion while a benchmark runs.
struct Silenzio {
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    Silenzio()
    {
        CConvCod::SetFileTabellaPredefinita(std::string());
        CConvCod::SetCancCodAlfPredefinito(false);
    }
};

// One job, stations of 499 points each (SS + SD records), until the file
// holds `records` records.
std::string MakeFile(int64_t records)
{
    const std::string name = NomeTemporaneo(".gt7");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "GTS-7\nJOB bench,\n";
    int64_t n = 1;
    char line[128];
    for (int s = 0; n < records; ++s) {
        std::snprintf(line, sizeof line, "STN S%d,1.550,ST\n", s);
        out << line;
        ++n;
        for (int p = 0; p < 499 && n < records; ++p, n += 2) {
            std::snprintf(line, sizeof line, "SS P%d.%d,1.300,OR muro\nSD %.4f,%.4f,%.3f\n", s, p,
                          (p * 7919 % 4000000) / 10000.0, 95.0 + (p % 100) / 10.0, 5.0 + (p % 2000) / 10.0);
            out << line;
        }
    }
    return name;
}

void BM_ImportAndReduce(benchmark::State& state)
{
    Silenzio silenzio;
    std::string name = MakeFile(state.range(0));
    int64_t points = 0;
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        {
            CConvFileGT7 conv(lib, &name);
            if (!conv.Esegui())
                state.SkipWithError("import failed");
        }
        const CCalcDsOr& calc = lib.GetCalcDsOr();
        for (int j = 0; j < lib.GetJobArSize(); ++j)
            for (int i = 0; i < lib.GetStaArSize(j); ++i) {
                CSta* s = lib.GetStaAt(j, i);
                s->SetCoordX(1000.0 * i);
                s->SetCoordY(0.0);
                s->SetCoordZ(100.0);
                s->CalcolaValiditaXYZ();
                s->SetAnCoAz(0.0);
                for (int k = 0; k < lib.GetPunArSize(j, i); ++k)
                    lib.GetPunAt(j, i, k)->CalcolaCoordAssolute(true, calc);
            }
        points = lib.GetNuTotPun();
        benchmark::DoNotOptimize(points);
    }
    std::filesystem::remove(name);
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportAndReduce)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// An SDR33 file in decimal degrees and feet (00NM): `stations` stations of
// observations (09F1, long layout) until it holds `observations` of them.
std::string MakeSdr33(int64_t observations, int stations)
{
    const std::string name = NomeTemporaneo(".sdr");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "00NMSDR33 V04-04.02     13-Dec-26 04:20 121111\r\n10NMBENCH           121111\r\n13TS13-Dec-26\r\n";
    const int64_t perStation = (observations + stations - 1) / stations;
    char line[160];
    int64_t n = 0;
    for (int s = 0; n < observations; ++s) {
        std::snprintf(line, sizeof line, "02TP%16d%-16.8f%-16.8f%-16.8f%-10.5fSTAZIONE\r\n03NM%-16.8f\r\n", s + 1,
                      5000.0 + s, 1000.0 + s, 100.0, 4.92, 5.25);
        out << line;
        for (int64_t p = 0; p < perStation && n < observations; ++p, ++n) {
            std::snprintf(line, sizeof line, "09F1%16d%16lld%-16.8f%-16.8f%-16.8fMURO\r\n", s + 1,
                          static_cast<long long>(n + 1000), 10.0 + (p % 2000) / 10.0, 80.0 + (p % 200) / 10.0,
                          (p * 7919 % 3600000) / 10000.0);
            out << line;
        }
    }
    return name;
}

void BM_ImportSdr33(benchmark::State& state)
{
    Silenzio silenzio;
    std::string name = MakeSdr33(state.range(0), 1000);
    int64_t points = 0;
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        {
            CConvFileSDR3 conv(lib, &name);
            if (!conv.Esegui())
                state.SkipWithError("import failed");
        }
        points = lib.GetNuTotPun();
        benchmark::DoNotOptimize(points);
    }
    std::filesystem::remove(name);
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportSdr33)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// An SCR recording of `points` points (name, code, target height and a
// form-1 measurement each). The block count is a signed 16-bit number, so a
// recording holds at most 32,767 blocks (about 4 MB, 100,000 such points).
std::string MakeScr(int64_t points)
{
    const std::string name = NomeTemporaneo(".scr");
    std::string body;
    char group[96];
    for (int64_t p = 0; p < points; ++p) {
        std::snprintf(group, sizeof group, "+%lld_*c_,1500_ ?%05dm%06d+%06dg_", static_cast<long long>(p),
                      static_cast<int>(10000 + p % 80000), static_cast<int>(950000 + p % 100000),
                      static_cast<int>(p * 7919 % 999999));
        body += group;
    }
    const size_t blocks = (body.size() + kBloccoSCR - 1) / kBloccoSCR;
    body.resize(blocks * kBloccoSCR, '\0');
    std::string head(kBloccoSCR, '\0');
    head[0] = static_cast<char>(blocks & 0xff);
    head[1] = static_cast<char>((blocks >> 8) & 0xff);
    head[4] = static_cast<char>(314 & 0xff);
    head[5] = static_cast<char>(314 >> 8);
    head[6] = 1;
    std::ofstream(name, std::ios::binary | std::ios::trunc) << head << body;
    return name;
}

// range(0) recordings of 100,000 points each, imported into one book.
void BM_ImportScr(benchmark::State& state)
{
    Silenzio silenzio;
    std::string name = MakeScr(100000);
    int64_t points = 0;
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        for (int64_t r = 0; r < state.range(0); ++r) {
            CConvFileSCR conv(lib, &name);
            if (!conv.Esegui())
                state.SkipWithError("import failed");
        }
        points = lib.GetNuTotPun();
        benchmark::DoNotOptimize(points);
    }
    std::filesystem::remove(name);
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_ImportScr)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void Importa(CLibCmp& lib, std::string& name, benchmark::State& state)
{
    CConvFileGT7 conv(lib, &name);
    if (!conv.Esegui())
        state.SkipWithError("import failed");
}

// One job of `stations` stations, each with one observed point: the import must
// stay linear in the number of stations.
std::string MakeStationsFile(int64_t stations)
{
    const std::string name = NomeTemporaneo("_stazioni.gt7");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "GTS-7\nJOB bench,\n";
    char line[128];
    for (int64_t s = 0; s < stations; ++s) {
        std::snprintf(line, sizeof line, "STN S%lld,1.550,ST\nSS P%lld,1.300,muro\nSD 12.5000,99.5000,%.3f\n",
                      static_cast<long long>(s), static_cast<long long>(s), 5.0 + static_cast<double>(s % 2000) / 10.0);
        out << line;
    }
    return name;
}

void BM_ImportStations(benchmark::State& state)
{
    Silenzio silenzio;
    std::string name = MakeStationsFile(state.range(0));
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        Importa(lib, name, state);
        benchmark::DoNotOptimize(lib.GetNuTotSta());
    }
    std::filesystem::remove(name);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportStations)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One printed-listing line of `bytes` bytes (a point and a long description
// of words): taking its tokens must stay linear in the length of the line.
void BM_ImportListingLine(benchmark::State& state)
{
    Silenzio silenzio;
    const std::string name = NomeTemporaneo("_riga.f2");
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        std::string riga = "12 123.4567 98.7654 45.321 1.500";
        while (static_cast<int64_t>(riga.size()) < state.range(0))
            riga += " x";
        out << riga << "\n";
    }
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        std::string nome = name;
        CConvFileStampato conv(lib, &nome);
        if (!conv.Esegui())
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(lib.GetNuTotPun());
    }
    std::filesystem::remove(name);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportListingLine)
    ->RangeMultiplier(3)
    ->Range(100000, 900000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Complexity(benchmark::oN);
}  // namespace
BENCHMARK_MAIN();
