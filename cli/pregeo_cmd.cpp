// SPDX-License-Identifier: MIT
// `rilievo pregeo`: the cadastral PREGEO survey file of a field book and its
// cadastral document (write, with the archive record and the report), and a
// PREGEO file read back into a field book and a cadastral document (read).
#include "args.h"
#include "book_file.h"
#include "command.h"
#include "terminal.h"

#include <ConvFilePregeo.h>
#include <LibCmp.h>
#include <PrtCts.h>
#include <hostui.h>
#include <zor3dtct.h>
#include <zor4dgct.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
const char* kHelp =
    "uso: rilievo pregeo write LIBRETTO DOCUMENTO -o FILE.DAT [--report STAMPA.txt] [--archive ARCHIVIO] [--quiet]\n"
    "     rilievo pregeo read FILE.DAT -o LIBRETTO [--doc DOCUMENTO] [--result FILE.OUT] [--quiet]\n"
    "  write  scrive il file PREGEO del libretto delle misure e del documento catastale\n"
    "         (un file di testo); con --report anche la stampa di controllo;\n"
    "         con --archive aggiorna il record dell'atto nell'archivio PREGEO (record di\n"
    "         39 byte; un record dello stesso protocollo e anno viene sovrascritto).\n"
    "  read   legge un file PREGEO in un libretto (creato, o accodato se esiste) e,\n"
    "         con --doc, ne scrive il documento catastale; le coordinate calcolate si\n"
    "         prendono dal file dei risultati (FILE.out accanto al file, o --result).\n"
    "  --quiet, -q  senza l'avanzamento del lavoro sul terminale";

struct Opzioni {
    std::vector<std::string> posizionali;   // after the action
    std::string output, report, archivio, doc, risultati;
    bool quiet = false;
};

// Prints why `path` cannot be read and returns true, when it cannot.
bool Illeggibile(const std::string& what, const std::string& path)
{
    const std::string why = cli::ProblemaLettura(path);
    if (why.empty())
        return false;
    std::fprintf(stderr, "rilievo pregeo: impossibile leggere %s '%s': %s\n", what.c_str(), path.c_str(), why.c_str());
    return true;
}

int Scrive(const Opzioni& o)
{
    if (o.posizionali.size() != 2)
        return cli::UsageError("pregeo", "write vuole il libretto e il documento catastale");
    if (o.output.empty())
        return cli::UsageError("pregeo", "manca il file PREGEO (-o FILE.DAT)");
    cli::Book b;
    std::string error;
    if (!cli::LoadBook(b, o.posizionali[0], error)) {
        std::fprintf(stderr, "rilievo pregeo: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    if (Illeggibile("il documento catastale", o.posizionali[1]))
        return cli::ExitFailed;
    CCts doc;
    if (!doc.LeggeDaFile(o.posizionali[1], error)) {
        std::fprintf(stderr, "rilievo pregeo: documento catastale non valido: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    // The command line chooses the file: the PREGEO installation of the
    // document's options is not used.
    doc.GetOpzCts().SetUsaPregeo(false);

    cli::TerminalSink sink(o.quiet);
    hostui::ScopedSink scoped(sink);
    sink.SetAnswer(DGCT_ASK_OPZ, "ok");
    sink.SetAnswer(DGCT_ASK_FILE, o.output);
    CPrtCts prt(nullptr, doc, *b.lib, o.output.c_str());
    if (!o.archivio.empty())
        prt.SetNomeArchivio(o.archivio);
    const bool scritto = prt.CreaFile();
    sink.EndProgress();
    if (!scritto) {
        std::fprintf(stderr, "rilievo pregeo: file PREGEO non scritto\n");
        return cli::ExitFailed;
    }
    std::printf("file PREGEO: %s\n", prt.GetNomeFile().c_str());
    if (!o.archivio.empty())
        std::printf("archivio aggiornato: %s\n", o.archivio.c_str());
    if (!o.report.empty()) {
        // The report's warnings were already shown with the file: keep only its errors.
        hostui::RecordingSink quiet;
        hostui::ScopedSink scopedQuiet(quiet);
        CPrtCts stampa(nullptr, doc, *b.lib, prt.GetNomeFile().c_str());
        stampa.SetFileReport(o.report);
        const bool ok = stampa.Stampa();
        for (const auto& m : quiet.messages)
            if (m.level == hostui::Level::Error)
                std::fprintf(stderr, "rilievo pregeo: %s\n", cli::Utf8Misto(m.text).c_str());
        if (!ok) {
            std::fprintf(stderr, "rilievo pregeo: stampa non scritta\n");
            return cli::ExitFailed;
        }
        std::printf("stampa: %s\n", stampa.GetFileReport().c_str());
    }
    return cli::ExitOk;
}

int LeggePregeo(const Opzioni& o)
{
    if (o.posizionali.size() != 1)
        return cli::UsageError("pregeo", "read vuole un file PREGEO");
    if (o.output.empty())
        return cli::UsageError("pregeo", "manca il libretto (-o LIBRETTO)");
    const std::string& file = o.posizionali[0];
    if (Illeggibile("il file PREGEO", file) || (!o.risultati.empty() && Illeggibile("il file dei risultati", o.risultati)))
        return cli::ExitFailed;
    cli::Book b;
    std::string error;
    if (!cli::LoadOrNewBook(b, o.output, error)) {
        std::fprintf(stderr, "rilievo pregeo: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    CLibCmp& lib = *b.lib;
    const int jobs0 = lib.GetNuTotJob(), sta0 = lib.GetNuTotSta(), pun0 = lib.GetNuTotPun();
    const int ori0 = lib.GetOriArSize();
    CCts doc;
    cli::TerminalSink sink(o.quiet);
    hostui::ScopedSink scoped(sink);
    bool coord = false;
    CConvFilePregeo conv(lib, doc);
    if (!o.risultati.empty())
        conv.SetNomeFileOut(o.risultati);
    const bool letto = conv.Load(file.c_str(), coord);
    sink.EndProgress();
    if (!letto) {
        std::fprintf(stderr, "rilievo pregeo: impossibile leggere '%s'\n", file.c_str());
        return cli::ExitFailed;
    }
    if (conv.GetNuRighe() == 0) {
        std::fprintf(stderr, "rilievo pregeo: '%s' non è un file PREGEO (nessuna riga di dati): libretto non cambiato\n",
                     file.c_str());
        return cli::ExitFailed;
    }
    if (conv.GetAggFallita())
        std::fprintf(stderr, "rilievo pregeo: alcuni dati non sono stati aggiunti al libretto\n");
    // The lines not read, as `rilievo import` tells them: how many, the first three.
    if (const long long n = conv.GetNuScartate(); n > 0) {
        std::fprintf(stderr, "rilievo pregeo: %lld %s:\n", n, n == 1 ? "riga non letta" : "righe non lette");
        for (size_t i = 0; i < conv.GetScartate().size() && i < 3; ++i) {
            const TRigaScartata& r = conv.GetScartate()[i];
            std::fprintf(stderr, "  riga %lld: %s (%s)\n", r.numero, cli::Utf8(r.testo).c_str(), r.perche.c_str());
        }
    }
    std::printf("letti da %s: %d lavori, %d stazioni, %d punti, %d punti fiduciali%s\n", file.c_str(),
                lib.GetNuTotJob() - jobs0, lib.GetNuTotSta() - sta0, lib.GetNuTotPun() - pun0,
                lib.GetOriArSize() - ori0, coord ? "; coordinate dal file dei risultati" : "");
    if (!cli::SaveBook(b, o.output, error)) {
        std::fprintf(stderr, "rilievo pregeo: %s\n", error.c_str());
        return cli::ExitFailed;
    }
    std::printf("libretto: %s\n", o.output.c_str());
    if (!o.doc.empty()) {
        if (!doc.SalvaInFile(o.doc, error)) {
            std::fprintf(stderr, "rilievo pregeo: %s\n", error.c_str());
            return cli::ExitFailed;
        }
        std::printf("documento catastale: %s\n", o.doc.c_str());
    }
    return cli::ExitOk;
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("pregeo",
                 {{"--output", "-o"}, {"--report"}, {"--archive"}, {"--doc"}, {"--result"}, cli::kQuiet}, args))
        return a.Exit();
    if (a.Positional().empty())
        return cli::UsageError("pregeo", "serve write o read");
    Opzioni o;
    o.posizionali.assign(a.Positional().begin() + 1, a.Positional().end());
    o.output = a.Value("--output");
    o.report = a.Value("--report");
    o.archivio = a.Value("--archive");
    o.doc = a.Value("--doc");
    o.risultati = a.Value("--result");
    o.quiet = a.Has("--quiet");
    const std::string& azione = a.Positional()[0];
    if (azione == "write")
        return Scrive(o);
    if (azione == "read")
        return LeggePregeo(o);
    return cli::UsageError("pregeo", "comando sconosciuto: " + azione + " (write o read)");
}

cli::Register reg({"pregeo", "scrive e legge il file PREGEO del rilievo catastale", kHelp, Run});
}  // namespace
