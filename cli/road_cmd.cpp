// SPDX-License-Identifier: MIT
// `rilievo road`: dispatches to the road subcommands of the table below; a
// new subcommand is one line of the table (and its declaration in road_cmd.h).
#include "road_cmd.h"
#include "road_sheet_cmd.h"

#include "command.h"

#include <cstdio>
#include <functional>

namespace {
struct Sotto {
    const char* nome;
    const char* riassunto;
    std::function<int(const std::vector<std::string>&)> esegue;
};

const Sotto kSotto[] = {
    {"align", "asse stradale con raccordi e clotoidi, punti del terreno lungo l'asse", cli::road::Align},
    {"points", "punti dell'asse ogni S metri e punti principali dei raccordi", cli::road::Points},
    {"station", "progressiva e scostamento di punti rispetto all'asse", cli::road::Station},
    {"grade", "livelletta di progetto con raccordi verticali", cli::road::Grade},
    {"profile", "profilo longitudinale: quote del terreno e di progetto", cli::road::Profile},
    {"sections", "sezioni trasversali dal modello del terreno, con sagoma", cli::road::Sections},
    {"volumes", "volumi di sterro e riporto, o del cassonetto, fra le sezioni", cli::road::Volumes},
    {"sheet", "foglio del profilo longitudinale o di una sezione, in DXF e SVG", cli::road::Sheet},
    {"preview", "anteprima di una sagoma, di un fosso o di un muro", cli::road::Preview},
};

std::string Aiuto()
{
    std::string h = "uso: rilievo road SOTTOCOMANDO ...\n  Progetto stradale. Sottocomandi:\n";
    for (const Sotto& s : kSotto) {
        std::string n = s.nome;
        n.resize(10, ' ');
        h += "    " + n + s.riassunto + "\n";
    }
    h += "  rilievo road SOTTOCOMANDO --help descrive ciascuno.\n"
         "  Dove si dà una STRADA o un MODELLO vale anche un file LandXML (.xml): il suo unico\n"
         "  allineamento o superficie, o quelli scelti con --alignment NOME e --surface NOME.\n"
         "  Uscita: 0 riuscito; 1 dati non validi o raccordo/sezione impossibile (nulla\n"
         "  scritto); 2 uso errato (anche un passo o intervallo non maggiore di 0.006).";
    return h;
}

int Road(const std::vector<std::string>& args)
{
    if (args.empty())
        return cli::UsageError("road", "manca il sottocomando");
    if (args[0] == "--help" || args[0] == "-h") {
        cli::PrintHelp("road", Aiuto());
        return cli::ExitOk;
    }
    for (const Sotto& s : kSotto)
        if (args[0] == s.nome)
            return s.esegue(std::vector<std::string>(args.begin() + 1, args.end()));
    return cli::NotASubcommand("road", "sottocomando sconosciuto", args[0]);
}

const cli::Register kRoad({"road", "progetto stradale: asse, punti, progressive, livelletta, profilo, sezioni, volumi", Aiuto(), Road});
}  // namespace
