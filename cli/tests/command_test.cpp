// SPDX-License-Identifier: MIT
// The last line of defence of `rilievo`: an exception that escapes a command
// becomes one Italian line naming the command and the file it was working on,
// and exit status 1; the file named is the innermost one unwound.
#include "command.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

struct Caso {
    const char* cosa;
    std::function<int(const std::vector<std::string>&)> run;
    std::vector<std::string> args;
    std::string riga;   // the whole of standard error
};

TEST(RunGuarded, AnEscapedExceptionIsOneLineAndExitOne)
{
    const Caso casi[] = {
        {"out of range, one file",
         [](const std::vector<std::string>&) -> int {
             cli::FileInLavoro f("lista.txt");
             throw std::out_of_range("substr");
         },
         {}, "rilievo prova: errore interno su 'lista.txt' (substr): comando interrotto\n"},
        {"nested files: the inner one",
         [](const std::vector<std::string>&) -> int {
             cli::FileInLavoro a("libretto.libretto");
             cli::FileInLavoro b("punti.xyz");
             throw std::runtime_error("guasto");
         },
         {}, "rilievo prova: errore interno su 'punti.xyz' (guasto): comando interrotto\n"},
        {"a file done before the throw is not named",
         [](const std::vector<std::string>&) -> int {
             { cli::FileInLavoro a("fatto.txt"); }
             throw std::bad_alloc();
         },
         {"--json"}, "rilievo prova: errore interno (memoria esaurita): comando interrotto\n"},
        {"no file: the argument that names an existing file",
         [](const std::vector<std::string>&) -> int { throw 7; },
         {"--o", "/nessun/file/qui", RILIEVO_TEST_SELF},
         std::string("rilievo prova: errore interno su '") + RILIEVO_TEST_SELF +
             "' (eccezione sconosciuta): comando interrotto\n"},
    };
    for (const Caso& c : casi) {
        const cli::Command cmd{"prova", "", "", c.run};
        ::testing::internal::CaptureStderr();
        const int esito = cli::RunGuarded(cmd, c.args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(esito, cli::ExitFailed) << c.cosa;
        EXPECT_EQ(err, c.riga) << c.cosa;
        EXPECT_EQ(cli::FileCorrente(), "") << c.cosa;
    }
}

TEST(RunGuarded, ACommandThatReturnsIsLeftAlone)
{
    const cli::Command cmd{"prova", "", "", [](const std::vector<std::string>&) {
                               cli::FileInLavoro f("a.txt");
                               return cli::ExitUsage;
                           }};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cli::RunGuarded(cmd, {}), cli::ExitUsage);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
