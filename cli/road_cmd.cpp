// `rilievo road`: the road design commands, one subcommand each, dispatched
// from one table.
#include "command.h"
#include "road_sections_cmd.h"
#include "road_volumes_cmd.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sottocomando {
    const char* nome;
    const char* descrizione;
    const char* const* help;
    int (*run)(const std::vector<std::string>&);
};

const Sottocomando kSottocomandi[] = {
    {"sections", "sezioni trasversali dal modello del terreno, con sagoma", &cli::kRoadSectionsHelp, cli::RoadSections},
    {"volumes", "volumi di sterro e riporto, o del cassonetto, fra le sezioni", &cli::kRoadVolumesHelp, cli::RoadVolumes},
};

std::string Help()
{
    std::string h = "uso: rilievo road SOTTOCOMANDO ...\n";
    for (const Sottocomando& s : kSottocomandi)
        h += std::string("  ") + s.nome + std::string(12 - std::strlen(s.nome), ' ') + s.descrizione + "\n";
    h += "  rilievo road SOTTOCOMANDO --help descrive ciascuno.";
    return h;
}

int Road(const std::vector<std::string>& args)
{
    if (args.empty())
        return cli::UsageError("road", "manca il sottocomando");
    if (args[0] == "--help" || args[0] == "-h") {
        std::printf("%s\n", Help().c_str());
        return cli::ExitOk;
    }
    for (const Sottocomando& s : kSottocomandi)
        if (args[0] == s.nome) {
            const std::vector<std::string> resto(args.begin() + 1, args.end());
            for (const std::string& a : resto)
                if (a == "--help" || a == "-h") {
                    std::printf("%s\n", *s.help);
                    return cli::ExitOk;
                }
            return s.run(resto);
        }
    return cli::UsageError("road", "sottocomando sconosciuto: " + args[0]);
}

const cli::Register kRoad({"road", "progetto stradale: sezioni e volumi", Help(), Road});

}  // namespace
