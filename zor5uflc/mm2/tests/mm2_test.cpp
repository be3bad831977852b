// SPDX-License-Identifier: MIT
// The MM2 and MMT converters: the fixture table, every prefix of each
// fixture, the end-of-import notice and the choice by file-name ending.
#include "casi_fixture.h"

#include <mm2/ConvFileMM2.h>
#include <zor4dglc.h>

namespace {

TEST(Mm2Fixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(Mm2Fixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

TEST(Mm2, RRecordsAreToldAtTheEnd)
{
    imptest::Ambiente amb;
    imptest::TempFile f("r.mm2", "R  P1\x1d\x1d" "1.5\x1d" "0\x1d" "0\x1d" "25\n");
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = f.path();
    {
        CConvFileMM2 conv(lib, &name);
        EXPECT_TRUE(conv.Esegui());
    }
    ASSERT_EQ(amb.sink.messages.size(), 1u);
    EXPECT_EQ(amb.sink.messages[0].text, DglcGetString(11376));
    EXPECT_EQ(amb.sink.messages[0].text.find("HD"), std::string::npos);
}

TEST(Mm2, UnopenableFileIsFalse)
{
    imptest::Ambiente amb;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string missing = imptest::TempPath("missing.mm2");
    std::string empty;
    for (std::string* name : {&missing, &empty}) {
        CConvFileMM2 a(lib, name);
        EXPECT_FALSE(a.Esegui());
        CConvFileMMT b(lib, name);
        EXPECT_FALSE(b.Esegui());
    }
    EXPECT_EQ(lib.GetJobArSize(), 0);
}

// The host's import command chooses MM2 and MMT by the name's ending, in any case.
TEST(Mm2, FileNameEndingChoosesTheConverter)
{
    imptest::Ambiente amb;
    struct Case {
        const char* stem;
        const char* bytes;
        int points;
    } cases[] = {
        {"a.mm2", "P  P1\x1d\x1d" "1.5\x1d" "0\x1d" "100\x1d" "5\n", 1},
        {"a.MM2", "P  P1\x1d\x1d" "1.5\x1d" "0\x1d" "100\x1d" "5\n", 1},
        {"a.Mmt", "NUM        P1\nDIS        5000\nNUM        P2\n", 2},
    };
    for (const Case& c : cases) {
        imptest::TempFile f(c.stem, c.bytes);
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        amb.sink.ScriptAnswer(DGLC_ASK_FILE_STRUM, f.path());
        EXPECT_TRUE(FConvFileDaStrum(lib, 0)) << c.stem;
        EXPECT_EQ(lib.GetNuTotPun(), c.points) << c.stem;
    }
}

}  // namespace
