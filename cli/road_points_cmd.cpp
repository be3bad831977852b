// SPDX-License-Identifier: MIT
// `rilievo road points`: the axis every S metres and at the curves' principal points.
#include "command.h"
#include "csv.h"
#include "road_cmd.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli::road {
namespace {
const char* kAiuto =
    "uso: rilievo road points STRADA [--step S] [-o FILE.csv]\n"
    "  Punti dell'asse alle progressive multiple di S metri (1 se non dato), all'inizio,\n"
    "  alla fine e ai punti principali dei raccordi (ICL, IRC, FRC, FCL), come CSV; le\n"
    "  progressive partono da quella iniziale della strada (0, o staStart di un LandXML):\n"
    "    name,station,east,north,azimuth,curvature\n"
    "  azimut in gon da nord in senso orario, curvatura in 1/m, positiva verso destra.\n"
    "  Uscita: 0 riuscito; 1 dati non validi; 2 uso (anche S non maggiore di 0.006).";

struct Punto {
    double d;
    std::string nome;
};
}  // namespace

int Points(const std::vector<std::string>& args)
{
    Args a;
    int exit = ExitOk;
    if (!Analizza("points", kAiuto, {{"--step", ""}, {"--output", "-o"}}, args, a, exit))
        return exit;
    if (a.Positional().size() != 1)
        return UsageError("road points", "serve il file della strada");
    double passo = 1;
    if (!Passo(a, 1, passo, exit))
        return exit;
    CPrfl set;
    CSngPrfl* p = nullptr;
    if (!CaricaStrada("points", a.Positional()[0], set, p))
        return ExitFailed;
    const CAsseStrada asse(*p);
    const double l = asse.Lunghezza();
    std::vector<Punto> pt;
    // Every multiple of the step among the road's stations (the axis start
    // may sit at any station), then the start, the principal points, the end.
    const double s0 = p->progIni;
    const double k0 = std::ceil(s0 / passo - 1e-9), k1 = std::floor((s0 + l) / passo + 1e-9);
    if (k1 - k0 > 100'000'000)
        return UsageError("road points", "passo troppo piccolo per la lunghezza dell'asse");
    pt.reserve(static_cast<std::size_t>(std::max(0.0, k1 - k0)) + 16);
    const std::vector<std::size_t> pr = p->VrtPrincipali();
    pt.push_back({0, pr.empty() ? std::string() : p->vrt[pr.front()].nome});
    for (double k = k0; k <= k1; k += 1)
        pt.push_back({std::clamp(k * passo - s0, 0.0, l), std::string()});
    for (const TPtPrincAsse& q : asse.PuntiPrincipali())
        pt.push_back({q.d, q.nome});
    pt.push_back({l, pr.empty() ? std::string() : p->vrt[pr.back()].nome});
    std::stable_sort(pt.begin(), pt.end(), [](const Punto& x, const Punto& y) { return x.d < y.d; });
    // One row for one station: the named point wins.
    std::vector<Punto> righe;
    for (Punto& q : pt) {
        if (!righe.empty() && std::fabs(q.d - righe.back().d) < 1e-9) {
            if (righe.back().nome.empty())
                righe.back().nome = q.nome;
            continue;
        }
        righe.push_back(std::move(q));
    }
    std::string out = "name,station,east,north,azimuth,curvature\n";
    out.reserve(righe.size() * 80);
    for (const Punto& q : righe) {
        const TPtAsse x = asse.PuntoAt(q.d);
        out += CsvText(q.nome) + ',' + F6(s0 + q.d) + ',' + F6(x.x) + ',' + F6(x.y) + ',' + F6(AzimutGon(x.dir)) + ',' +
               StringDaDouble(x.curv, 0, 9) + '\n';
    }
    return ScriveCsv("points", a.Value("--output"), out) ? ExitOk : ExitFailed;
}

}  // namespace cli::road
