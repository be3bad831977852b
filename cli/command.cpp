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
}  // namespace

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

}  // namespace cli
