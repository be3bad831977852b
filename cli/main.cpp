// SPDX-License-Identifier: MIT
// rilievo: the command-line host of the survey libraries.
#include "args.h"
#include "command.h"

#include <algorithm>
#include <cstdio>

// The project's version, given by the build (project(rilievo VERSION ...)).
#ifndef RILIEVO_VERSION
#error "RILIEVO_VERSION must be defined by the build"
#endif

namespace cli {
namespace {
void PrintMainHelp()
{
    std::printf("rilievo — survey data core\n\nuso: rilievo COMANDO [opzioni]   (rilievo COMANDO --help)\n\ncomandi:\n");
    auto cmds = Commands();
    std::sort(cmds.begin(), cmds.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const Command& c : cmds)
        std::printf("  %-10s %s\n", c.name.c_str(), c.summary.c_str());
    std::printf("\nogni comando accetta --wait SECONDI: quanto attendere un libretto che un altro\n"
                "processo sta cambiando prima di rinunciare (predefinito 10)\n"
                "\nGuida: docs/guida/README.md\n");
}
}  // namespace
}  // namespace cli

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        cli::PrintMainHelp();
        return args.empty() ? cli::ExitUsage : cli::ExitOk;
    }
    if (args[0] == "--version") {
        std::printf("rilievo %s\n", RILIEVO_VERSION);
        return cli::ExitOk;
    }
    for (const cli::Command& c : cli::Commands()) {
        if (c.name != args[0])
            continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        if (int exit = 0; !cli::TakeWaitOption(c.name, rest, exit))
            return exit;
        if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
            cli::PrintHelp(c.name, c.help);
            return cli::ExitOk;
        }
        return cli::RunGuarded(c, rest);
    }
    std::fprintf(stderr, "rilievo: comando sconosciuto '%s' (rilievo --help)\n", args[0].c_str());
    return cli::ExitUsage;
}
