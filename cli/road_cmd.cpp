// `rilievo road`: dispatches to the road subcommands of the table below; a
// new subcommand is one line of the table.
#include "command.h"
#include "road_sheet_cmd.h"

#include <cstdio>
#include <functional>

namespace {
struct Sotto {
    const char* nome;
    const char* riassunto;
    std::function<int(const std::vector<std::string>&)> esegue;
};

const Sotto kSotto[] = {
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
    h += "  rilievo road SOTTOCOMANDO --help descrive ciascuno.";
    return h;
}

int Road(const std::vector<std::string>& args)
{
    if (args.empty())
        return cli::UsageError("road", "manca il sottocomando");
    if (args[0] == "--help" || args[0] == "-h") {
        std::printf("%s\n", Aiuto().c_str());
        return cli::ExitOk;
    }
    for (const Sotto& s : kSotto)
        if (args[0] == s.nome)
            return s.esegue(std::vector<std::string>(args.begin() + 1, args.end()));
    return cli::UsageError("road", "sottocomando sconosciuto " + args[0]);
}

const cli::Register kRoad({"road", "progetto stradale: fogli dei profili e anteprime degli elementi", Aiuto(), Road});
}  // namespace
