// SPDX-License-Identifier: MIT
// Importing a GTS-7 file of one million records and reducing every point;
// importing an SDR33 file of one million observations in degrees and feet;
// importing SCR recordings of one million points; importing GTS-7 files of
// more and more stations (the import stays linear in them); importing one
// million points or observations of the Zeiss Elta REC 500, Leica TCR
// coordinate report, Leica System 1200 export and Geodimeter label formats;
// importing TCR reports of more and more known points (linear in them).
#include <ConvFileGT7.h>
#include <geodimeter/ConvFileGeodimeter.h>
#include <leica/ConvFileLeica1200.h>
#include <leica/ConvFileTcr705.h>
#include <scr/ConvFileSCR.h>
#include <sdr/ConvFileSDR.h>
#include <LibCmp.h>
#include <stampato/ConvFileStampato.h>
#include <zeiss/ConvFileZeiss.h>
#include <LibConOri.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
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

// Writes `observations` observations in `stations` stations, an equal share
// each: stazione(s) gives the lines of station s, punto(s, p, n) those of
// observation n, the p-th of its station.
template <class S, class P>
void ScriveStazioni(std::ofstream& out, int64_t observations, int stations, S stazione, P punto)
{
    const int64_t perStation = (observations + stations - 1) / stations;
    int64_t n = 0;
    for (int s = 0; n < observations; ++s) {
        out << stazione(s);
        for (int64_t p = 0; p < perStation && n < observations; ++p, ++n)
            out << punto(s, p, n);
    }
}

// An SDR33 file in decimal degrees and feet (00NM): `stations` stations of
// observations (09F1, long layout) until it holds `observations` of them.
std::string MakeSdr33(int64_t observations, int stations)
{
    const std::string name = NomeTemporaneo(".sdr");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "00NMSDR33 V04-04.02     13-Dec-26 04:20 121111\r\n10NMBENCH           121111\r\n13TS13-Dec-26\r\n";
    char line[160];
    ScriveStazioni(
        out, observations, stations,
        [&](int s) {
            std::snprintf(line, sizeof line, "02TP%16d%-16.8f%-16.8f%-16.8f%-10.5fSTAZIONE\r\n03NM%-16.8f\r\n", s + 1,
                          5000.0 + s, 1000.0 + s, 100.0, 4.92, 5.25);
            return line;
        },
        [&](int s, int64_t p, int64_t n) {
            std::snprintf(line, sizeof line, "09F1%16d%16lld%-16.8f%-16.8f%-16.8fMURO\r\n", s + 1,
                          static_cast<long long>(n + 1000), 10.0 + (p % 2000) / 10.0, 80.0 + (p % 200) / 10.0,
                          (p * 7919 % 3600000) / 10000.0);
            return line;
        });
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
// What an import must have read: known points, observed points, stations.
struct Letti {
    int64_t noti = 0;
    int64_t punti = 0;
    int64_t stazioni = 0;
};

// Imports the file with `Conv` on every iteration and checks what it read;
// reports the known and observed points, and removes the file.
template <class Conv>
void ImportaEConta(benchmark::State& state, std::string name, const Letti& atteso)
{
    Silenzio silenzio;
    Letti letti;
    for (auto _ : state) {
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        {
            Conv conv(lib, &name);
            if (!conv.Esegui())
                state.SkipWithError("import failed");
        }
        letti = {lib.GetOriArSize(), lib.GetNuTotPun(), lib.GetNuTotSta()};
        if (letti.noti != atteso.noti || letti.punti != atteso.punti || letti.stazioni != atteso.stazioni)
            state.SkipWithError("unexpected number of known points, points or stations");
        benchmark::DoNotOptimize(letti);
    }
    std::filesystem::remove(name);
    state.counters["points"] = static_cast<double>(letti.noti + letti.punti);
    state.SetItemsProcessed(state.iterations() * (letti.noti + letti.punti));
}

// A Zeiss Elta REC 500 recording of `points` coordinate records (80 columns:
// address, number right-aligned in 19 columns, code, X Y Z labelled values),
// opened by an OR.COOR text record and closed by END.
std::string MakeZeissRec500(int64_t points)
{
    const std::string name = NomeTemporaneo(".rec");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "   0001 OR.COOR                                                                 \r\n";
    char line[128];
    for (int64_t p = 0; p < points; ++p) {
        std::snprintf(line, sizeof line, "   %04d %19lld%-5s    X %12.3f Y %12.3f  Z %10.3f \r\n",
                      static_cast<int>((p + 2) % 10000), static_cast<long long>(p + 1), p % 3 ? "MURO" : "S",
                      5000.0 + static_cast<double>(p % 20000) / 10.0, 1000.0 + static_cast<double>(p % 7919) / 10.0,
                      100.0 + static_cast<double>(p % 500) / 100.0);
        out << line;
    }
    out << std::string(80, ' ').replace(0, 3, "END") << "\r\n";
    return name;
}

void BM_ImportZeissRec500(benchmark::State& state)
{
    ImportaEConta<CConvFileZeiss>(state, MakeZeissRec500(state.range(0)), {state.range(0), 0, 0});
}
BENCHMARK(BM_ImportZeissRec500)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// A Leica TCR coordinate report of `points` point lines (name, east, north,
// height, code), a set-up heading every 1,000 of them.
std::string MakeTcr705(int64_t points, const char* est)
{
    const std::string name = NomeTemporaneo(est);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "Rilievo.\r\n \r\nJOB      BENCH\r\nOPERATOR     MR\r\nINS. TYPE.    TCR705\r\n";
    char line[128];
    for (int64_t p = 0; p < points; ++p) {
        if (p % 1000 == 0) {
            std::snprintf(line, sizeof line,
                          "\r\nSETUP SN      %lld\r\nIH     1.550\r\n\r\nOrientation Station          0\r\n"
                          "- - - - - - - - - - - - - - - - - - -\r\n",
                          static_cast<long long>(p / 1000 + 1));
            out << line;
        }
        std::snprintf(line, sizeof line, "%10lld, %10.3f, %10.3f, %10.3f, MURO --------\r\n",
                      static_cast<long long>(p + 1), 1000.0 + static_cast<double>(p % 7919) / 10.0,
                      5000.0 + static_cast<double>(p % 20000) / 10.0, 100.0 + static_cast<double>(p % 500) / 100.0);
        out << line;
    }
    out << "\r\nFile End.\r\n";
    return name;
}

void BM_ImportTcr705(benchmark::State& state)
{
    ImportaEConta<CConvFileTcr705>(state, MakeTcr705(state.range(0), ".txt"), {state.range(0), 0, 0});
}
BENCHMARK(BM_ImportTcr705)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// Known points are found again by name (a point met again takes its new
// coordinates): the import must stay linear in their number.
void BM_ImportTcr705KnownPoints(benchmark::State& state)
{
    ImportaEConta<CConvFileTcr705>(state, MakeTcr705(state.range(0), "_noti.txt"), {state.range(0), 0, 0});
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportTcr705KnownPoints)
    ->Arg(125000)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Complexity(benchmark::oN);

// A Leica System 1200 text export: `stations` TPS stations, each with its
// share of `observations` TPS measurements in gon whose HD and dH agree with
// SD and V (the reader finds the angle unit from them).
std::string MakeLeica1200(int64_t observations, int stations)
{
    const std::string name = NomeTemporaneo(".1200.txt");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "                              System 1200 Data Export - File Begin\r\n"
           "++++++++++++++++++++++++++++++++++++++++\r\n\r\nJob\r\n---\r\n"
           "Date/Time:\t\t: 13.12.26, 10:00:00\r\nJob\t\t\t: BENCH\r\n";
    const double hi = 1.6;
    char line[512];
    ScriveStazioni(
        out, observations, stations,
        [&](int s) {
            std::snprintf(line, sizeof line,
                          "\r\nTPS Station\r\n-----------\r\n"
                          "Station ID                E                N                H                hi\r\n"
                          "S%-24d%12.3f%17.3f%17.3f%17.3f\r\n\r\nTPS Measurements\r\n----------------\r\n"
                          "Point ID                  Hz                V                SD               HD      "
                          "         dH               hr\r\n",
                          s + 1, 1000.0 + s, 2000.0 + s, 50.0, hi);
            return line;
        },
        [&](int, int64_t, int64_t n) {
            // V from 80 to 120 gon, SD from 10 to 210 m, as printed.
            const double v = 80.0 + static_cast<double>(n * 37 % 4000) / 100.0;
            const double sd = 10.0 + static_cast<double>(n % 200000) / 1000.0;
            const double hr = 1.3;
            const double r = v * std::numbers::pi / 200.0;
            std::snprintf(line, sizeof line, "P%-24lld%12.4f%17.4f%17.3f%17.3f%17.3f%17.3f\r\n",
                          static_cast<long long>(n + 1), static_cast<double>(n * 7919 % 4000000) / 10000.0, v, sd,
                          sd * std::fabs(std::sin(r)), sd * std::cos(r) + hi - hr, hr);
            return line;
        });
    out << "\r\n++++++++++++++++++++++++++++++++++++++++\r\n"
           "                              System 1200 Data Export - File End\r\n";
    return name;
}

// Each station row is a known point too.
void BM_ImportLeica1200(benchmark::State& state)
{
    ImportaEConta<CConvFileLeica1200>(state, MakeLeica1200(state.range(0), 1000), {1000, state.range(0), 1000});
}
BENCHMARK(BM_ImportLeica1200)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// A Geodimeter label job (".job") in feet and DDD.MMSS (label 23 "2222"):
// `stations` stations (labels 2, 3), each with its share of `observations`
// points (labels 5, 6, 7, 8, 9).
std::string MakeGeodimeterJob(int64_t observations, int stations)
{
    const std::string name = NomeTemporaneo(".job");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << "50=BENCH\r\n51=13-12-26\r\n53=MR\r\n23=2222\r\n";
    char line[192];
    ScriveStazioni(
        out, observations, stations,
        [&](int s) {
            std::snprintf(line, sizeof line, "2=S%d\r\n3=4.921\r\n", s + 1);
            return line;
        },
        [&](int, int64_t, int64_t n) {
            std::snprintf(line, sizeof line, "5=P%lld\r\n6=4.265\r\n7=%lld.%02lld%02lld\r\n8=%lld.%02lld%02lld\r\n9=%.3f\r\n",
                          static_cast<long long>(n + 1), static_cast<long long>(n % 360),
                          static_cast<long long>(n % 60), static_cast<long long>(n % 59),
                          static_cast<long long>(80 + n % 20), static_cast<long long>(n * 7 % 60),
                          static_cast<long long>(n * 11 % 60), 30.0 + static_cast<double>(n % 2000) / 10.0);
            return line;
        });
    return name;
}

void BM_ImportGeodimeter(benchmark::State& state)
{
    ImportaEConta<CConvFileSPECTRA>(state, MakeGeodimeterJob(state.range(0), 1000), {0, state.range(0), 1000});
}
BENCHMARK(BM_ImportGeodimeter)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
}  // namespace
BENCHMARK_MAIN();
