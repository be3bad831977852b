// SPDX-License-Identifier: MIT
// The field-label converter (format 14): the fixtures written by
// make_m5_fixtures.py and the notice of horizontal lines.
#include "m5/ConvFileM5.h"

#include "atteso.h"

#include <hostui.h>
#include <zor4dglc.h>

#include <gtest/gtest.h>

namespace {

// Each test below builds its converter over a fixture file or a temporary path.
class M5Test : public imptest::ProvaConv {};

TEST_F(M5Test, FixturesGiveTheirObservations)
{
    // Each observation is compared with its expected value within a tolerance of 1e-8.
    imptest::VerificaAttesi(imptest::DataPath(""), 1e-8);
}

TEST_F(M5Test, EveryPrefixOfAFixtureConverts)
{
    imptest::VerificaPrefissi(imptest::DataPath(""));
}

TEST_F(M5Test, HorizontalLinesAreToldAtTheEnd)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    // The converter is destroyed at the end of this block, before the messages are counted; by
    // then exactly one message must be there, the notice string.
    std::string name = imptest::DataPath("m5_orizzontali.m5");
    {
        CConvFileM5 conv(lib, &name);
        ASSERT_TRUE(conv.Esegui());
    }
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, DglcGetString(IDS_CONV_AVVISO_1));
}

TEST_F(M5Test, UnopenableFileIsFalse)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    // A path that cannot be opened makes Esegui return false and adds no job to the library.
    std::string missing = imptest::TempPath("missing.m5");
    CConvFileM5 conv(lib, &missing);
    EXPECT_FALSE(conv.Esegui());
    EXPECT_EQ(lib.GetJobArSize(), 0);
}

}  // namespace
