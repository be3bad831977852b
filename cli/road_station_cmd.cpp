// SPDX-License-Identifier: MIT
// `rilievo road station`: progressive distance and offset of points from the axis.
#include "command.h"
#include "csv.h"
#include "road_cmd.h"

#include <CalcDistSuStra.h>

#include <cstdio>

namespace cli::road {
namespace {
const char* kAiuto =
    "uso: rilievo road station STRADA PUNTI [-o FILE.csv]\n"
    "  Per ogni riga NOME E N di PUNTI, la progressiva del piede della perpendicolare\n"
    "  sull'asse più vicino e lo scostamento (negativo a sinistra), come CSV:\n"
    "    name,station,offset\n"
    "  con i campi vuoti quando nessun piede cade sull'asse.\n"
    "  Uscita: 0 riuscito; 1 dati non validi; 2 uso.";
}  // namespace

int Station(const std::vector<std::string>& args)
{
    Args a;
    int exit = ExitOk;
    if (!Analizza("station", kAiuto, {{"--output", "-o"}}, args, a, exit))
        return exit;
    if (a.Positional().size() != 2)
        return UsageError("road station", "servono il file della strada e quello dei punti");
    CPrfl set;
    CSngPrfl* p = nullptr;
    if (!CaricaStrada("station", a.Positional()[0], set, p))
        return ExitFailed;
    std::vector<Riga> righe;
    std::string err;
    const std::string& file = a.Positional()[1];
    if (!LeggeRighe(file, righe, err)) {
        std::fprintf(stderr, "rilievo road station: %s\n", err.c_str());
        return ExitFailed;
    }
    const CCalcDistSuStra calc(*p);
    std::string out = "name,station,offset\n";
    for (const Riga& r : righe) {
        double x = 0, y = 0;
        if (r.campi.size() != 3 || !Numero(r.campi[1], x) || !Numero(r.campi[2], y)) {
            std::fprintf(stderr, "rilievo road station: %s\n", Dove(file, r, "attesi NOME E N").c_str());
            return ExitFailed;
        }
        double d = 0, o = 0;
        out += CsvText(r.campi[0]) + ',';
        if (calc.CalcolaDistanza(x, y, d, o))
            out += F6(p->progIni + d) + ',' + F6(o) + '\n';
        else
            out += ",\n";
    }
    return ScriveCsv("station", a.Value("--output"), out) ? ExitOk : ExitFailed;
}

}  // namespace cli::road
