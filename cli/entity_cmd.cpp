// SPDX-License-Identifier: MIT
// `rilievo entity`: prints the surveyed-entity records of a stream file
// (a diagnostic for files written record after record at one version).
#include "args.h"
#include "command.h"
#include "terminal.h"

#include <Egn.h>
#include <fpstream.h>
#include <zor0util.h>

#include <cstdio>
#include <string>

namespace {
// A coordinate of the listing: "-" when invalid.
std::string Num(double v)
{
    return EstValido(v) ? StringDaDouble(v, 0, 4) : std::string("-");
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse("entity", {}, args))
        return a.Exit();
    const auto& p = a.Positional();
    if (p.size() < 1 || p.size() > 2)
        return cli::UsageError("entity", "serve un file, e facoltativamente la versione");
    long long version = 720;
    if (p.size() == 2 && (!InteroDaTesto(p[1], version) || version < 0 || version > 32767))
        return cli::UsageError("entity", "versione non valida: " + p[1] + " (un numero intero da 0 a 32767)");
    if (const std::string why = cli::ProblemaLettura(p[0]); !why.empty()) {
        std::fprintf(stderr, "rilievo entity: impossibile leggere '%s': %s\n", p[0].c_str(), why.c_str());
        return cli::ExitFailed;
    }
    ifpstream in(p[0]);
    if (in.fail()) {
        std::fprintf(stderr, "rilievo entity: impossibile aprire '%s'\n", p[0].c_str());
        return cli::ExitFailed;
    }
    in.SetVersion(static_cast<short>(version));
    int count = 0;
    while (in.Remaining() > 0) {
        CEgn e;
        if (!e.LeggeDaFile(in)) {
            std::fprintf(stderr, "rilievo entity: record %d illeggibile (file troncato o corrotto)\n", count + 1);
            return cli::ExitFailed;
        }
        ++count;
        std::printf("%-16s %-24s X=%s Y=%s Z=%s codici=0x%X\n", cli::Utf8(e.GetNome()).c_str(),
                    cli::Utf8(e.GetSecScri()).c_str(), Num(e.GetCoordX()).c_str(), Num(e.GetCoordY()).c_str(),
                    Num(e.GetCoordZ()).c_str(), static_cast<unsigned>(e.GetCodeEgn()));
    }
    std::printf("%d record letti\n", count);
    return cli::ExitOk;
}

cli::Register reg({"entity", "elenca i record di entità di un file di flusso",
                   "uso: rilievo entity FILE [VERSIONE]\n  legge i record di entità uno dopo l'altro (versione predefinita 720);\n"
                   "  le coordinate non valide si mostrano come -",
                   Run});
}  // namespace
