// SPDX-License-Identifier: MIT
// `rilievo road grade`: the road's grade line with its vertical curves.
#include "command.h"
#include "road_cmd.h"
#include "terminal.h"

#include <CalcRaccV.h>
#include <zor4dgsr.h>
#include <zor4ucpf.h>

#include <cstdio>

namespace cli::road {
namespace {
const char* kAiuto =
    "uso: rilievo road grade STRADA FILE\n"
    "  Fa la livelletta di progetto della strada dalle righe di FILE:\n"
    "    PROGRESSIVA QUOTA [RV]\n"
    "  in ordine di progressiva; un vertice con RV riceve il raccordo verticale\n"
    "  parabolico di raggio al vertice RV (lunghezza RV·|i2 − i1|). La livelletta\n"
    "  sostituisce il primo progetto della strada; STRADA è salvata di nuovo.\n"
    "  Uscita: 0 riuscito; 1 dati non validi o raccordo impossibile (nulla scritto); 2 uso.";
}  // namespace

int Grade(const std::vector<std::string>& args)
{
    Args a;
    int exit = ExitOk;
    if (!Analizza("grade", kAiuto, {}, args, a, exit))
        return exit;
    if (a.Positional().size() != 2)
        return UsageError("road grade", "servono il file della strada e quello della livelletta");
    const std::string& file = a.Positional()[1];
    CPrfl set;
    CSngPrfl* p = nullptr;
    if (!CaricaStrada("grade", a.Positional()[0], set, p))
        return ExitFailed;
    std::vector<Riga> righe;
    std::string err;
    if (!LeggeRighe(file, righe, err)) {
        std::fprintf(stderr, "rilievo road grade: %s\n", err.c_str());
        return ExitFailed;
    }
    CPrgt g;
    g.tipo = PRGT_FORMAZIONE;
    g.nome = "livelletta";
    std::vector<std::pair<std::size_t, double>> raggi;
    for (const Riga& r : righe) {
        TVrtPrgt v;
        double rv = 0;
        if (r.campi.size() < 2 || r.campi.size() > 3 || !Numero(r.campi[0], v.dist) || !Numero(r.campi[1], v.quota) ||
            (r.campi.size() == 3 && !Numero(r.campi[2], rv))) {
            std::fprintf(stderr, "rilievo road grade: %s\n", Dove(file, r, "attesi PROGRESSIVA QUOTA [RV]").c_str());
            return ExitFailed;
        }
        v.dist -= p->progIni;   // stations of the road, distances from its axis start
        if (!g.vrt.empty() && !(v.dist - g.vrt.back().dist > PRF_DIST_MIN)) {
            std::fprintf(stderr, "rilievo road grade: %s\n",
                         Dove(file, r, "vertici non in ordine di progressiva o alla stessa progressiva").c_str());
            return ExitFailed;
        }
        if (g.vrt.size() >= PRF_MAX_VERTICI) {
            std::fprintf(stderr, "rilievo road grade: %s: troppi vertici\n", file.c_str());
            return ExitFailed;
        }
        if (r.campi.size() == 3)
            raggi.emplace_back(g.vrt.size(), rv);
        g.vrt.push_back(v);
    }
    if (g.vrt.size() < 2) {
        std::fprintf(stderr, "rilievo road grade: %s: servono almeno due vertici\n", file.c_str());
        return ExitFailed;
    }
    for (const auto& [i, rv] : raggi)
        if (i == 0 || i + 1 == g.vrt.size()) {
            std::fprintf(stderr, "rilievo road grade: %s\n",
                         Dove(file, righe[i], "nessun raccordo verticale al primo o all'ultimo vertice").c_str());
            return ExitFailed;
        }
    if (p->prgt.empty())
        p->prgt.push_back(std::move(g));
    else
        p->prgt[0] = std::move(g);
    CheckEtInserPtPrfInPrgt(*p, p->prgt[0]);
    hostui::StderrSink sink;
    hostui::ScopedSink scoped(sink);
    for (const auto& [i, rv] : raggi) {
        // The vertex itself is the nearest to its own distance and height
        // (vertex i of the grade line is line i of the file).
        double d = 0, q = 0;
        Numero(righe[i].campi[0], d);
        Numero(righe[i].campi[1], q);
        sink.SetAnswer(DGSR_ASK_RACC_VERT, TestoDaDouble(rv));
        if (!CCalcRaccV(*p, 0).CalcRaccVertNearToVrt(d, q)) {
            std::fprintf(stderr, "rilievo road grade: %s\n", Dove(file, righe[i], "raccordo verticale impossibile").c_str());
            return ExitFailed;
        }
    }
    if (!SalvaFilePrfl(a.Positional()[0], set, err)) {
        std::fprintf(stderr, "rilievo road grade: %s\n", err.c_str());
        return ExitFailed;
    }
    std::printf("vertici della livelletta: %zu\nraccordi verticali: %zu\nstrada salvata in %s\n", righe.size(),
                raggi.size(), a.Positional()[0].c_str());
    return ExitOk;
}

}  // namespace cli::road
