// SPDX-License-Identifier: MIT
// `rilievo gps`: the GPS book — import of receiver points, listing, the
// coordinate systems, the conversion to a plane system (transform), the fits
// on common points (fit) and the map shift (shift).
#include "args.h"
#include "command.h"
#include "gps_book.h"

#include <CalcCoordLibGps.h>
#include <LibGps.h>
#include <zor0util.h>
#include <zor2cogr.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace {
const char* kHelp =
    "uso: rilievo gps COMANDO ...\n"
    "  import FILE.csv -o LIBRETTO [--group NOME]\n"
    "      aggiunge al libretto GPS (creato se manca) un gruppo con i punti del file:\n"
    "      righe nome,lat,lon,h,antenna[,qualità[,codici[,descrizione]]] in gradi e metri,\n"
    "      campo vuoto = non valido, '#' commento; codici di due lettere uniti da '.'\n"
    "      (OR: adattamento planimetrico, QU: adattamento delle quote)\n"
    "  show LIBRETTO                    elenca gruppi e punti\n"
    "  systems [LIBRETTO]               elenca i sistemi di coordinate (predefiniti e del libretto)\n"
    "  transform LIBRETTO --to SISTEMA [--geoid FILE.gtx] [--shift-grid FILE.gsb] [--csv FILE]\n"
    "      converte ogni gruppo nel SISTEMA (EPSG:n o nome dell'archivio), salva il libretto e\n"
    "      scrive nome,E,N,H,descrizione (predefinito LIBRETTO.csv); H = h - antenna - N\n"
    "      (N dal geoide; senza geoide le quote sono ellissoidiche)\n"
    "  fit LIBRETTO --common PUNTI [--heights] [--exclude NOME]... [--local tm|cassini] [--csv FILE]\n"
    "      [--origin NOME [--scale S] [--rotation GON]] [--apply [--tolerance M]]\n"
    "      rototraslazione (o quote con --heights) sui punti comuni con nome (ogni file di\n"
    "      punti: nome,E,N[,H], l'elenco di rilievo reduce, un libretto)\n"
    "      --apply: calcola con la rototraslazione (e le quote con --heights) le coordinate\n"
    "      locali di ogni punto di ogni gruppo, le salva nel libretto e scrive\n"
    "      nome,est,nord,quota,res_e,res_n,res_h (--csv, predefinito LIBRETTO.csv); gli\n"
    "      scarti dei punti comuni oltre --tolerance M sono segnalati\n"
    "  shift LIBRETTO --common PUNTI.csv --to SISTEMA [--csv FILE]\n"
    "      spostamento medio tra GPS e cartografia, conservato nelle conversioni dei gruppi";

int Usage(const std::string& msg)
{
    return cli::UsageError("gps", msg);
}

int Fail(const std::string& msg)
{
    std::fprintf(stderr, "rilievo gps: %s\n", msg.c_str());
    return cli::ExitFailed;
}

// Two-letter codes of the survey code word.
bool CodeBits(const std::string& text, uint32_t& bits)
{
    static const struct {
        const char* name;
        uint32_t bit;
    } kCodici[] = {{"OR", COD_OR}, {"QU", COD_QU}, {"PO", COD_PO}, {"IA", COD_IA}, {"OC", COD_OC},
                   {"QI", COD_QI}, {"IL", COD_IL}, {"FL", COD_FL}, {"CL", COD_CL}, {"NC", COD_NC},
                   {"NV", COD_NV}, {"NP", COD_NP}, {"NT", COD_NT}, {"PD", COD_PD}};
    bits = 0;
    if (text.empty())
        return true;
    for (const std::string& c : cli::CsvFields([&] {
             std::string t = text;
             for (char& ch : t)
                 if (ch == '.')
                     ch = ',';
             return t;
         }())) {
        bool found = false;
        for (const auto& k : kCodici)
            if (c == k.name) {
                bits |= k.bit;
                found = true;
            }
        if (!found)
            return false;
    }
    return true;
}

int Import(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("gps import", {{"--output", "-o"}, {"--group"}}, args))
        return a.Exit();
    if (a.Positional().size() > 1)
        return Usage("un solo file da importare");
    const std::string file = a.Positional().empty() ? std::string() : a.Positional()[0];
    const std::string book = a.Value("--output");
    std::string group = a.Value("--group");
    if (file.empty() || book.empty())
        return Usage("import vuole FILE.csv e -o LIBRETTO");
    cli::GpsBook b;
    std::string err;
    if (!cli::LoadOrNewGpsBook(b, book, err))
        return Fail(err);
    std::vector<cli::CsvRow> rows;
    if (!cli::ReadCsv(file, rows, err))
        return Fail(err);
    if (group.empty())
        group = std::filesystem::path(file).stem().string();
    CGrpGps* g = b.lib->AddGrp();
    g->SetLabels(group, "", "", "");
    g->SetTrasf(true);
    int gi = b.lib->GetGrpArSize() - 1;
    const cogr::TEllissoide wgs = cogr::EllWgs84();
    for (const cli::CsvRow& r : rows) {
        const auto& f = r.fields;
        auto bad = [&](const std::string& why) {
            return Fail(file + ", riga " + std::to_string(r.line) + ": " + why);
        };
        if (f.size() < 5 || f.size() > 8)
            return bad("attesi nome,lat,lon,h,antenna[,qualità[,codici[,descrizione]]]");
        if (f[0].empty())
            return bad("manca il nome del punto");
        double v[4];
        for (int k = 0; k < 4; ++k)
            if (!cli::CsvNumber(f[size_t(k) + 1], v[k]))
                return bad("numero non valido '" + f[size_t(k) + 1] + "'");
        if ((cogr::Valido(v[0]) && std::fabs(v[0]) > 90) || (cogr::Valido(v[1]) && std::fabs(v[1]) > 180))
            return bad("latitudine o longitudine fuori campo");
        double q = 0;
        if (f.size() > 5 && !f[5].empty() && (!cli::CsvNumber(f[5], q) || q != std::floor(q) || std::fabs(q) > 1e9))
            return bad("qualità non valida '" + f[5] + "'");
        uint32_t bits = 0;
        if (f.size() > 6 && !CodeBits(f[6], bits))
            return bad("codici non validi '" + f[6] + "'");
        CPunGps* p = b.lib->AddPun(gi);
        p->SetNome(f[0]);
        p->SetLat(v[0]);
        p->SetLong(v[1]);
        p->SetElev(v[2]);
        p->SetAltAnt(v[3]);
        p->SetQua(static_cast<int>(q));
        p->SetCodeEgn(bits);
        if (f.size() > 7)
            p->SetCode(f[7]);
        if (cogr::Valido(v[0]) && cogr::Valido(v[1]) && cogr::Valido(v[2])) {
            double X, Y, Z;
            cogr::GeodToGeoc(wgs, v[0], v[1], v[2], X, Y, Z);
            p->SetGeocX(X);
            p->SetGeocY(Y);
            p->SetGeocZ(Z);
        }
    }
    if (!cli::SaveGpsBook(b, book, err))
        return Fail(err);
    std::printf("gruppo '%s': %d punti importati in %s\n", group.c_str(), b.lib->GetPunArSize(gi), book.c_str());
    return cli::ExitOk;
}

std::string V(double v, int d)
{
    const std::string s = cli::CsvValue(v, d);
    return s.empty() ? "-" : s;
}

int Show(const std::vector<std::string>& all)
{
    cli::Args a;
    if (!a.Parse("gps show", {}, all))
        return a.Exit();
    const std::vector<std::string>& args = a.Positional();
    if (args.size() != 1)
        return Usage("show vuole un LIBRETTO");
    cli::GpsBook b;
    std::string err;
    if (!cli::LoadGpsBook(b, args[0], err))
        return Fail(err);
    const CLibGps& lib = *b.lib;
    std::printf("libretto GPS %s (versione %d): %d gruppi, %d punti\n", args[0].c_str(), lib.GetVersione(),
                lib.GetGrpArSize(), lib.GetNuTotPun());
    for (int g = 0; g < lib.GetGrpArSize(); ++g) {
        const CGrpGps* grp = lib.GetGrpAt(g);
        const CConvCoord& c = grp->GetConvCoord();
        std::printf("gruppo %d '%s': trasformazione %s, elaborazione %d, sistema %s\n", g + 1, grp->GetNome().c_str(),
                    grp->GetTrasf() ? "sì" : "no", grp->GetCdElab(),
                    c.HasSistema() ? c.GetSistema().Nome.c_str() : "(nessuno)");
        for (int i = 0; i < lib.GetPunArSize(g); ++i) {
            const CPunGps* p = lib.GetPunAt(g, i);
            std::printf("  %-12s lat %s lon %s h %s ant %s q %d cod %u  E %s N %s H %s  %s\n", p->GetNomeChar(),
                        V(p->GetLat(), 9).c_str(), V(p->GetLong(), 9).c_str(), V(p->GetElev(), 3).c_str(),
                        V(p->GetAltAnt(), 3).c_str(), p->GetQua(), p->GetCodeEgn(), V(p->GetCoordX(), 4).c_str(),
                        V(p->GetCoordY(), 4).c_str(), V(p->GetCoordZ(), 4).c_str(), p->GetCode().c_str());
        }
    }
    return cli::ExitOk;
}

int Systems(const std::vector<std::string>& all)
{
    cli::Args a;
    if (!a.Parse("gps systems", {}, all))
        return a.Exit();
    const std::vector<std::string>& args = a.Positional();
    if (args.size() > 1)
        return Usage("systems vuole al più un LIBRETTO");
    cli::GpsBook b;
    std::string err;
    if (args.size() == 1 && !cli::LoadGpsBook(b, args[0], err))
        return Fail(err);
    static const char* kEll[] = {"", "Internazionale 1924", "WGS84", "GRS80", "Bessel 1841"};
    static const char* kHelm[] = {"nessuna", "position vector", "coordinate frame"};
    for (int i = 0; i < b.map->GetNuSistemi(); ++i) {
        const cogr::TSistemaCoord* s = b.map->GetSistemaAt(i);
        const std::string id = s->Epsg ? "EPSG:" + std::to_string(s->Epsg) : std::string("(utente)");
        const std::string ell = s->IdEllissoide >= 1 && s->IdEllissoide <= 4
                                    ? kEll[s->IdEllissoide]
                                    : "a " + V(s->Ell.a, 3) + " 1/f " + V(1 / s->Ell.f, 9);
        std::printf("%-11s %-24s %s, %s lat0 %s lon0 %s k0 %s FE %s FN %s, Helmert %s%s%s\n", id.c_str(),
                    s->Nome.c_str(), ell.c_str(),
                    s->Proiezione == cogr::PROIEZ_CASSINI ? "Cassini-Soldner" : "Trasversa di Mercatore",
                    V(s->Lat0, 6).c_str(), V(s->Lon0, 6).c_str(), V(s->K0, 6).c_str(), V(s->Fe, 3).c_str(),
                    V(s->Fn, 3).c_str(), kHelm[s->Helmert.Convenzione], s->GrigliaNTv2.empty() ? "" : ", griglia ",
                    s->GrigliaNTv2.c_str());
    }
    return cli::ExitOk;
}

int Transform(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("gps transform", {{"--to"}, {"--geoid"}, {"--shift-grid"}, {"--csv"}}, args))
        return a.Exit();
    if (a.Positional().size() > 1)
        return Usage("un solo libretto");
    const std::string book = a.Positional().empty() ? std::string() : a.Positional()[0];
    const std::string to = a.Value("--to"), geoid = a.Value("--geoid"), grid = a.Value("--shift-grid");
    std::string csv = a.Value("--csv");
    if (book.empty() || to.empty())
        return Usage("transform vuole LIBRETTO e --to SISTEMA");
    if (csv.empty())
        csv = book + ".csv";
    cli::GpsBook b;
    std::string err;
    if (!cli::LoadGpsBook(b, book, err))
        return Fail(err);
    const cogr::TSistemaCoord* sys = cli::GpsSystem(*b.map, to, "transform");
    if (!sys)
        return cli::ExitFailed;
    cogr::TSistemaCoord s = *sys;
    if (!geoid.empty()) {
        cogr::CGrigliaGeoide g;
        if (!g.CaricaFile(geoid, err))
            return Fail(err);
    }
    if (!grid.empty()) {
        cogr::CGrigliaNTv2 g;
        if (!g.CaricaFile(grid, err))
            return Fail(err);
        s.GrigliaNTv2 = grid;
    }
    CLibGps& lib = *b.lib;
    std::set<std::string> sospesi;
    for (int g = 0; g < lib.GetGrpArSize(); ++g) {
        CGrpGps* grp = lib.GetGrpAt(g);
        grp->GetConvCoord().SetSistema(s);
        grp->GetConvCoord().SetFileGeoide(geoid);
        grp->SetCdElab(static_cast<short>(grp->GetCdElab() | 1));
        if (grp->GetConvCoord().ShiftSospeso())
            sospesi.insert(grp->GetConvCoord().GetSistemaShift());
    }
    // A map shift belongs to the system it was computed for.
    for (const std::string& altro : sospesi)
        std::printf("spostamento non applicato: calcolato per %s\n", altro.c_str());
    std::printf("conversione in %s (%s)...\n", s.Nome.c_str(), to.c_str());
    const int n = FCalcCoordLibGps(&lib, nullptr);
    CSalvaFile out;
    if (!out.Apre(csv))
        return Fail(out.Errore());
    // Rows gathered in a buffer written a megabyte at a time.
    std::string buf = "name,E,N,H,description\n";
    for (int g = 0; g < lib.GetGrpArSize(); ++g)
        for (int i = 0; i < lib.GetPunArSize(g); ++i) {
            const CPunGps* p = lib.GetPunAt(g, i);
            buf += cli::CsvText(p->NomeRef());
            for (double v : {p->GetCoordX(), p->GetCoordY(), p->GetCoordZ()}) {
                buf += ',';
                buf += cli::CsvValue(v, 4);
            }
            buf += ',';
            buf += cli::CsvText(p->SecScriRef());
            buf += '\n';
            if (buf.size() > (1u << 20)) {
                out.Scrive(buf);
                buf.clear();
            }
        }
    if (!out.Scrive(buf) || !out.Conferma())
        return Fail(out.Errore());
    if (!cli::SaveGpsBook(b, book, err))
        return Fail(err);
    std::printf("punti convertiti: %d; non convertiti: %d\n", n, lib.GetNuTotPun() - n);
    if (geoid.empty())
        std::printf("nessun geoide: le quote H sono ellissoidiche (h - antenna)\n");
    std::printf("libretto aggiornato: %s\ncoordinate: %s\n", book.c_str(), csv.c_str());
    return cli::ExitOk;
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage("manca il comando (import, show, systems, transform, fit, shift)");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const std::string& c = args[0];
    if (c == "import")
        return Import(rest);
    if (c == "show")
        return Show(rest);
    if (c == "systems")
        return Systems(rest);
    if (c == "transform")
        return Transform(rest);
    if (c == "fit")
        return cli::GpsFit(rest);
    if (c == "shift")
        return cli::GpsShift(rest);
    return cli::NotASubcommand("gps", "comando sconosciuto", c);
}

cli::Register reg({"gps", "libretto GPS: importa, converte in coordinate piane, adatta su punti comuni", kHelp, Run});
}  // namespace

namespace cli {
const cogr::TSistemaCoord* GpsSystem(const cogr::CLibMap& map, const std::string& name, const char* cmd)
{
    const cogr::TSistemaCoord* s = map.TrovaSistema(name);
    if (!s)
        std::fprintf(stderr, "rilievo gps %s: sistema sconosciuto '%s' (rilievo gps systems)\n", cmd, name.c_str());
    return s;
}
}  // namespace cli
