// SPDX-License-Identifier: MIT
// LoadDXF of a survey-like R12 file of about 100 MB (make_survey_dxf.py): 636,000 entities,
// 218,000 vertices, 26,000 attributes, 500 layers, 300 blocks. The file is written once into
// the build folder (or taken from $RILIEVO_DXF_BENCH_FILE), with its binary twin
// (dxf_to_binary.py).
#include "dxf_read_support.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#ifndef RILIEVO_SOURCE_DIR
#error "RILIEVO_SOURCE_DIR must name the source folder"
#endif
#ifndef RILIEVO_BENCH_DIR
#error "RILIEVO_BENCH_DIR must name the benchmark's scratch folder"
#endif

namespace {
std::string SurveyFile()
{
    if (const char* given = std::getenv("RILIEVO_DXF_BENCH_FILE"))
        return given;
    const std::string path = std::string(RILIEVO_BENCH_DIR) + "/survey_100mb.dxf";
    if (!std::filesystem::exists(path)) {
        const std::string cmd = std::string("/usr/bin/python3 ") + RILIEVO_SOURCE_DIR + "/bench/make_survey_dxf.py " + path;
        if (std::system(cmd.c_str()) != 0)
            return std::string();
    }
    return path;
}

// The binary twin of the survey file, written once beside it.
std::string BinaryFile()
{
    const std::string ascii = SurveyFile();
    if (ascii.empty())
        return ascii;
    const std::string path = ascii + ".bin.dxf";
    if (!std::filesystem::exists(path)) {
        const std::string cmd =
            std::string("/usr/bin/python3 ") + RILIEVO_SOURCE_DIR + "/bench/dxf_to_binary.py " + ascii + " " + path;
        if (std::system(cmd.c_str()) != 0)
            return std::string();
    }
    return path;
}

// state.range(0): 0 the strict reading, 1 the recovering one, 2 the recovering reading of the
// binary twin.
void BM_LoadDXF(benchmark::State& state)
{
    const auto reading = state.range(0) ? lum::core::DxfReading::kRecover : lum::core::DxfReading::kStrict;
    dxfbench::Start();
    const std::string path = state.range(0) == 2 ? BinaryFile() : SurveyFile();
    if (path.empty()) {
        state.SkipWithError("cannot write the survey file or its binary twin");
        return;
    }
    for (auto _ : state) {
        lum::core::CDxfReadStats stats;
        auto data = dxfbench::Load(path, stats, reading);
        benchmark::DoNotOptimize(data.get());
        state.PauseTiming();
        data.reset();  // the drawing's teardown is not the reader's time
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadDXF)->ArgName("reading")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
