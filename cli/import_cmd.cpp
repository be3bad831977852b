// SPDX-License-Identifier: MIT
// `rilievo import`: converts an instrument file into jobs, stations and
// points appended to a field book (created when it does not exist). The
// format is found from the file's content unless given; `--detect` only
// tells the formats of files, `--list-formats` lists them all.
#include "args.h"
#include "book_file.h"
#include "command.h"
#include "dxf_summary.h"
#include "terminal.h"

#include <FConvFile.h>
#include <Formati.h>
#include <LibCmp.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr size_t kScartateJson = 20;   // skipped lines listed by --json
constexpr size_t kScartateDette = 3;   // and in the summary on the terminal

std::string Help()
{
    std::string h =
        "uso: rilievo import FILE [-o LIBRETTO] [--format F] [--json] [--codes TABELLA] [--quiet]\n"
        "     rilievo import --detect FILE... [--json]\n"
        "     rilievo import --list-formats\n"
        "  Importa il file dello strumento nel libretto delle misure LIBRETTO (creato se\n"
        "  non esiste, altrimenti i dati si aggiungono in coda; senza -o, FILE con\n"
        "  l'estensione .libretto, accanto a FILE).\n"
        "  Senza --format il formato si riconosce dal contenuto del file (l'estensione\n"
        "  decide solo fra formati che il contenuto lascia pari). Un file non letto fino\n"
        "  in fondo, o in cui nessun dato è riconosciuto, lascia il libretto com'era.\n"
        "  --format F     il formato, fra:\n";
    for (const TFormato& f : Formati()) {
        const std::string v = f.valore;
        h += "                 " + v + std::string(v.size() < 7 ? 7 - v.size() : 1, ' ') + f.descrizione + "\n";
    }
    h += "  --detect       non importa: per ogni FILE scrive FILE<TAB>formati (il primo è\n"
         "                 quello scelto) o FILE<TAB>?<TAB>motivo; esce con 1 se un file\n"
         "                 non è riconosciuto\n"
         "  --list-formats elenca i formati: valore, estensioni, descrizione\n"
         "  --json         il risultato come oggetto JSON sull'output\n"
         "  --codes FILE   tabella di conversione dei codici (righe CODICE = CODICE RILIEVO [| ATTRIBUTO])\n"
         "  -o LIBRETTO    file del libretto\n"
         "  --quiet, -q    senza l'avanzamento del lavoro sul terminale";
    return h;
}

int ElencaFormati()
{
    for (const TFormato& f : Formati())
        std::printf("%s\t%s\t%s\n", f.valore, f.estensioni, f.descrizione);
    return cli::ExitOk;
}

std::string Candidati(const std::vector<const TFormato*>& fs, const char* sep)
{
    std::string s;
    for (const TFormato* f : fs)
        s += (s.empty() ? "" : sep) + std::string(f->valore);
    return s;
}

int Riconosce(const std::vector<std::string>& files, bool json)
{
    bool tutti = true;
    std::string out = "[";
    for (const std::string& file : files) {
        cli::FileInLavoro lavoro(file);
        // A folder or an unreadable file is refused with the reason of the
        // file, not read as an empty one.
        std::string perche = cli::ProblemaLettura(file);
        const auto fs = perche.empty() ? RiconosciFormato(file, &perche) : std::vector<const TFormato*>();
        tutti = tutti && !fs.empty();
        if (json) {
            out += std::string(out.size() > 1 ? "," : "") + "{\"file\":" + cli::JsonString(file) + ",\"formats\":[";
            for (size_t i = 0; i < fs.size(); ++i)
                out += std::string(i ? "," : "") + "\"" + fs[i]->valore + "\"";
            out += "]";
            if (fs.empty())
                out += ",\"reason\":" + cli::JsonString(perche);
            out += "}";
        } else if (fs.empty()) {
            std::printf("%s\t?\t%s\n", file.c_str(), perche.c_str());
        } else {
            std::printf("%s\t%s\n", file.c_str(), Candidati(fs, ",").c_str());
        }
    }
    if (json)
        std::printf("%s]\n", out.c_str());
    return tutti ? cli::ExitOk : cli::ExitFailed;
}

std::string LibrettoAccanto(const std::string& file)
{
    std::filesystem::path p(file);
    p.replace_extension(".libretto");
    return p.string();
}

// The summary of the skipped lines: how many, the first with their numbers.
void DiceScartate(const TEsitoImport& esito)
{
    if (esito.scartate <= 0)
        return;
    std::fprintf(stderr, "rilievo import: %lld %s:\n", esito.scartate,
                 esito.scartate == 1 ? "riga non importata" : "righe non importate");
    for (size_t i = 0; i < esito.primeScartate.size() && i < kScartateDette; ++i) {
        const TRigaScartata& s = esito.primeScartate[i];
        std::fprintf(stderr, "  riga %lld: %s (%s)\n", s.numero, cli::Utf8(s.testo).c_str(), s.perche.c_str());
    }
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("import",
                 {{"--format"}, {"--output", "-o"}, {"--codes"}, cli::kQuiet, {"--json", "", false},
                  {"--detect", "", false}, {"--list-formats", "", false}},
                 args))
        return a.Exit();
    const bool json = a.Has("--json");
    if (a.Has("--list-formats")) {
        if (!a.Positional().empty())
            return cli::UsageError("import", "--list-formats non vuole file");
        return ElencaFormati();
    }
    if (a.Positional().empty())
        return cli::UsageError("import", "manca il file da importare");
    if (a.Has("--detect")) {
        if (a.Has("--output") || a.Has("--format"))
            return cli::UsageError("import", "--detect non scrive libretti: niente -o né --format");
        return Riconosce(a.Positional(), json);
    }
    if (a.Positional().size() > 1)
        return cli::UsageError("import", "un solo file da importare");
    const std::string& file = a.Positional()[0];
    cli::FileInLavoro lavoro(file);
    const std::string book = a.Has("--output") ? a.Value("--output") : LibrettoAccanto(file);
    const std::string codes = a.Value("--codes");
    if (book.empty())
        return cli::UsageError("import", "libretto vuoto (-o LIBRETTO)");
    const TFormato* formato = nullptr;
    if (a.Has("--format")) {
        formato = TrovaFormato(a.Value("--format"));
        if (!formato)
            return cli::UsageError("import", "formato sconosciuto '" + a.Value("--format") +
                                                 "' (rilievo import --list-formats li elenca)");
    }
    if (const std::string why = cli::ProblemaLettura(file); !why.empty()) {
        std::fprintf(stderr, "rilievo import: impossibile leggere '%s': %s\n", file.c_str(), why.c_str());
        return cli::ExitFailed;
    }
    if (!formato) {
        std::string perche;
        const auto fs = RiconosciFormato(file, &perche);
        if (fs.empty()) {
            std::fprintf(stderr, "rilievo import: formato di '%s' non riconosciuto: %s\n", file.c_str(),
                         perche.c_str());
            return cli::ExitFailed;
        }
        formato = fs.front();
    }
    if (a.Has("--codes")) {
        if (const std::string why = cli::ProblemaLettura(codes); !why.empty()) {
            std::fprintf(stderr, "rilievo import: tabella dei codici '%s' illeggibile: %s\n", codes.c_str(), why.c_str());
            return cli::ExitFailed;
        }
    }

    cli::Book b;
    std::string error;
    if (!cli::LoadOrNewBook(b, book, error)) {
        std::fprintf(stderr, "rilievo import: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    CLibCmp& lib = *b.lib;
    const int jobs0 = lib.GetNuTotJob();
    const int sta0 = lib.GetNuTotSta();
    const int pun0 = lib.GetNuTotPun();

    CConvCod::SetFileTabellaPredefinita(codes.empty() ? std::optional<std::string>() : codes);
    cli::TerminalSink sink(a.Has("--quiet") || json);
    hostui::ScopedSink scoped(sink);
    TEsitoImport esito;
    // The skipped lines are summed up below, not by the converter.
    const bool ok = FImportaFile(lib, file, *formato, esito, false);
    sink.EndProgress();
    if (!ok) {
        std::fprintf(stderr, "rilievo import: '%s' non importato come formato %s: %s; libretto non cambiato\n",
                     file.c_str(), formato->valore, esito.errore.c_str());
        DiceScartate(esito);   // what the file held that the format could not read
        return cli::ExitFailed;
    }
    const int jobs = lib.GetNuTotJob() - jobs0, stazioni = lib.GetNuTotSta() - sta0,
              punti = lib.GetNuTotPun() - pun0;
    if (!cli::SaveBook(b, book, error)) {
        std::fprintf(stderr, "rilievo import: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    if (json) {
        std::string out = "{\"format\":\"" + std::string(formato->valore) + "\",\"book\":" + cli::JsonString(book) +
                          ",\"lines\":" + std::to_string(esito.righe) + ",\"records\":" +
                          std::to_string(esito.record) + ",\"jobs\":" + std::to_string(jobs) +
                          ",\"stations\":" + std::to_string(stazioni) + ",\"points\":" + std::to_string(punti) +
                          ",\"known_points\":" + std::to_string(esito.noti) +
                          ",\"skipped_count\":" + std::to_string(esito.scartate) + ",\"skipped\":[";
        for (size_t i = 0; i < esito.primeScartate.size() && i < kScartateJson; ++i) {
            const TRigaScartata& s = esito.primeScartate[i];
            out += std::string(i ? "," : "") + "{\"line\":" + std::to_string(s.numero) +
                   ",\"text\":" + cli::JsonString(cli::Utf8(s.testo)) + ",\"why\":" + cli::JsonString(s.perche) + "}";
        }
        std::printf("%s]}\n", out.c_str());
        return cli::ExitOk;
    }
    std::printf("importati da %s (formato %s): %d lavori, %d stazioni, %d punti", file.c_str(), formato->valore, jobs,
                stazioni, punti);
    if (esito.noti > 0)
        std::printf(", %lld punti noti", esito.noti);
    std::printf("\n");
    DiceScartate(esito);
    std::printf("libretto: %s (%d lavori, %d stazioni, %d punti)\n", book.c_str(), lib.GetNuTotJob(),
                lib.GetNuTotSta(), lib.GetNuTotPun());
    return cli::ExitOk;
}

cli::Register reg({"import", "importa un file di strumento in un libretto delle misure", Help(), Run});
}  // namespace
