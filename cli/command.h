// SPDX-License-Identifier: MIT
// The subcommands of `rilievo`. Each command lives in a source file of its
// own and registers itself with a static Register object; main.cpp knows none
// of them by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cli {

// Exit codes of every command.
enum Exit : int { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

struct Command {
    std::string name;      // first word after `rilievo`
    std::string summary;   // one line for `rilievo --help`
    std::string help;      // the text of `rilievo NAME --help`
    std::function<int(const std::vector<std::string>& args)> run;   // args after the name
};

struct Register {
    explicit Register(Command c);
};

const std::vector<Command>& Commands();

// Prints the help of `command` ("import", or a subcommand: "gps fit"): `text`,
// then, when the command changes a book or a file in place, the --wait option
// every such command takes, and last the page of the user guide about it.
void PrintHelp(const std::string& command, const std::string& text);
// The guide page of `command` (a subcommand falls back on its command's page;
// "" for none) and whether it changes a locked book or file.
std::string GuidePage(const std::string& command);
bool ChangesLockedFiles(const std::string& command);

// Prints a usage error for the command and returns ExitUsage.
int UsageError(const std::string& command, const std::string& message);
// The usage error of a command whose first argument must name one of its
// subcommands and names none: an option there is an unknown option (only the
// subcommands take options), a word is `unknown` ("sottocomando sconosciuto").
int NotASubcommand(const std::string& command, const std::string& unknown, const std::string& word);

// The file a command is working on, for the last line of defence of main():
// while one of these lives, an exception that escapes the command is
// reported naming its file. Nested ones restore the outer file.
class FileInLavoro {
public:
    explicit FileInLavoro(std::string file);
    ~FileInLavoro();
    FileInLavoro(const FileInLavoro&) = delete;
    FileInLavoro& operator=(const FileInLavoro&) = delete;

private:
    std::string prima_;
    int eccezioni_;   // exceptions in flight when it began
};
// The file of the innermost FileInLavoro alive; empty when none.
const std::string& FileCorrente();

// The last line of defence: runs a command and turns any exception that
// escapes it into one Italian line on standard error naming the command and
// its file (the FileInLavoro alive when it was thrown, or else the first
// argument that names an existing file) and ExitFailed. Commands report their
// own failures; what reaches here is a fault of the program, never the way a
// command says that its input is wrong.
int RunGuarded(const Command& c, const std::vector<std::string>& args);

}  // namespace cli
