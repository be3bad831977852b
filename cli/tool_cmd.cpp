// SPDX-License-Identifier: MIT
// `rilievo tool NAME --script EVENTS`: runs one drawing tool on a drawing,
// driven by a script of engine events, and prints one JSON object saying what
// it did. Exit 0: the script ran, the tool ended and the invariants held;
// 1: a bad drawing or script line, a tool still running at the end or a
// broken invariant (nothing written); 2: usage.
#include "args.h"
#include "book_file.h"
#include "command.h"
#include "dxf_convert_cmd.h"
#include "dxf_save.h"
#include "dxf_summary.h"
#include "points_file.h"
#include "tool_book.h"
#include "tool_run.h"

#include <ToolProtocol.h>
#include <zor0util.h>
#include <zor2cden.h>
#include <zor3dsgn.h>

#include <lum/core/AcadSystemVars.h>
#include <lum/core/Data.h>
#include <lum/core/Drawing.h>
#include <lum/core/DxfLoad.h>
#include <lum/core/DxfOSaver.h>
#include <lum/core/DxfParser.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntCurves.h>
#include <lum/core/EntInsert.h>
#include <lum/core/EntPolyline.h>
#include <lum/core/EntTable.h>
#include <lum/core/EntText.h>
#include <lum/core/FileStdLib.h>
#include <lum/core/FixedPitchFont.h>
#include <lum/core/Layer.h>
#include <lum/core/LayerTable.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace cli {

namespace {

using namespace lum::core;

constexpr const char* kName = "tool";

std::string Help()
{
    std::string h =
        "uso: rilievo tool NOME [--drawing IN.dxf] --script EVENTI [-o OUT.dxf] [--file F] [--book LIBRETTO]\n"
        "                  [--points PUNTI] [--image IMG]\n"
        "\n"
        "Esegue uno strumento di disegno guidato da un copione di eventi e stampa un oggetto JSON\n"
        "(tool, ended, tools_made, tools_deleted, default_restored, events_open, prompts, messages,\n"
        "created, removed, report). --book disegna il libretto come simboli di rilievo e lo salva se\n"
        "uno strumento ne cambia le scritte. --points disegna i punti di un file (x y z, elenchi con\n"
        "o senza intestazione nome,est,nord,quota,codice, un libretto o un libretto GPS) come punti\n"
        "con nome, quota e codice (quota 0 per i punti senza quota).\n"
        "\n"
        "Eventi, uno per riga (# commento): point X Y [Z] | pick H (handle esadecimale) | pickat X Y |\n"
        "aperture R | rbutton | key C | end | undo | dialog D campo=valore... | dialog D cancel\n"
        "\n"
        "Uscita: 0 riuscito; 1 disegno o copione non validi, strumento ancora attivo, invarianti non\n"
        "rispettate o dati rifiutati dallo strumento con un errore (il JSON e' stampato, nulla e' scritto);\n"
        "2 uso errato.\n"
        "\n"
        "Strumenti:\n";
    for (const ToolEntry& t : ToolTable()) {
        const std::string nome = t.name;
        h += "  " + nome + std::string(nome.size() < 22 ? 22 - nome.size() : 1, ' ') + t.summary + "\n";
    }
    return h;
}

std::string Numero(double v)
{
    return std::isfinite(v) && std::fabs(v) < LIM_NON_VALIDO ? TestoDaDouble(v) : "null";
}

std::string Punto(const fnd::geom::PNT_3D& p)
{
    return "[" + Numero(p.x) + "," + Numero(p.y) + "," + Numero(p.z) + "]";
}

std::string Esadecimale(std::uint32_t h)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", h);
    return buf;
}

// Text as UTF-8: kept when it is valid UTF-8 already (the system's own texts,
// a script's answers), otherwise read as CP1252 (a drawing's names).
std::string Utf8(const std::string& t)
{
    size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size() || (n == 2 && c < 0xC2))
            return Cp1252ToUtf8(t);
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80)
                return Cp1252ToUtf8(t);
        i += n;
    }
    return t;
}

std::string Stringhe(const std::vector<std::string>& v)
{
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + JsonString(Utf8(v[i]));
    return s + "]";
}

// One created entity as JSON: handle, kind, points, name.
std::string Entita(const CEnt* e)
{
    std::string tipo, punti, nome;
    switch (e->GetType()) {
    case 1:
        tipo = "point";
        punti = Punto(static_cast<const CEntPnt*>(e)->GetPnt());
        break;
    case 2:
        tipo = "line";
        punti = Punto(static_cast<const CEntLine*>(e)->GetLine().start) + "," +
                Punto(static_cast<const CEntLine*>(e)->GetLine().end);
        break;
    case 3:
        tipo = "circle";
        punti = Punto(static_cast<const CEntCircle*>(e)->GetCircle().center);
        break;
    case 4:
        tipo = "arc";
        punti = Punto(static_cast<const CEntArc*>(e)->GetArc().center);
        break;
    case 5: {
        tipo = "polyline";
        const auto* p = static_cast<const CEntPolyline3D*>(e);
        for (unsigned i = 0; i < p->GetNoPathVertex(); ++i)
            punti += (i ? "," : "") + Punto(p->GetPathVertex(i)->GetPnt());
        break;
    }
    case 12: {
        // A 2-D polyline's points taken from its coordinate system to the world's.
        tipo = "polyline";
        const auto* p = static_cast<const CEntPolyline2D*>(e);
        const CEntPolyline2DWorldConverter world(p);
        for (unsigned i = 0; i < p->GetNoPathVertex(); ++i)
            punti += (i ? "," : "") + Punto(world.GetWorldPos(p->GetPathVertex(i)));
        break;
    }
    case 6:
        tipo = "text";
        punti = Punto(static_cast<const CEntText*>(e)->GetText().GetPoint());
        nome = static_cast<const CEntText*>(e)->GetText().GetContext().GetString().str();
        break;
    case 8: {
        tipo = "insert";
        const CEntInsert* ins = e->GetEntInsert();
        punti = Punto(ins->GetPnt());
        if (ins->GetNoAttribs() > 0 && ins->GetAttrib(0))
            nome = ins->GetAttrib(0)->GetValue().str();
        break;
    }
    default:
        tipo = "kind" + std::to_string(e->GetType());
        break;
    }
    std::string s = "{\"handle\":\"" + Esadecimale(e->GetHandle()) + "\",\"kind\":\"" + tipo + "\",\"points\":[" +
                    punti + "]";
    if (!nome.empty())
        s += ",\"name\":" + JsonString(Utf8(nome));
    return s + "}";
}

std::set<const void*> Contenuto(CData* data, std::set<const void*>& layer)
{
    std::set<const void*> s;
    CEntIterator it = data->GetMainDrawing()->GetEntTable()->GetEntCollection().GetIterator();
    while (CEnt* e = it.GetNext())
        s.insert(e);
    CLayerTable* t = data->GetMainDrawing()->GetLayerTable();
    for (unsigned i = 0; i < t->GetNoItems(); ++i)
        layer.insert(t->GetItemNo(i));
    return s;
}

int Run(const std::vector<std::string>& args)
{
    Args a;
    if (!a.Parse(kName,
                 {{"--drawing", ""}, {"--script", ""}, {"--output", "-o"}, {"--file", ""}, {"--image", ""},
                  {"--book", ""}, {"--points", ""}},
                 args))
        return a.Exit();
    if (a.Positional().size() != 1)
        return UsageError(kName, "indicare uno strumento (rilievo tool --help li elenca)");
    const ToolEntry* tool = FindTool(a.Positional()[0]);
    if (!tool)
        return UsageError(kName, "strumento sconosciuto '" + a.Positional()[0] + "'");
    if (!a.Has("--script"))
        return UsageError(kName, "manca --script EVENTI");

    ToolScript script;
    std::string errore;
    if (!ReadToolScript(a.Value("--script"), script, errore)) {
        std::fprintf(stderr, "%s: %s\n", a.Value("--script").c_str(), errore.c_str());
        return ExitFailed;
    }

    CFixedPitchFont::RegisterDefault();
    CLumaEng eng;
    CACADSystemVars vars;
    if (a.Has("--drawing")) {
        if (!ReadDrawingDxf(eng.GetData(), &vars, a.Value("--drawing"), false, DxfReading::kRecover))
            return ExitFailed;
    }
    ToolOptions opzioni;
    opzioni.file = a.Value("--file");
    opzioni.image = a.Value("--image");
    if (!opzioni.image.empty() && !eng.ImageLoad(opzioni.image)) {
        std::fprintf(stderr, "%s: immagine non leggibile (PNG o PGM)\n", opzioni.image.c_str());
        return ExitFailed;
    }
    // The field book drawn as survey symbols, part of the input.
    Book libretto;
    BookSymbols simboli;
    if (a.Has("--book")) {
        if (!LoadBook(libretto, a.Value("--book"), errore)) {
            std::fprintf(stderr, "%s\n", errore.c_str());
            return ExitFailed;
        }
        simboli = DrawBookSymbols(eng, *libretto.lib);
    }
    // A points file drawn as named points, part of the input.
    if (a.Has("--points")) {
        TPuntiFile punti;
        if (!ReadPoints(a.Value("--points"), punti, errore)) {
            std::fprintf(stderr, "%s\n", errore.c_str());
            return ExitFailed;
        }
        CDisPtNome nominati(eng);
        for (const TPuntoFile& p : punti.punti)
            nominati.AggiungiPunto(p.e, p.n, EstValido(p.h) ? p.h : 0.0, p.nome, p.codice);
    }
    std::set<const void*> layerPrima;
    const std::set<const void*> prima = Contenuto(eng.GetData(), layerPrima);
    std::vector<std::uint32_t> handlePrima;
    {
        CEntIterator it = eng.GetData()->GetMainDrawing()->GetEntTable()->GetEntCollection().GetIterator();
        while (CEnt* e = it.GetNext())
            handlePrima.push_back(e->GetHandle());
    }

    ScriptSink sink(script, false);
    hostui::ScopedSink scoped(sink);
    CDisPtNome dis(eng);
    ToolContext ctx{eng, opzioni, dis};
    CRapportoUtensile::Corrente().Pulisci();
    const ToolRunResult r = RunTool(eng, *tool, ctx, script);

    // What the run left: entities and layers not in the input, entities gone.
    std::set<const void*> layerDopo;
    const std::set<const void*> dopo = Contenuto(eng.GetData(), layerDopo);
    std::string creati;
    {
        CEntIterator it = eng.GetData()->GetMainDrawing()->GetEntTable()->GetEntCollection().GetIterator();
        while (CEnt* e = it.GetNext())
            if (!prima.count(e))
                creati += (creati.empty() ? "" : ",") + Entita(e);
        CLayerTable* t = eng.GetData()->GetMainDrawing()->GetLayerTable();
        for (unsigned i = 0; i < t->GetNoItems(); ++i)
            if (!layerPrima.count(t->GetItemNo(i)))
                creati += (creati.empty() ? "" : ",") + std::string("{\"kind\":\"layer\",\"name\":") +
                          JsonString(Utf8(t->GetItemNo(i)->GetName().str())) + "}";
    }
    std::set<std::uint32_t> handleDopo;
    {
        CEntIterator it = eng.GetData()->GetMainDrawing()->GetEntTable()->GetEntCollection().GetIterator();
        while (CEnt* e = it.GetNext())
            handleDopo.insert(e->GetHandle());
    }
    std::string rimossi;
    for (std::uint32_t h : handlePrima)
        if (!handleDopo.count(h))
            rimossi += (rimossi.empty() ? "\"" : ",\"") + Esadecimale(h) + "\"";
    const std::string rapporto = CRapportoUtensile::Corrente().Vuoto() ? "{}" : CRapportoUtensile::Corrente().Json();

    std::printf("{\"tool\":%s,\"ended\":%s,\"tools_made\":%d,\"tools_deleted\":%d,\"default_restored\":%s,"
                "\"events_open\":%d,\"prompts\":%s,\"messages\":%s,\"created\":[%s],\"removed\":[%s],\"report\":%s}\n",
                JsonString(tool->name).c_str(), r.ended ? "true" : "false", r.toolsMade, r.toolsDeleted,
                r.defaultRestored ? "true" : "false", r.eventsOpen, Stringhe(eng.GetPrompts()).c_str(),
                Stringhe(sink.messages).c_str(), creati.c_str(), rimossi.c_str(), rapporto.c_str());
    if (!r.Sound()) {
        if (!r.started)
            std::fprintf(stderr, "lo strumento non si e' avviato\n");
        else if (!r.ended)
            std::fprintf(stderr, "lo strumento e' ancora in esecuzione alla fine del copione\n");
        else
            std::fprintf(stderr, "invarianti non rispettate: strumenti %d creati, %d eliminati; eventi aperti %d\n",
                         r.toolsMade, r.toolsDeleted, r.eventsOpen);
        return ExitFailed;
    }
    // A tool that refused its input with an error (an outline crossing
    // itself, an unreadable answer) ran soundly but computed nothing.
    if (sink.errors > 0)
        return ExitFailed;
    if (a.Has("--book") && BookChanged(simboli)) {
        if (!SaveBook(libretto, a.Value("--book"), errore)) {
            std::fprintf(stderr, "%s\n", errore.c_str());
            return ExitFailed;
        }
        std::fprintf(stderr, "libretto salvato: %s\n", a.Value("--book").c_str());
    }
    if (a.Has("--output")) {
        CDxfWriteStats stats;
        std::string messaggio;
        if (!SaveDrawingDxf(eng.GetData(), &vars, a.Value("--output"), stats, messaggio)) {
            std::fprintf(stderr, "%s\n", messaggio.c_str());
            return ExitFailed;
        }
    }
    return ExitOk;
}

const Register registrazione({kName, "esegue uno strumento di disegno guidato da un copione di eventi", Help(), Run});

}  // namespace

}  // namespace cli
