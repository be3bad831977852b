// SPDX-License-Identifier: MIT
// The levelling book at its largest usual size: 1,000 groups of 1,000 sights.
// Read, adjust, render every group's table, save; and 10,000 find-next in a row.
#include <benchmark/benchmark.h>
#include <zor0ctrl.h>
#include <zor7utdl.h>
#include <zor9vgdl.h>

#include <hostui.h>
#include <zor4dgdl.h>

#include <string>

namespace {

// Each group: 333 set-ups from benchmark A to benchmark B, an intermediate in
// each and a second one in the first.
const std::string& BookText()
{
    static const std::string text = [] {
        std::string t = "LIVELLAZIONE|1\nCAPOSALDO|A|100\nCAPOSALDO|B|100.5\n";
        for (int g = 0; g < 1000; ++g) {
            t += "GRUPPO|L" + std::to_string(g) + "|linea|prova|2024-05-01\n";
            std::string back = "A";
            for (int k = 0; k < 333; ++k) {
                const std::string fore = k == 332 ? "B" : "T" + std::to_string(g) + "_" + std::to_string(k);
                t += "MISURA|" + back + "|INDIETRO|1.5123|25.3|3|0.00002|\n";
                t += "MISURA|I" + std::to_string(k) + "|INTERMEDIO|1.2456|12.1|3|0.00002|\n";
                if (k == 0)
                    t += "MISURA|J|INTERMEDIO|1.3|10\n";   // the 1000th row
                t += "MISURA|" + fore + "|AVANTI|1.5108|24.9|3|0.00002|\n";
                back = fore;
            }
        }
        return t;
    }();
    return text;
}

void BM_Read(benchmark::State& state)
{
    for (auto _ : state) {
        CLibDlv lib;
        std::string err;
        if (!lib.LeggeDaTesto(BookText(), err))
            state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(lib.GetNuTotMis());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BookText().size()));
}

void BM_ReadComputeRenderSave(benchmark::State& state)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    for (auto _ : state) {
        CLibDlv lib;
        std::string err;
        lib.LeggeDaTesto(BookText(), err);
        CCalcSimpleDlv calc(lib);
        calc.Calcola();
        sink.messages.clear();
        std::size_t bytes = 0;
        for (int g = 0; g < lib.GetLivArSize(); ++g) {
            const CLivDlv* l = lib.GetLivAt(g);
            CGridCtrl grid;
            grid.SetColumnCount(4);
            grid.SetRowCount(l->GetMisArSize() + 1);
            for (int r = 0; r < l->GetMisArSize(); ++r) {
                const CMisDlv* m = l->GetMisAt(r);
                grid.SetItemText(r + 1, 0, std::to_string(r + 1));
                grid.SetItemText(r + 1, 1, m->punto);
                grid.SetItemText(r + 1, 2, StringDaDouble(m->lettura, 0, 5));
                grid.SetItemText(r + 1, 3, StringDaDouble(m->quota, 0, 5));
            }
            bytes += grid.Rendering().size();
        }
        const std::string saved = lib.TestoDelLibro();
        benchmark::DoNotOptimize(bytes + saved.size());
    }
}

void BM_FindNext10000(benchmark::State& state)
{
    CLibDlv lib;
    std::string err;
    lib.LeggeDaTesto(BookText(), err);
    CFindInLibDlv find(lib);
    for (auto _ : state) {
        int g = 0, m = 0, hits = 0;
        for (int r = find.TrovaMisGlobal("i1", 0, g, m); r == 0 && hits < 10000; r = find.TrovaSuccessivo("i1", 0, g, m))
            ++hits;
        benchmark::DoNotOptimize(hits);
    }
}

// The same through the interface: the book's node in a project tree, the
// adjustment as command 29011 of the book's view, then every view rendered (the
// book's and the benchmarks' open together, each group's view, summary and
// sights, opened and closed in turn), and the book saved.
void BM_InterfaceReadComputeRenderSave(benchmark::State& state)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    AfxGetApp()->RemoveAllTemplates();
    FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), nullptr);
    for (auto _ : state) {
        CLibDlv lib;
        std::string err;
        lib.LeggeDaTesto(BookText(), err);
        ZORTreeWnd tree;
        CStellDocManager windows(tree);
        FCreateNodeVgDl(static_cast<CStellNode*>(tree.GetRoot()), &lib);
        auto* book = dynamic_cast<CNodoLibDlv*>(tree.GetRoot()->GetChildAt(0));
        tree.PostOpenNode(book, -1);
        auto* view = dynamic_cast<CStellViewGridDlv*>(windows.GetView(book));
        view->OnCmdMsg(kCmdCompensa, nullptr);
        sink.messages.clear();
        tree.PostOpenNode(book->GetNodoCapSld(), -1);
        tree.AggiornaEtichette();
        std::size_t bytes = 0;
        for (int i = 0; i < windows.GetFinestreCount(); ++i)
            bytes += dynamic_cast<CStellViewGrid*>(windows.GetViewAt(i))->Rendering().size();
        // Each group's view opened, rendered and closed in turn, as a person pages through them.
        for (int g = 0; g < lib.GetLivArSize(); ++g) {
            ZORTreeNode* n = book->GetNodoGruppo(g);
            tree.PostOpenNode(n, -1);
            bytes += dynamic_cast<CStellViewGrid*>(windows.GetView(n))->Rendering().size();
            windows.NodoChiuso(n);
        }
        const std::string saved = lib.TestoDelLibro();
        benchmark::DoNotOptimize(bytes + saved.size());
    }
}

// 10,000 find-next as command 23115 of the views: each starts after the last
// hit; a hit in a later group opens that group's view.
void BM_InterfaceFindNext10000(benchmark::State& state)
{
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    AfxGetApp()->RemoveAllTemplates();
    FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), nullptr);
    CLibDlv lib;
    std::string err;
    lib.LeggeDaTesto(BookText(), err);
    for (auto _ : state) {
        state.PauseTiming();
        {
            ZORTreeWnd tree;
            CStellDocManager windows(tree);
            FCreateNodeVgDl(static_cast<CStellNode*>(tree.GetRoot()), &lib);
            auto* book = dynamic_cast<CNodoLibDlv*>(tree.GetRoot()->GetChildAt(0));
            tree.PostOpenNode(book->GetNodoGruppo(0), -1);
            auto* view = dynamic_cast<CStellViewGridDlv*>(windows.GetVistaAttiva());
            view->GetSheet()->SetActivePage(1);
            sink.ScriptAnswer("trova.testo", "i1");
            state.ResumeTiming();
            view->OnCmdMsg(kCmdTrova, nullptr);
            for (int i = 1; i < 10000; ++i)
                windows.GetVistaAttiva()->OnCmdMsg(kCmdTrovaSuccessivo, nullptr);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterfaceReadComputeRenderSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterfaceFindNext10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadComputeRenderSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNext10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
