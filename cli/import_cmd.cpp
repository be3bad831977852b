// `rilievo import`: converts an instrument file into jobs, stations and
// points appended to a field book (created when it does not exist).
#include "args.h"
#include "book_file.h"
#include "command.h"
#include "terminal.h"

#include <FConvFile.h>
#include <LibCmp.h>
#include <hostui.h>
#include <zor3mgen.h>
#include <zor0util.h>
#include <zor4dglc.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
std::string Help()
{
    std::string h =
        "uso: rilievo import FILE [--format N|gt7|mm2|mmt|scr] [--codes TABELLA] [--quiet] -o LIBRETTO\n"
        "  Importa il file dello strumento nel libretto delle misure LIBRETTO (creato se\n"
        "  non esiste, altrimenti i dati si aggiungono in coda).\n"
        "  Senza --format il formato si sceglie dall'estensione del file (GT7 e DAT: GTS-7,\n"
        "  MM2, MMT: raccoglitori MM2 e MMT; SCR).\n"
        "  --format N     formato numerato:\n";
    for (int n = 1; n <= NU_FORMATI_NO_TOPCON; ++n)
        h += "                 " + std::string(n < 10 ? " " : "") + std::to_string(n) + "  " + NomeFormatoNoTopcon(n) + "\n";
    h += "  --format gt7|mm2|mmt|scr  legge FILE come GTS-7, MM2, MMT o registrazione SCR\n"
         "                 qualunque sia l'estensione\n"
         "  --codes FILE   tabella di conversione dei codici (righe CODICE = CODICE RILIEVO [| ATTRIBUTO])\n"
         "  -o LIBRETTO    file del libretto\n"
         "  --quiet, -q    senza l'avanzamento del lavoro sul terminale";
    return h;
}

// The formats chosen by name rather than number (any case).
bool FormatoPerNome(std::string format)
{
    StringToUpper(format);
    return format == "GT7" || format == "MM2" || format == "MMT" || format == "SCR";
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("import", {{"--format"}, {"--output", "-o"}, {"--codes"}, cli::kQuiet}, args))
        return a.Exit();
    if (a.Positional().empty())
        return cli::UsageError("import", "manca il file da importare");
    if (a.Positional().size() > 1)
        return cli::UsageError("import", "un solo file da importare");
    const std::string& file = a.Positional()[0];
    const std::string book = a.Value("--output");
    const std::string codes = a.Value("--codes");
    std::string format = a.Value("--format");
    if (book.empty())
        return cli::UsageError("import", "manca il libretto (-o LIBRETTO)");
    if (a.Has("--format") && !FormatoPerNome(format)) {
        long long n = 0;
        if (!a.Integer("--format", 1, NU_FORMATI_NO_TOPCON, n))
            return a.Exit();
        format = std::to_string(n);
    }
    if (const std::string why = cli::ProblemaLettura(file); !why.empty()) {
        std::fprintf(stderr, "rilievo import: impossibile leggere '%s': %s\n", file.c_str(), why.c_str());
        return cli::ExitFailed;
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
    cli::TerminalSink sink(a.Has("--quiet"));
    hostui::ScopedSink scoped(sink);
    sink.SetAnswer(DGLC_ASK_FILE_STRUM, file);
    bool ok = false;
    if (format.empty()) {
        ok = FConvFileDaStrum(lib, 0);
    } else if (std::string name = file; auto conv = CreaConvDaEstensione(format, lib, &name)) {
        ok = conv->Esegui();
        conv.reset();   // the end-of-import messages
    } else {
        sink.SetAnswer(DGLC_ASK_FORMATO, format);
        ok = FConvFileNoTopcon(lib);
    }
    sink.EndProgress();
    if (!ok) {
        std::fprintf(stderr, "rilievo import: '%s' non importato\n", file.c_str());
        return cli::ExitFailed;
    }
    std::printf("importati da %s: %d lavori, %d stazioni, %d punti\n", file.c_str(), lib.GetNuTotJob() - jobs0,
                lib.GetNuTotSta() - sta0, lib.GetNuTotPun() - pun0);
    if (!cli::SaveBook(b, book, error)) {
        std::fprintf(stderr, "rilievo import: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    std::printf("libretto: %s (%d lavori, %d stazioni, %d punti)\n", book.c_str(), lib.GetNuTotJob(),
                lib.GetNuTotSta(), lib.GetNuTotPun());
    return cli::ExitOk;
}

cli::Register reg({"import", "importa un file di strumento in un libretto delle misure", Help(), Run});
}  // namespace
