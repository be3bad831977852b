// SPDX-License-Identifier: MIT
// The SCR converter: the fixture table, every prefix of each recording,
// the refusal of files that are no recordings and the choice by file name.
#include "casi_fixture.h"

#include "scr/ConvFileSCR.h"
#include <zor4dglc.h>

#include <cstdint>
#include <filesystem>

namespace {

TEST(ScrFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

// A prefix shorter than the header is refused; any longer prefix of a
// standard recording imports what it holds.
int PrefissoScr(const std::string& bytes, size_t n)
{
    const bool standard = bytes.size() >= 8 && bytes[4] == 0x3a && bytes[5] == 0x01 && bytes[6] == 1 && bytes[7] == 0;
    if (n < kBloccoSCR)
        return 0;
    return standard ? 1 : -1;
}

TEST(ScrFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi(PrefissoScr);
}

std::string Intestazione(int16_t blocchi, uint16_t marca, uint16_t tipo)
{
    std::string h(kBloccoSCR, '\0');
    h[0] = static_cast<char>(blocchi & 0xff);
    h[1] = static_cast<char>((blocchi >> 8) & 0xff);
    h[4] = static_cast<char>(marca & 0xff);
    h[5] = static_cast<char>(marca >> 8);
    h[6] = static_cast<char>(tipo & 0xff);
    h[7] = static_cast<char>(tipo >> 8);
    return h;
}

// A file of another layout without a single group is no recording: refused
// with a message. A standard header with no data is an empty success.
TEST(Scr, FileWithoutGroupsOfAnotherLayoutIsRefused)
{
    struct Caso {
        const char* what;
        std::string bytes;
        bool ok;
    } casi[] = {
        {"text file", "00NMSDR33 V04-04.02 Sokkia SDR33 file\r\n02TP0001 1.500 100.0000 0.0000\r\n" + std::string(80, 'x'), false},
        {"other layout, groups of no kind", Intestazione(1, 0, 5) + std::string("\x90\x41_Kx_") + std::string(121, ' '), false},
        {"other layout with a group", Intestazione(1, 0, 5) + std::string("+P1_") + std::string(124, '\0'), true},
        {"standard, no blocks", Intestazione(0, 314, 1), true},
        {"header cut short", Intestazione(0, 314, 1).substr(0, 100), false},
    };
    for (const Caso& c : casi) {
        imptest::Ambiente amb;
        imptest::TempFile f("x.scr", c.bytes);
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = f.path();
        {
            CConvFileSCR conv(lib, &name);
            EXPECT_EQ(conv.Esegui(), c.ok) << c.what;
        }
        EXPECT_EQ(lib.GetNuTotPun(), c.ok && c.bytes.size() > kBloccoSCR ? 1 : 0) << c.what;
        if (!c.ok && c.bytes.size() >= kBloccoSCR) {
            EXPECT_EQ(amb.sink.messages.size(), 1u) << c.what;
        }
    }
}

// The horizontal distance of form 3 is told at the end of the import.
TEST(Scr, HorizontalDistanceIsToldAtTheEnd)
{
    imptest::Ambiente amb;
    std::string data = Intestazione(1, 314, 1) + "+P1_ R100000m1000000+0g_";
    data.resize(2 * kBloccoSCR, '\0');
    imptest::TempFile f("h.scr", data);
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = f.path();
    {
        CConvFileSCR conv(lib, &name);
        EXPECT_TRUE(conv.Esegui());
    }
    ASSERT_EQ(amb.sink.messages.size(), 1u);
    EXPECT_EQ(amb.sink.messages[0].text, DglcGetString(11376));
}

// Names ending SCR, in any case, choose the converter.
TEST(Scr, FileNameEndingChoosesTheConverter)
{
    imptest::Ambiente amb;
    std::string data = Intestazione(1, 314, 1) + "+P1_+P2_";
    data.resize(2 * kBloccoSCR, '\0');
    for (const char* stem : {"a.scr", "a.SCR", "a.Scr"}) {
        imptest::TempFile f(stem, data);
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        amb.sink.ScriptAnswer(DGLC_ASK_FILE_STRUM, f.path());
        EXPECT_TRUE(FConvFileDaStrum(lib, 0)) << stem;
        EXPECT_EQ(lib.GetNuTotPun(), 2) << stem;
    }
}

// The public .scr samples of another instrument family are text files: each
// is refused as no recording, with nothing added.
TEST(Scr, TextSamplesAreNoRecordings)
{
    const std::string dir = imptest::CartellaCorpus("instruments/sokkia_scr");
    if (dir.empty())
        GTEST_SKIP() << "campioni non disponibili";
    imptest::Ambiente amb;
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        std::string name = e.path().string();
        {
            CConvFileSCR conv(lib, &name);
            EXPECT_FALSE(conv.Esegui()) << name;
        }
        EXPECT_EQ(lib.GetJobArSize(), 0) << name;
        ++n;
    }
    EXPECT_GT(n, 0);
}

TEST(Scr, ConversAngReadsOnlyTheText)
{
    struct Caso {
        const char* text;
        double gon;
    } casi[] = {
        {"+090123", (90 + 12 / 60.0 + 3 / 3600.0) / 0.9},
        {"-090123", -(90 + 12 / 60.0 + 3 / 3600.0) / 0.9},
        {"5", 5 / 3600.0 / 0.9},
        {"15", 5 / 3600.0 / 0.9},
        {"x15", 5 / 3600.0 / 0.9},
        {"x125", (12 / 60.0 + 5 / 3600.0) / 0.9},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(CConvFileSCR::ConversAng(c.text), c.gon, 1e-12) << c.text;
    EXPECT_FALSE(EstValido(CConvFileSCR::ConversAng("")));
}

}  // namespace
