// SPDX-License-Identifier: MIT
// Texts between the CP1252 bytes of the survey files and the UTF-8 terminal,
// and why a file cannot be read.
#include "terminal.h"

#include <gtest/gtest.h>

#include <TestFiles.h>

#include <filesystem>
#include <string>

namespace {

TEST(TerminalText, Cp1252BytesShownInUtf8)
{
    EXPECT_EQ(cli::Utf8("St\xE0"), "Stà");
    EXPECT_EQ(cli::Utf8("\x80 \x92 \x9F \xA0"), "€ ’ Ÿ \u00A0");
    EXPECT_EQ(cli::Utf8("\x81"), "\uFFFD");   // undefined in CP1252
    EXPECT_EQ(cli::Utf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

// Every CP1252 character comes back as its byte; bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D have none.
TEST(TerminalText, EveryCp1252CharacterRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(cli::Cp1252(cli::Utf8(byte)), byte) << b;
    }
}

TEST(TerminalText, CommandLineNamesToCp1252)
{
    EXPECT_EQ(cli::Cp1252("Stà"), "St\xE0");
    EXPECT_EQ(cli::Cp1252("€1"), "\x80" "1");
    // Not UTF-8, or a character CP1252 has not: the bytes as given.
    EXPECT_EQ(cli::Cp1252("St\xE0"), "St\xE0");
    EXPECT_EQ(cli::Cp1252("\xC3"), "\xC3");
    EXPECT_EQ(cli::Cp1252("日本"), "日本");
    EXPECT_EQ(cli::Cp1252("\xC0\x80"), "\xC0\x80");           // overlong NUL
    EXPECT_EQ(cli::Cp1252("\xED\xA0\x80"), "\xED\xA0\x80");   // surrogate
}

TEST(TerminalText, MessagesMixingUtf8AndCp1252)
{
    // The program's own words in UTF-8, a name read from a file in CP1252.
    EXPECT_EQ(cli::Utf8Misto("perché St\xE0 non è"), "perché Stà non è");
    EXPECT_EQ(cli::Utf8Misto("\xE0\xE8"), "àè");
    EXPECT_EQ(cli::Utf8Misto("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(cli::Utf8Misto("\xC3"), "Ã");
}

TEST(FileProblems, SaysWhyAFileCannotBeRead)
{
    rtest::TempFile file("leggibile.txt", "x");
    EXPECT_EQ(cli::ProblemaLettura(file.path()), "");
    EXPECT_EQ(cli::ProblemaLettura(file.path() + ".manca"), "il file non esiste");
    EXPECT_EQ(cli::ProblemaLettura(std::filesystem::temp_directory_path().string()), "è una cartella, non un file");
    EXPECT_EQ(cli::ProblemaLettura(file.path() + "/dentro"), "una parte del percorso non è una cartella");
    EXPECT_EQ(cli::ProblemaLettura(""), "nome del file vuoto");
}

}  // namespace
