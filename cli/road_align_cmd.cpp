// SPDX-License-Identifier: MIT
// `rilievo road align`: a road axis with its curves and the ground along it.
#include "command.h"
#include "dxf_save.h"
#include "road_cmd.h"
#include "terminal.h"

#include <CalcRaccO.h>
#include <zor2cden.h>
#include <zor4dspf.h>

#include <lum/core/AcadSystemVars.h>
#include <lum/core/DxfOSaver.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace cli::road {
namespace {
const char* kAiuto =
    "uso: rilievo road align ASSE -o STRADA [--tin MODELLO | --ground FILE] [--dxf DISEGNO.dxf] [-q]\n"
    "  Costruisce l'asse stradale dai vertici di ASSE, una riga per vertice:\n"
    "    NOME E N [R A1 A2]\n"
    "  con un raccordo circolare di raggio R al vertice, clotoide A1 in entrata e A2 in\n"
    "  uscita (0: nessuna); nessun raccordo al primo e all'ultimo vertice. '#' commenta.\n"
    "  --tin MODELLO   punti del terreno lungo l'asse dal modello (file OFF di\n"
    "                  `rilievo tin --off`, o punti x y z da triangolare)\n"
    "  --ground FILE   punti del terreno come righe PROGRESSIVA QUOTA; un punto alla\n"
    "                  progressiva di un vertice dell'asse gli dà la quota\n"
    "  -o STRADA       salva la strada (file dei profili di rilievo)\n"
    "  --dxf F         disegno planimetrico dell'asse, nomi dei punti e raggi in DXF\n"
    "  Uscita: 0 riuscito; 1 dati non validi o raccordo impossibile (nulla scritto); 2 uso.";

bool LeggeAsse(const std::string& path, CSngPrfl& p)
{
    std::vector<Riga> righe;
    std::string err;
    if (!LeggeRighe(path, righe, err)) {
        std::fprintf(stderr, "rilievo road align: %s\n", err.c_str());
        return false;
    }
    for (const Riga& r : righe) {
        const auto& c = r.campi;
        TVrtPrfl v;
        double rr = 0, a1 = 0, a2 = 0;
        if (c.size() < 3 || c.size() > 6 || !Numero(c[1], v.x) || !Numero(c[2], v.y) ||
            (c.size() > 3 && !Numero(c[3], rr)) || (c.size() > 4 && !Numero(c[4], a1)) ||
            (c.size() > 5 && !Numero(c[5], a2)) || c[0].size() > PRF_MAX_NOME) {
            std::fprintf(stderr, "rilievo road align: %s\n", Dove(path, r, "attesi NOME E N [R A1 A2]").c_str());
            return false;
        }
        if (p.vrt.size() >= PRF_MAX_VERTICI) {
            std::fprintf(stderr, "rilievo road align: %s: troppi vertici\n", path.c_str());
            return false;
        }
        v.nome = c[0];
        if (c.size() > 3) {
            TDefRaccO d;
            d.raggio = rr;
            d.tipoIn = a1 != 0 ? TRANSIZ_CLOTOIDE : TRANSIZ_NESSUNA;
            d.aIn = a1 != 0 ? a1 : VAL_NON_VALIDO;
            d.tipoOut = a2 != 0 ? TRANSIZ_CLOTOIDE : TRANSIZ_NESSUNA;
            d.aOut = a2 != 0 ? a2 : VAL_NON_VALIDO;
            CRaccOriz racc;
            racc.SetDef(d);
            v.racc = racc;
            v.tipo = VRT_RACCORDO;
        }
        p.vrt.push_back(std::move(v));
    }
    if (p.vrt.size() < 2) {
        std::fprintf(stderr, "rilievo road align: %s: servono almeno due vertici\n", path.c_str());
        return false;
    }
    std::string perche;
    if (!p.RicalcolaRaccordi(&perche)) {
        std::fprintf(stderr, "rilievo road align: %s: raccordo impossibile, %s\n", path.c_str(), perche.c_str());
        return false;
    }
    return true;
}

// Ground points given by station: heights of the axis vertices at those
// stations, derived vertices elsewhere.
bool MetteTerreno(const std::string& path, CSngPrfl& p)
{
    std::vector<Riga> righe;
    std::string err;
    if (!LeggeRighe(path, righe, err)) {
        std::fprintf(stderr, "rilievo road align: %s\n", err.c_str());
        return false;
    }
    const CAsseStrada asse(p);
    std::vector<TVrtPrfl> nuovi;
    for (const Riga& r : righe) {
        double d = 0, z = 0;
        if (r.campi.size() != 2 || !Numero(r.campi[0], d) || !Numero(r.campi[1], z)) {
            std::fprintf(stderr, "rilievo road align: %s\n", Dove(path, r, "attesi PROGRESSIVA QUOTA").c_str());
            return false;
        }
        if (d < -1e-4 || d > asse.Lunghezza() + 1e-4) {
            std::fprintf(stderr, "rilievo road align: %s\n", Dove(path, r, "progressiva fuori dall'asse").c_str());
            return false;
        }
        bool vertice = false;
        auto it = std::lower_bound(p.vrt.begin(), p.vrt.end(), d - 1e-4,
                                   [](const TVrtPrfl& v, double x) { return v.dist < x; });
        for (; it != p.vrt.end() && it->dist <= d + 1e-4; ++it)
            if (it->tipo == VRT_ASSE || it->tipo == VRT_ASSE_B) {
                it->z = z;
                vertice = true;
            }
        if (vertice)
            continue;
        const TPtAsse a = asse.PuntoAt(d);
        TVrtPrfl v;
        v.tipo = VRT_DERIVATO;
        v.x = a.x;
        v.y = a.y;
        v.z = z;
        v.dist = d;
        nuovi.push_back(v);
    }
    // One merge: the new points in order of station after the axis's own at equal stations.
    std::stable_sort(nuovi.begin(), nuovi.end(), [](const TVrtPrfl& x, const TVrtPrfl& y) { return x.dist < y.dist; });
    std::vector<TVrtPrfl> tutti;
    tutti.reserve(p.vrt.size() + nuovi.size());
    std::merge(std::make_move_iterator(p.vrt.begin()), std::make_move_iterator(p.vrt.end()),
               std::make_move_iterator(nuovi.begin()), std::make_move_iterator(nuovi.end()), std::back_inserter(tutti),
               [](const TVrtPrfl& x, const TVrtPrfl& y) { return x.dist < y.dist; });
    p.vrt = std::move(tutti);
    p.RicalcolaQuote();
    return true;
}
}  // namespace

int Align(const std::vector<std::string>& args)
{
    Args a;
    int exit = ExitOk;
    if (!Analizza("align", kAiuto,
                  {{"--output", "-o"}, {"--tin", ""}, {"--ground", ""}, {"--dxf", ""}, kQuiet}, args, a, exit))
        return exit;
    if (a.Positional().size() != 1)
        return UsageError("road align", "serve un solo file dell'asse");
    if (!a.Has("--output"))
        return UsageError("road align", "manca -o STRADA");
    if (a.Has("--tin") && a.Has("--ground"))
        return UsageError("road align", "--tin e --ground si escludono");
    TerminalSink sink(a.Has("--quiet"));
    hostui::ScopedSink scoped(sink);

    CPrfl set;
    auto strada = std::make_unique<CSngPrfl>();
    strada->tipo = PRF_STRADA;
    strada->nome = a.Positional()[0];
    if (const auto s = strada->nome.find_last_of("/\\"); s != std::string::npos)
        strada->nome.erase(0, s + 1);
    if (!LeggeAsse(a.Positional()[0], *strada))
        return ExitFailed;
    CSngPrfl& p = set.Add(std::move(strada));
    CDtm dtm;
    if (a.Has("--tin") && !CaricaTin("align", a.Value("--tin"), dtm))
        return ExitFailed;
    // Stations of the axis, and the ground from the model (none without one).
    CCalcRaccO calc(dtm, set, 0);
    calc.CalcolaNuoviVrtDerivati();
    sink.EndProgress();
    if (a.Has("--ground") && !MetteTerreno(a.Value("--ground"), p))
        return ExitFailed;

    std::string err;
    if (!SalvaFilePrfl(a.Value("--output"), set, err)) {
        std::fprintf(stderr, "rilievo road align: %s\n", err.c_str());
        return ExitFailed;
    }
    int curve = 0, terreno = 0;
    for (const TVrtPrfl& v : p.vrt) {
        curve += v.racc.has_value();
        terreno += !v.EstPrincipale() && EstValido(v.z);
    }
    std::printf("vertici dell'asse: %zu\nraccordi: %d\nlunghezza: %s\npunti del terreno: %d\nstrada salvata in %s\n",
                p.VrtPrincipali().size(), curve, F6(p.lungTot).c_str(), terreno, a.Value("--output").c_str());
    if (a.Has("--dxf")) {
        CLumaEng eng;
        return SalvaPianta("align", eng, p, a.Value("--dxf"));
    }
    return ExitOk;
}

}  // namespace cli::road
