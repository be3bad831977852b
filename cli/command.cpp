// The register of the subcommands and the usage error every command prints.
#include "command.h"

#include <cstdio>
#include <utility>

namespace cli {
namespace {
std::vector<Command>& Registry()
{
    static std::vector<Command> commands;
    return commands;
}

// The page of the user guide about each command, and whether it changes a
// book or file in place (read, changed and saved back under its lock, so that
// it waits up to --wait for another process changing it). A subcommand not
// listed has its command's line.
struct HelpFooter {
    const char* command;
    const char* page;   // under docs/guida/
    bool locks;
};
constexpr HelpFooter kFooters[] = {
    {"import", "importare.md", true},
    {"reduce", "coordinate.md", true},
    {"book", "coordinate.md", false},
    {"entity", "coordinate.md", false},
    {"pregeo", "pregeo.md", true},
    {"gps", "gps.md", true},
    {"gps show", "gps.md", false},
    {"gps systems", "gps.md", false},
    {"tin", "terreno.md", false},
    {"volume", "volumi.md", false},
    {"road", "strade.md", true},
    {"road align", "strade.md", false},
    {"road points", "strade.md", false},
    {"road station", "strade.md", false},
    {"road profile", "strade.md", false},
    {"road sheet", "strade.md", false},
    {"road preview", "strade.md", false},
    {"road volumes", "strade.md", false},
    {"dxf", "dxf.md", false},
    {"hatch", "dxf.md", false},
    {"linetype", "dxf.md", false},
    {"tool", "strumenti.md", true},
    {"levelling", "livellazione.md", true},
    {"levelling show", "livellazione.md", false},
    {"levelling find", "livellazione.md", false},
    {"levelling resources", "livellazione.md", false},
    {"export", "scambio.md", false},
    {"landxml", "scambio.md", false},
    {"catasto", "catasto.md", false},
};

const HelpFooter* FooterOf(const std::string& command)
{
    for (const HelpFooter& f : kFooters)
        if (command == f.command)
            return &f;
    const std::string name = command.substr(0, command.find(' '));
    if (name != command)
        return FooterOf(name);
    return nullptr;
}
}  // namespace

std::string GuidePage(const std::string& command)
{
    const HelpFooter* f = FooterOf(command);
    return f ? std::string("docs/guida/") + f->page : std::string();
}

bool ChangesLockedFiles(const std::string& command)
{
    const HelpFooter* f = FooterOf(command);
    return f && f->locks;
}

void PrintHelp(const std::string& command, const std::string& text)
{
    std::printf("%s\n", text.c_str());
    if (ChangesLockedFiles(command))
        std::printf("  --wait SECONDI  quanto attendere un libretto o un file che un altro processo\n"
                    "                  sta cambiando, prima di rinunciare (predefinito 10)\n");
    if (const std::string page = GuidePage(command); !page.empty())
        std::printf("Guida: %s\n", page.c_str());
}

Register::Register(Command c)
{
    Registry().push_back(std::move(c));
}

const std::vector<Command>& Commands()
{
    return Registry();
}

int UsageError(const std::string& command, const std::string& message)
{
    std::fprintf(stderr, "rilievo %s: %s\n(rilievo %s --help per l'uso)\n", command.c_str(), message.c_str(),
                 command.c_str());
    return ExitUsage;
}

int NotASubcommand(const std::string& command, const std::string& unknown, const std::string& word)
{
    if (word.size() > 1 && word[0] == '-')
        return UsageError(command, "opzione sconosciuta: " + word);
    return UsageError(command, unknown + ": " + word);
}

}  // namespace cli
