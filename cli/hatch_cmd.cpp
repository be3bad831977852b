// SPDX-License-Identifier: MIT
// `rilievo hatch`: fills a boundary read from a text file with a built-in pattern and
// reports the lines and points made; `rilievo hatch --list` lists the patterns.
#include "args.h"
#include "command.h"
#include "dxf_save.h"

#include <LettoreRighe.h>
#include <hostui.h>
#include <lum/core/AcadSystemVars.h>
#include <lum/core/Block.h>
#include <lum/core/DxfOSaver.h>
#include <lum/core/EntHatch.h>
#include <lum/core/Data.h>
#include <lum/core/DataFactory.h>
#include <lum/core/EntCurves.h>
#include <lum/core/EntVisitor.h>
#include <lum/core/Functions.h>
#include <lum/core/Hatch.h>
#include <zor0util.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using fnd::geom::PNT_3D;
using namespace lum::core;

constexpr const char* kName = "hatch";

std::string Fixed(double v)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// The boundary file: one vertex "x y [z]" a line (blanks or commas), a blank line between
// rings, "#" comments. Each ring is closed and the rings joined in order.
bool ReadBoundary(const std::string& path, std::vector<PNT_3D>& out, std::size_t& rings, std::string& error)
{
    CLettoreRighe reader;
    if (!reader.Apre(path)) {
        error = "impossibile leggere '" + path + "'";
        return false;
    }
    std::vector<PNT_3D> ring;
    auto finish = [&] {
        if (ring.empty())
            return;
        if (!(ring.back() == ring.front()))
            ring.push_back(ring.front());
        out.insert(out.end(), ring.begin(), ring.end());
        ring.clear();
        ++rings;
    };
    std::string line;
    while (reader.LeggeRiga(line)) {
        std::string_view v(line);
        v = v.substr(0, v.find('#'));
        std::vector<double> values;
        std::size_t i = 0;
        while (i < v.size()) {
            while (i < v.size() && (v[i] == ' ' || v[i] == '\t' || v[i] == ',' || v[i] == '\r'))
                ++i;
            std::size_t j = i;
            while (j < v.size() && !(v[j] == ' ' || v[j] == '\t' || v[j] == ',' || v[j] == '\r'))
                ++j;
            if (j > i) {
                double x = 0;
                if (!DoubleDaTesto(v.substr(i, j - i), x) || values.size() == 3) {
                    error = path + ":" + std::to_string(reader.GetNuRiga()) + ": vertice non valido";
                    return false;
                }
                values.push_back(x);
            }
            i = j;
        }
        if (values.empty()) {
            if (v.find_first_not_of(" \t\r") == std::string_view::npos)
                finish();
            continue;
        }
        if (values.size() < 2) {
            error = path + ":" + std::to_string(reader.GetNuRiga()) + ": vertice non valido";
            return false;
        }
        ring.push_back({values[0], values[1], values.size() == 3 ? values[2] : 0.0});
    }
    if (reader.ErroreLettura()) {
        error = "errore di lettura di '" + path + "'";
        return false;
    }
    finish();
    if (out.size() < 4) {
        error = "'" + path + "' non contiene un contorno di almeno tre vertici";
        return false;
    }
    return true;
}

// Shows messages on standard error and remembers that one came.
class CountingSink : public hostui::StderrSink {
public:
    int Show(const hostui::Message& m) override
    {
        ++shown;
        return StderrSink::Show(m);
    }
    int shown = 0;
};

int List()
{
    for (long i = 0; i < kHatchPatternCount; ++i) {
        const HATCH_TYPE* t = GetHatch(i);
        std::printf("%ld\t%s\t%u\t%s\n", i, t->name, static_cast<unsigned>(t->lineCount), t->description);
    }
    return cli::ExitOk;
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse(kName, {{"--pattern"}, {"--scale"}, {"--angle"}, {"--segments"}, {"--output", "-o"}, {"--list", "", false}},
                 args))
        return a.Exit();
    if (a.Has("--list")) {
        if (args.size() > 1)
            return cli::UsageError(kName, "--list non vuole altri argomenti");
        return List();
    }
    if (a.Positional().empty())
        return cli::UsageError(kName, "serve il file di contorno (o --list)");
    if (a.Positional().size() > 1)
        return cli::UsageError(kName, "un solo file di contorno");
    const std::string boundaryPath = a.Positional()[0];
    const std::string pattern = a.Value("--pattern");
    const std::string segments = a.Value("--segments");
    const std::string dxf = a.Value("--output");
    double scale = 1.0, degrees = 0.0;
    if (!a.Number("--scale", scale) || !a.Number("--angle", degrees))
        return a.Exit();
    if (pattern.empty())
        return cli::UsageError(kName, "serve --pattern NOME (rilievo hatch --list)");
    const HATCH_TYPE* type = GetHatch(fnd::String(pattern));
    if (!type) {
        std::fprintf(stderr, "rilievo hatch: motivo sconosciuto '%s' (rilievo hatch --list)\n", pattern.c_str());
        return cli::ExitFailed;
    }
    std::vector<PNT_3D> boundary;
    std::size_t rings = 0;
    std::string error;
    if (!ReadBoundary(boundaryPath, boundary, rings, error)) {
        std::fprintf(stderr, "rilievo hatch: %s\n", error.c_str());
        return cli::ExitFailed;
    }

    initCore();
    CountingSink sink;
    hostui::ScopedSink scoped(sink);
    auto data = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("hatch"));
    auto block = fnd::RefPtr<CBlock>::Adopt(
        CreateHatch("*PAT1", *type, scale, degrees * 3.141592653589793 / 180.0, boundary, data.get()));
    if (!block) {
        std::fprintf(stderr, "rilievo hatch: nessun tratteggio generato\n");
        return cli::ExitFailed;
    }
    std::size_t lines = 0, points = 0;
    double length = 0.0;
    std::string csv;
    CEntIterator it = block->GetCollection().GetIterator();
    while (CEnt* e = it.GetNext()) {
        if (CEntLine* l = CastLine(e)) {
            const fnd::geom::LINE_3D& g = l->GetLine();
            ++lines;
            length += std::hypot(g.end.x - g.start.x, g.end.y - g.start.y);
            if (!segments.empty())
                csv += "L," + Fixed(g.start.x) + "," + Fixed(g.start.y) + "," + Fixed(g.end.x) + "," + Fixed(g.end.y) + "\n";
        } else if (CEntPnt* p = CastPnt(e)) {
            ++points;
            if (!segments.empty())
                csv += "P," + Fixed(p->GetPnt().x) + "," + Fixed(p->GetPnt().y) + "\n";
        }
    }
    if (!segments.empty()) {
        std::string err;
        if (!SalvaFileSicuro(segments, csv, err)) {
            std::fprintf(stderr, "rilievo hatch: %s\n", err.c_str());
            return cli::ExitFailed;
        }
    }
    std::printf("motivo %s, %zu anelli, %zu vertici\n", type->name, rings, boundary.size());
    std::printf("linee %zu punti %zu lunghezza %s\n", lines, points, Fixed(length).c_str());
    if (lines + points == 0) {
        std::fprintf(stderr, "rilievo hatch: nessuna linea dentro il contorno\n");
        return cli::ExitFailed;
    }
    if (!dxf.empty()) {
        // The hatch as a drawing of its own: its block and an insert of it carrying the
        // hatch description.
        block.reset();
        auto hatch = fnd::RefPtr<CEntHatch>::Adopt(data->GetEntFactory()->CreateEntHatch(
            data->GetLayer0(), data->GetLtypeByLayer(), 256, CEntHatch::GetHatchName(data.get()), type, scale,
            degrees * 3.141592653589793 / 180.0, boundary, data.get(), 0));
        if (!hatch) {
            std::fprintf(stderr, "rilievo hatch: nessun tratteggio generato\n");
            return cli::ExitFailed;
        }
        AddEnt(data.get(), hatch.get());
        CACADSystemVars vars;
        CDxfWriteStats stats;
        std::string message;
        if (!cli::SaveDrawingDxf(data.get(), &vars, dxf, stats, message)) {
            std::fprintf(stderr, "rilievo hatch: %s\n", message.c_str());
            return cli::ExitFailed;
        }
        std::printf("scritto %s\n", dxf.c_str());
    }
    return sink.shown ? cli::ExitFailed : cli::ExitOk;
}

cli::Register reg({kName, "campisce un contorno con un motivo di tratteggio",
                   "uso: rilievo hatch CONTORNO --pattern NOME [--scale S] [--angle GRADI] [--segments OUT.csv] [-o OUT.dxf]\n"
                   "     rilievo hatch --list\n"
                   "  CONTORNO: un vertice \"x y [z]\" per riga (spazi o virgole), una riga vuota tra gli anelli,\n"
                   "  commenti con #; il primo anello e' il contorno esterno, gli altri le isole.\n"
                   "  --scale come nel motivo (1: un'unita' del motivo vale 25.4), --angle in gradi antiorari.\n"
                   "  Stampa 'linee N punti M lunghezza L'; --segments scrive L,x1,y1,x2,y2 e P,x,y.\n"
                   "  -o scrive il tratteggio come disegno DXF (il blocco e il suo inserimento).\n"
                   "  --list elenca i motivi: indice, nome, famiglie di linee, descrizione.",
                   Run});
}  // namespace
