// SPDX-License-Identifier: MIT
// The list converters (formats 13, 15 and 16): the fixtures written by
// make_elenchi_fixtures.py, the fields of a line, the rules of ".cam" files
// and the notice of M3 lines.
#include "elenchi/CampiRiga.h"
#include "elenchi/ConvFileCam.h"

#include "atteso.h"

#include <hostui.h>
#include <zor4dglc.h>

#include <gtest/gtest.h>

namespace {

class ElenchiTest : public imptest::ProvaConv {};

TEST_F(ElenchiTest, FixturesGiveTheirObservations)
{
    imptest::VerificaAttesi(imptest::DataPath(""), 1e-8);
}

TEST_F(ElenchiTest, EveryPrefixOfAFixtureConverts)
{
    imptest::VerificaPrefissi(imptest::DataPath(""));
}

TEST(CampiRiga, FieldsOfALine)
{
    // Each case takes three fields in turn, then compares what Resto() leaves; "a,b c" with a
    // blank separator shows that a comma is plain text there.
    struct Case {
        const char* riga;
        char sep;
        std::vector<std::string> campi;   // three fields taken
        const char* resto;
    } cases[] = {
        {"a,b,c,d", ',', {"a", "b", "c"}, "d"},
        {"a,b,c", ',', {"a", "b", "c"}, ""},   // the last field without separator
        {"a,b,c,", ',', {"a", "b", "c"}, ""},
        {"a,b", ',', {"a", "b", ""}, ""},      // no more fields: empty
        {" a , b ,c , d e ", ',', {"a", "b", "c"}, "d e"},
        {",,x", ',', {"", "", "x"}, ""},
        {"", ',', {"", "", ""}, ""},
        {"a b  c\t\td e", ' ', {"a", "b", "c"}, "d e"},
        {"   a b c", ' ', {"a", "b", "c"}, ""},
        {"a b c   ", ' ', {"a", "b", "c"}, ""},
        {"a,b c", ' ', {"a,b", "c", ""}, ""},
    };
    for (const Case& c : cases) {
        CCampiRiga r(c.riga, c.sep);
        for (const std::string& atteso : c.campi)
            EXPECT_EQ(r.Campo(), atteso) << c.riga;
        // Resto() takes nothing away: it trims what the three Campo() calls left.
        EXPECT_EQ(r.Resto(), c.resto) << c.riga;
    }
}

TEST_F(ElenchiTest, CamRulesComeFromTheExtension)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    // The extension runs from the last ".", so a dot in a folder name does not count, and neither
    // "a.came" nor "a.cam.txt" is a ".cam" file.
    for (const auto& [nome, cam] : std::vector<std::pair<std::string, bool>>{
             {"a.cam", true}, {"dir.x/A.CaM", true}, {"a.cam.txt", false}, {"cam", false}, {"a.came", false}}) {
        std::string n = nome;
        EXPECT_EQ(CConvFileCam(lib, &n).GetRegoleCam(), cam) << nome;
    }
    std::string n = "a.txt";
    // The explicit flag wins over an extension that would say otherwise.
    EXPECT_TRUE(CConvFileCam(lib, &n, true).GetRegoleCam());
}

TEST_F(ElenchiTest, M3LinesAreToldAtTheEnd)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = imptest::DataPath("rilievo.cam");
    {
        // The converter's scope closes before the sink is read, so the notice set by its M3 lines
        // is counted after the conversion has ended.
        CConvFileCam conv(lib, &name);
        ASSERT_TRUE(conv.Esegui());
    }
    // Exactly one message is expected, the notice of M3 lines.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, DglcGetString(IDS_CONV_AVVISO_2));
    EXPECT_NE(sink.messages[0].text.find("dislivell"), std::string::npos) << sink.messages[0].text;
}

}  // namespace
