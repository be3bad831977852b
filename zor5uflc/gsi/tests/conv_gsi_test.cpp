// SPDX-License-Identifier: MIT
// The GSI converters (formats 1 and 3): the fixtures written by
// make_gsi_fixtures.py, the words and units of a line, and the notices.
#include "gsi/ConvFileGsi.h"
#include "gsi/ConvFileGsiCol.h"
#include "gsi/ParoleGsi.h"

#include "atteso.h"

#include <hostui.h>
#include <zor4dglc.h>

#include <gtest/gtest.h>

namespace {

class GsiTest : public imptest::ProvaConv {};

TEST_F(GsiTest, FixturesGiveTheirObservations)
{
    imptest::VerificaAttesi(imptest::DataPath(""), 1e-8);
}

TEST_F(GsiTest, EveryPrefixOfAFixtureConverts)
{
    imptest::VerificaPrefissi(imptest::DataPath(""));
}

// A word's value in the unit of its sixth character.
TEST(ParoleGsi, UnitsOfAWord)
{
    using G = CRigaGsi::TGenere;
    struct Case {
        const char* parola;
        G genere;
        double divisore;
        double atteso;   // 1.7e200: invalid
    } cases[] = {
        {"21.322+12345678", G::Angolo, 1e5, 123.45678},
        {"21.322-12345678", G::Angolo, 1e5, -123.45678},
        // 90 degrees = 100 gon; 45 30' 00.0" = 50.555556 gon; 1600 mil = 100 gon.
        {"21.323+09000000", G::Angolo, 1e5, 100.0},
        {"21.324+04530000", G::Angolo, 1e5, 45.5 / 0.9},
        {"21.324+0000000000004530000", G::Angolo, 1e5, 45.5 / 0.9},
        {"21.324+00000001", G::Angolo, 1e5, 0.1 / 3600 / 0.9},
        {"21.324+0453x000", G::Angolo, 1e5, 1.7e200},
        {"21.325+16000000", G::Angolo, 1e5, 100.0},
        // not a unit digit, or one of the other kind: the divisor given
        {"21.32.+12345678", G::Angolo, 1e5, 123.45678},
        {"21.320+12345678", G::Angolo, 1e5, 123.45678},
        {"31..00+00012345", G::Lunghezza, 1e3, 12.345},
        {"31..01+00010000", G::Lunghezza, 1e3, 3.048},
        {"31..06+00012345", G::Lunghezza, 1e3, 1.2345},
        {"31..07+00100000", G::Lunghezza, 1e3, 3.048},
        {"31..08+00012345", G::Lunghezza, 1e3, 0.12345},
        {"87....+00001500", G::Lunghezza, 1e3, 1.5},
        {"88..16+00015555", G::Lunghezza, 1e3, 1.5555},
        // a sign before the sixth character: no unit
        {"87+1500", G::Lunghezza, 1e3, 1.5},
        // no sign, no value, no digits
        {"31..0012345", G::Lunghezza, 1e3, 1.7e200},
        {"31..00+", G::Lunghezza, 1e3, 1.7e200},
        {"31..00+abc", G::Lunghezza, 1e3, 1.7e200},
        // the first sign wins: "-" before "+"
        {"51..1.-0000+000", G::Lunghezza, 1e3, 0.0},
    };
    for (const Case& c : cases) {
        const double v = CRigaGsi::NumeroDiParola(c.parola, c.genere, c.divisore);
        if (c.atteso > 1e199)
            EXPECT_FALSE(EstValido(v)) << c.parola;
        else
            EXPECT_NEAR(v, c.atteso, 1e-9) << c.parola;
    }
}

TEST(ParoleGsi, WordsAreFoundByIndexAfterTheLineStart)
{
    CRigaGsi r;
    r.Divide("*110001+0000P001 21.322+1 22.322+2  31..00+3\t87..10+4 21.322+9 x 7 21");
    EXPECT_EQ(r.GetRiga().substr(0, 6), "110001");
    EXPECT_FALSE(r.HaParola(11));   // the line's first word opens it
    EXPECT_EQ(r.GetParola(21), "21.322+1");   // the first of two
    EXPECT_EQ(r.GetParola(31), "31..00+3");
    EXPECT_EQ(r.GetParola(87), "87..10+4");
    EXPECT_FALSE(r.HaParola(7));
    EXPECT_FALSE(r.HaParola(100));
    EXPECT_FALSE(r.HaParola(-1));
    // The next line forgets the words of the last one.
    r.Divide("410001+00000001 42....+000ST-01");
    EXPECT_FALSE(r.HaParola(21));
    EXPECT_EQ(r.Testo(42), "ST01");
    EXPECT_EQ(r.Testo(43), "");
}

TEST_F(GsiTest, HorizontalDistancesAreToldAtTheEnd)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    imptest::TempFile f("hd.gsi", "110001+000000P1 21.322+00000000 32..10+00010000 33..10+00000000 \n");
    std::string name = f.path();
    {
        CConvFileGsi conv(lib, &name);
        ASSERT_TRUE(conv.Esegui());
    }
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, DglcGetString(IDS_CONV_AVVISO_1));
}

TEST_F(GsiTest, UnopenableFilesAreFalseAndAddNothing)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string missing = imptest::TempPath("missing.gsi");
    std::string empty;
    for (std::string* n : {&missing, &empty}) {
        CConvFileGsi a(lib, n);
        EXPECT_FALSE(a.Esegui());
        CConvFileGsiCol b(lib, n);
        EXPECT_FALSE(b.Esegui());
    }
    EXPECT_EQ(lib.GetJobArSize(), 0);
}

TEST_F(GsiTest, AFileWithoutUsableLinesAddsItsJob)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    imptest::TempFile f("RIL01.GSI", "\n\n");
    std::string name = f.path();
    {
        CConvFileGsiCol conv(lib, &name);
        ASSERT_TRUE(conv.Esegui());
    }
    const std::vector<std::string> book = imptest::Dump(lib);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_TRUE(book[0].ends_with("RIL01.GSI|||")) << book[0];
    EXPECT_EQ(book[0].find('/'), std::string::npos) << book[0];
}

// A line of 100000 characters is one line: its words are read, none of it
// becomes a line of its own.
TEST_F(GsiTest, LongLinesAreOneLine)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    const std::string pad(100000, 'x');
    imptest::TempFile f("long.gsi", "110001+000000P1 21.322+10000000 " + pad + " 31..00+00001000 \n110002+P2 " + pad + "\n");
    std::string name = f.path();
    {
        CConvFileGsi conv(lib, &name);
        ASSERT_TRUE(conv.Esegui());
        EXPECT_EQ(conv.GetNuScartate(), 1);
        conv.SetDiceScartate(false);
    }
    const std::vector<std::string> book = imptest::Dump(lib);
    // The second line holds no reading: it adds no point.
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[2], "P P1|||X|1.000000|X|100.000000");
}

}  // namespace
