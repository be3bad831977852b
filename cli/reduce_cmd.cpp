// SPDX-License-Identifier: MIT
// `rilievo reduce`: reduces every observation of a field book and computes
// the coordinates of stations and points, then saves the book and writes a
// coordinate list.
//
// The command line gives the known points; the field book's station solver
// places and orients the stations and computes the points.
#include "args.h"
#include "book_file.h"
#include "command.h"
#include "csv.h"
#include "points_file.h"
#include "terminal.h"

#include <CalcStazioni.h>
#include <LibCmp.h>
#include <hostui.h>
#include <zor0util.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
const char* kHelp =
    "uso: rilievo reduce LIBRETTO [--station NOME|#N=E,N,H[,AZ]]... [--csv FILE] [--json] [--quiet]\n"
    "  Riduce le misure del libretto (distanze orizzontali e dislivelli secondo le\n"
    "  impostazioni del libretto) e calcola le coordinate di stazioni e punti; salva il\n"
    "  libretto e scrive l'elenco delle coordinate (nome, est, nord, quota, codice).\n"
    "  Se nulla del libretto ha coordinate note, la prima stazione è posta in E 0, N 0,\n"
    "  H 0 con orientamento 0 (sistema locale); una stazione senza AZ e senza punti noti\n"
    "  in vista è orientata a 0 gon.\n"
    "  --station NOME=E,N,H[,AZ]  coordinate note di una stazione o di un punto di\n"
    "                             orientamento; H vuota: senza quota; AZ (gon): correzione\n"
    "                             d'orientamento della stazione (azimut = AZ + lettura)\n"
    "  --station #N=E,N,H[,AZ]    lo stesso per la N-esima stazione del libretto (1, 2, ...\n"
    "                             nell'ordine del libretto), anche senza nome\n"
    "  --csv FILE                 elenco delle coordinate (predefinito: LIBRETTO.csv); i valori\n"
    "                             non validi sono campi vuoti\n"
    "  --json                     un oggetto JSON su standard output: stations (name, e, n, h,\n"
    "                             orientation, frame), computed, without\n"
    "  --quiet, -q                senza l'avanzamento del lavoro sul terminale";

struct Noto {
    double x = VAL_NON_VALIDO, y = VAL_NON_VALIDO, z = VAL_NON_VALIDO;
    std::optional<double> az;
};

// A number of --station: empty or "-" is no value (invalid).
bool ParseNumber(const std::string& t, double& v)
{
    std::string s = t;
    StringTrimBoth(s);
    if (s.empty() || s == "-") {
        v = VAL_NON_VALIDO;
        return true;
    }
    return DoubleDaTesto(s, v);
}

bool ParseStation(const std::string& text, std::string& name, Noto& n)
{
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    // Names are stored as CP1252; the command line gives them in UTF-8.
    name = cli::Cp1252(text.substr(0, eq));
    std::vector<std::string> f;
    std::stringstream ss(text.substr(eq + 1));
    std::string cell;
    while (std::getline(ss, cell, ','))
        f.push_back(cell);
    if (!text.empty() && text.back() == ',')
        f.emplace_back();
    if (f.size() < 3 || f.size() > 4)
        return false;
    if (!ParseNumber(f[0], n.x) || !ParseNumber(f[1], n.y) || !ParseNumber(f[2], n.z))
        return false;
    if (!EstValido(n.x) || !EstValido(n.y))
        return false;
    if (f.size() == 4) {
        double az = 0;
        if (!ParseNumber(f[3], az))
            return false;
        if (EstValido(az))
            n.az = az;
    }
    return true;
}

// A value in the listing on the terminal: "-" when invalid.
std::string Listato(double v)
{
    return EstValido(v) ? StringDaDouble(v, 0, 4) : std::string("-");
}

std::string Come(const CCalcStazioni::TEsito& e)
{
    switch (e.Come) {
    case CCalcStazioni::EOrient::Dato:
        return "orientamento dato";
    case CCalcStazioni::EOrient::SuPunto:
        return "orientata su " + e.NomeRif;
    case CCalcStazioni::EOrient::Zero:
        return "orientamento 0 gon (nessun punto noto in vista)";
    case CCalcStazioni::EOrient::Nessuno:
        break;
    }
    return "";
}

// A number of the JSON object: null when invalid.
std::string JsonNum(double v)
{
    return EstValido(v) ? StringDaDouble(v, 0, 4) : std::string("null");
}

std::string JsonText(const std::string& s)
{
    std::string j = "\"";
    for (const char c : cli::Utf8(s)) {
        if (c == '"' || c == '\\')
            j += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            j += b;
            continue;
        }
        j += c;
    }
    return j + "\"";
}

// The frame a station was placed in.
const char* Frame(const CCalcStazioni::TEsito& e)
{
    return !e.Coord ? "nessuno" : e.Locale ? "locale" : "noto";
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("reduce", {{"--station", "", true, true}, {"--csv"}, {"--json", "", false}, cli::kQuiet}, args))
        return a.Exit();
    if (a.Positional().empty())
        return cli::UsageError("reduce", "manca il libretto");
    if (a.Positional().size() > 1)
        return cli::UsageError("reduce", "un solo libretto");
    const std::string bookPath = a.Positional()[0];
    std::string csvPath = a.Value("--csv");
    const bool json = a.Has("--json");
    std::map<std::string, Noto> noti;
    std::map<long long, Noto> notiPos;
    for (const std::string& v : a.Values("--station")) {
        std::string name;
        Noto n;
        if (!ParseStation(v, name, n))
            return cli::UsageError("reduce", "--station non valido: " + v + " (NOME=E,N,H[,AZ] o #N=E,N,H[,AZ])");
        if (long long pos = 0; name.size() > 1 && name[0] == '#' && InteroDaTesto(name.substr(1), pos)) {
            if (pos < 1)
                return cli::UsageError("reduce", "--station " + v + ": le stazioni si contano da #1");
            notiPos[pos] = n;
        } else {
            noti[name] = n;
        }
    }
    if (csvPath.empty())
        csvPath = bookPath + ".csv";

    cli::Book b;
    std::string error;
    if (!cli::LoadBook(b, bookPath, error)) {
        std::fprintf(stderr, "rilievo reduce: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    CLibCmp& lib = *b.lib;
    CCalcStazioni calcolo(lib);
    for (const auto& [name, n] : noti)
        calcolo.SetNoto(name, {n.x, n.y, n.z, n.az});
    for (const auto& [pos, n] : notiPos) {
        if (pos > calcolo.GetNuSta()) {
            std::fprintf(stderr, "rilievo reduce: --station #%lld: il libretto ha %d stazioni\n", pos,
                         calcolo.GetNuSta());
            return cli::ExitFailed;
        }
        calcolo.SetNotoSta(static_cast<int>(pos - 1), {n.x, n.y, n.z, n.az});
    }
    {
        cli::TerminalSink sink(a.Has("--quiet") || json);
        hostui::ScopedSink scoped(sink);
        hostui::Progress("calcolo delle coordinate", 0, 1);
        calcolo.Calcola();
        sink.EndProgress();
    }

    int conCoord = 0;
    int senza = 0;
    std::string stazioni;
    int posizione = 0;
    if (calcolo.GetSistemaLocale() && !json)
        std::printf("nessuna coordinata nota: sistema locale con la prima stazione in E 0, N 0, H 0, "
                    "orientamento 0 gon\n");
    for (const CCalcStazioni::TEsito& si : calcolo.GetEsiti()) {
        const CSta* s = si.Sta;
        ++posizione;
        const std::string nome = s->GetNome().empty() ? "#" + std::to_string(posizione) : cli::Utf8(s->GetNome());
        const int n = lib.GetPunArSize(si.Job, si.Ind);
        for (int k = 0; k < n; ++k)
            ++(lib.GetPunAt(si.Job, si.Ind, k)->EstValidoXY() ? conCoord : senza);
        if (json) {
            stazioni += std::string(stazioni.empty() ? "" : ",") + "{\"name\":" + JsonText(s->GetNome()) +
                        ",\"e\":" + JsonNum(s->GetCoordX()) + ",\"n\":" + JsonNum(s->GetCoordY()) +
                        ",\"h\":" + JsonNum(s->GetCoordZ()) +
                        ",\"orientation\":" + JsonNum(si.Orientata ? s->GetAnCoAz() : VAL_NON_VALIDO) +
                        ",\"frame\":\"" + Frame(si) + "\"}";
        } else if (!si.Coord) {
            std::printf("stazione %s: coordinate non note, punti non calcolati\n", nome.c_str());
        } else {
            std::printf("stazione %s: E %s N %s H %s, %s (correzione %s gon)\n", nome.c_str(),
                        Listato(s->GetCoordX()).c_str(), Listato(s->GetCoordY()).c_str(),
                        Listato(s->GetCoordZ()).c_str(), cli::Utf8(Come(si)).c_str(), Listato(s->GetAnCoAz()).c_str());
        }
    }
    // The list is written whole through a safe save once complete.
    TPuntiFile punti;
    {
        cli::TerminalSink sink(a.Has("--quiet") || json);
        hostui::ScopedSink scoped(sink);
        cli::BookPoints(lib, punti);
        sink.EndProgress();
    }
    if (!SalvaFileSicuro(csvPath, cli::PointsText(punti), error)) {
        std::fprintf(stderr, "rilievo reduce: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    if (!cli::SaveBook(b, bookPath, error)) {
        std::fprintf(stderr, "rilievo reduce: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    if (json) {
        std::printf("{\"stations\":[%s],\"computed\":%d,\"without\":%d,\"frame\":\"%s\"}\n", stazioni.c_str(),
                    conCoord, senza, calcolo.GetSistemaLocale() ? "locale" : "noto");
        return cli::ExitOk;
    }
    std::printf("punti con coordinate: %d; senza coordinate: %d\n", conCoord, senza);
    std::printf("libretto aggiornato: %s\nelenco delle coordinate: %s\n", bookPath.c_str(), csvPath.c_str());
    return cli::ExitOk;
}

cli::Register reg({"reduce", "riduce le misure di un libretto e calcola le coordinate", kHelp, Run});
}  // namespace
