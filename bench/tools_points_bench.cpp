// SPDX-License-Identifier: MIT
// 100,000 named points along a line: the points-along tool on a line of
// 100 km with a spacing of 1 m at national-grid coordinates, each point a
// named-point insert with its three attributes, each its own step of undo
// (the engine keeps the last 1,000 steps).
#include <PtCostruzione.h>
#include <hostui.h>
#include <zor2cden.h>
#include <zor3dsgn.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void PuntiSuLinea(benchmark::State& state)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink guard(sink);
    // The engines are destroyed after the timing.
    std::vector<std::unique_ptr<CLumaEng>> motori;
    for (auto _ : state) {
        state.PauseTiming();
        CLumaEng& eng = *motori.emplace_back(std::make_unique<CLumaEng>());
        CDisPtNome dis(eng);
        const int l = eng.CreateLine(eng.GetCurrentLayer(), eng.GetLineTypeByLayer(), eng.GetColorByLayer(),
                                     TPnt3{1'500'000, 4'900'000, 100}, TPnt3{1'600'000.5, 4'900'000, 200});
        eng.AddEntToList(l);
        sink.ScriptAnswer("FDlgDistrPtSuLin", "spacing=1 numbering=1 prefix=P");
        state.ResumeTiming();
        (new CObjBuildPtSuLinArc(eng, &dis))->Esegui();
        eng.EventPick(l);
        state.PauseTiming();
        if (dis.NumPuntiDisegnati() != 100'000)
            state.SkipWithError("wrong number of points");
        state.ResumeTiming();
    }
}
BENCHMARK(PuntiSuLinea)->Unit(benchmark::kMillisecond)->Iterations(3);

}
BENCHMARK_MAIN();
