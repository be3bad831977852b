// SPDX-License-Identifier: MIT
// Importing a GSI-16 file of one million point lines (words 21, 22, 31, 87),
// 1,000 stations opened by "41" code blocks.
#include <LibCmp.h>
#include <LibConOri.h>
#include <gsi/ConvFileGsi.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Writes 1,000 station blocks, each followed by points / 1000 point lines; the division is
// integer, so 1,000,000 points gives 1,000 lines per station, and the file holds 1000 * (points /
// 1000) point lines in all.
std::string MakeGsiFile(int64_t points)
{
    const std::string name =
        (std::filesystem::temp_directory_path() / ("rilievo_import_gsi_bench_" + std::to_string(::getpid()) + ".gsi"))
            .string();
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    const int64_t perStation = points / 1000;
    char line[256];
    int64_t n = 0;
    for (int s = 0; s < 1000; ++s) {
        // The "41" line opens station s; s % 10000 keeps its number within the four-digit field,
        // and word 42 carries s + 1 padded to 16 digits.
        std::snprintf(line, sizeof line,
                      "*41%04d+0000000000000001 42....+%016d 43....+0000000000001550 \n", s % 10000, s + 1);
        out << line;
        for (int64_t p = 0; p < perStation && n < points; ++p, ++n) {
            // Point n gets its name from n + 1 and its values (words 21, 22, 31) from n, so each
            // line differs; n % 10000 keeps the four-digit field.
            std::snprintf(line, sizeof line,
                          "*11%04d+%016lld 21.322+%016lld 22.322+%016lld 31..00+%016lld 87..10+0000000000001300 \n",
                          static_cast<int>(n % 10000), static_cast<long long>(n + 1),
                          static_cast<long long>(n * 7919 % 40000000), static_cast<long long>(9500000 + n % 1000000),
                          static_cast<long long>(5000 + n % 200000));
            out << line;
        }
    }
    return name;
}

void BM_ImportGsi16(benchmark::State& state)
{
    // No messages and no code conversion while the benchmark runs.
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    CConvCod::SetFileTabellaPredefinita(std::string());
    CConvCod::SetCancCodAlfPredefinito(false);
    std::string name = MakeGsiFile(state.range(0));
    int64_t points = 0;
    for (auto _ : state) {
        // Each iteration imports into a fresh, empty book.
        COriData ori(0);
        CLibCmp lib(nullptr, &ori, -1);
        {
            // The converter lives in its own block, so it is destroyed before the counts are read.
            CConvFileGsi conv(lib, &name);
            if (!conv.Esegui())
                state.SkipWithError("import failed");
        }
        points = lib.GetNuTotPun();
        // One station per "41" block, so anything other than 1,000 means the file was misread.
        if (lib.GetNuTotSta() != 1000)
            state.SkipWithError("expected 1000 stations");
        benchmark::DoNotOptimize(points);
    }
    std::filesystem::remove(name);
    state.counters["points"] = static_cast<double>(points);
    // Items are the requested points, not the count that was read.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportGsi16)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
