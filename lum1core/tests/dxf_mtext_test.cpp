// SPDX-License-Identifier: MIT
// An MTEXT read by the recovering reading: one TEXT per line, its paragraphs wrapped within
// the width of the reference rectangle (group 41) at the spaces, measured with the style's
// font. The font is the tests' fixed-pitch "txt": cell height 10, every character advances
// 6 units, so a character is 0.6 x height x width factor wide. The expected lines below are
// broken by hand with that rule.
#include "DxfSupport.h"

#include "lum/core/EntText.h"
#include "lum/core/Style.h"

#include <sstream>
#include <string>
#include <vector>

namespace lumtest {
namespace {

class DxfMText : public DxfTest {
protected:
    void SetUp() override
    {
        DxfTest::SetUp();
        reading = DxfReading::kRecover;
    }
    unsigned NoEnts() const { return GetMainEntCollection(data.get()).GetNoEnts(); }
    const TEXT_3D& Text(unsigned i) const
    {
        return static_cast<CEntText*>(GetMainEntCollection(data.get()).GetEnt(i))->GetText();
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (unsigned i = 0; i < NoEnts(); ++i)
            out.push_back(Text(i).GetContext().GetString().str());
        return out;
    }
    // Reads, in a fresh drawing, an MTEXT at (10, 50) of height 2.5 with the extra groups
    // (as Groups; "#BAR#" stands for a '|' inside a value), after a STANDARD style of the
    // given width factor.
    DxfResult ReadMText(const std::string& groups, double styleWidth = 1.0)
    {
        data = RefPtr<CData>::Adopt(CDataFactory().CreateData("m"));
        stats = CDxfReadStats();
        std::string dxf = Groups("0 SECTION|2 TABLES|0 TABLE|2 STYLE|0 STYLE|2 STANDARD|3 txt|40 0|41 " +
                                 std::to_string(styleWidth) + "|50 0|70 0|0 ENDTAB|0 ENDSEC|0 SECTION|2 ENTITIES|"
                                 "0 MTEXT|8 0|10 10|20 50|30 0|40 2.5|" + groups + "|0 ENDSEC|0 EOF");
        for (std::size_t at = dxf.find("#BAR#"); at != std::string::npos; at = dxf.find("#BAR#"))
            dxf.replace(at, 5, "|");
        return Load(dxf);
    }
};

struct WrapCase {
    const char* what;
    const char* text;
    double width;       // group 41
    double styleWidth;  // the style's width factor
    std::vector<std::string> lines;
};

TEST_F(DxfMText, ParagraphsAreWrappedAtSpacesWithinTheWidth)
{
    // Height 2.5: a character is 1.5 wide, so a width of 15 holds 10 characters (9 at 14.9);
    // with the style's width factor 0.5 a character is 0.75 wide and 15 holds 20.
    const WrapCase cases[] = {
        {"no width, no wrap", "abc defg hi jklmnopqrstu v", 0, 1, {"abc defg hi jklmnopqrstu v"}},
        {"negative width, no wrap", "abc defg hi jklmnopqrstu v", -15, 1, {"abc defg hi jklmnopqrstu v"}},
        {"a word wider than the width stands alone, whole", "abc defg hi jklmnopqrstu v", 15, 1,
         {"abc defg", "hi", "jklmnopqrstu", "v"}},
        {"a line exactly as wide as the width stays whole", "abcde fghi", 15, 1, {"abcde fghi"}},
        {"one character too many breaks it", "abcde fghi", 14.9, 1, {"abcde", "fghi"}},
        {"no break at \\~", "abcdefg hi\\~jk", 15, 1, {"abcdefg", "hi jk"}},
        {"the same without \\~", "abcdefg hi jk", 15, 1, {"abcdefg hi", "jk"}},
        {"the spaces at a break go", "abc    defghijk", 15, 1, {"abc", "defghijk"}},
        {"leading spaces stay and take room", "  abcdefg hij", 15, 1, {"  abcdefg", "hij"}},
        {"each paragraph wrapped on its own", "uno due tre\\Pquattro cinque sei", 12, 1,
         {"uno due", "tre", "quattro", "cinque", "sei"}},
        {"codes are not measured", "{\\fArial#BAR#b1;abcde} {\\H3x;fghi}", 15, 1, {"abcde fghi"}},
        {"the style's width factor narrows the characters", "abc defg hi jklmnopqrstu v", 15, 0.5,
         {"abc defg hi", "jklmnopqrstu v"}},
        {"an empty paragraph gives no line", "abc def\\P\\Pghi", 6, 1, {"abc", "def", "ghi"}},
        {"a column break keeps the words apart", "amet.\\NLorem", 0, 1, {"amet. Lorem"}},
    };
    for (const WrapCase& c : cases) {
        std::ostringstream width;
        width << c.width;
        ASSERT_EQ(ReadMText("41 " + width.str() + "|1 " + c.text, c.styleWidth).code, 0) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
        for (unsigned i = 0; i < NoEnts(); ++i) {
            EXPECT_EQ(Text(i).GetContext().GetWidthScale(), c.styleWidth) << c.what;
            EXPECT_EQ(Text(i).GetContext().GetHeight(), 2.5) << c.what;
        }
    }
}

TEST_F(DxfMText, ChunksKeepTheBlanksTheyEndWith)
{
    // The text arrives in chunks (groups 3, the last in group 1) cut at a fixed length, often
    // just after a blank: the blanks at a chunk's end belong to the text, CR LF does not.
    const struct {
        const char* what;
        const char* groups;
        std::vector<std::string> lines;
    } cases[] = {
        {"one blank", "3 dolores et |1 ea rebum", {"dolores et ea rebum"}},
        {"two chunks with blanks and a tab", "3 uno  |3 due\t|1 tre", {"uno  due\ttre"}},
        {"a chunk of blanks alone", "3 uno|3    |1 due", {"uno   due"}},
        {"CR LF line ends", "3 et \r|1 ea\r", {"et ea"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ReadMText(c.groups).code, 0) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
    }
}

TEST_F(DxfMText, SignsAndEscapesBecomeTheirCharacters)
{
    // The signs, either case, and \U+ escapes as their CP1252 bytes (by hand from the
    // code page); a code point CP1252 lacks stays as written; the formatting codes go.
    const struct {
        const char* what;
        const char* text;
        std::string line;
    } cases[] = {
        {"diameter, degree, plus-minus", "%%c12 %%d %%p0.5", "\xD8" "12 \xB0 \xB1" "0.5"},
        {"upper case", "%%C%%D%%P", "\xD8\xB0\xB1"},
        {"not a sign", "%%x 100%", "%%x 100%"},
        {"escapes", "\\U+00E8 \\U+20AC \\U+00b0", "\xE8 \x80 \xB0"},
        {"outside CP1252", "\\U+4E2D", "\\U+4E2D"},
        {"a short escape", "\\U+12", "\\U+12"},
        {"kept and dropped codes", "\\Lsotto\\l \\Ooltre\\o \\C1;rosso \\\\ \\{ \\}", "sotto oltre rosso \\ { }"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ReadMText(std::string("1 ") + c.text).code, 0) << c.what;
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.what;
    }
}

TEST_F(DxfMText, WrappedLinesAreSetOneLineSpacingApartFromTheAttachment)
{
    // Attachment 5 (middle centre), spacing factor 1.2: three lines 5/3 x 2.5 x 1.2 = 5 apart,
    // the middle one on the insertion point, each "Middle center".
    ASSERT_EQ(ReadMText("41 9|44 1.2|71 5|1 uno due tre").code, 0);
    ASSERT_EQ(Lines(), (std::vector<std::string>{"uno", "due", "tre"}));
    const double ys[] = {55.0, 50.0, 45.0};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NEAR(Text(i).GetPoint().x, 10.0, 1e-12) << i;
        EXPECT_NEAR(Text(i).GetPoint().y, ys[i], 1e-12) << i;
        EXPECT_EQ(Text(i).GetAlign(), 7u) << i;
    }
    // Rotated by 90 degrees (group 50), attachment 1: the lines step along +x, "Top left".
    ASSERT_EQ(ReadMText("41 9|50 90|71 1|1 uno due").code, 0);
    ASSERT_EQ(NoEnts(), 2u);
    EXPECT_NEAR(Text(1).GetPoint().x - Text(0).GetPoint().x, 2.5 * 5.0 / 3.0, 1e-9);
    EXPECT_NEAR(Text(1).GetPoint().y, Text(0).GetPoint().y, 1e-9);
    EXPECT_EQ(Text(0).GetAlign(), 3u);
}

TEST_F(DxfMText, ATinyWidthOnAHugeTextGivesAtMostOneTextPerWord)
{
    // 20000 one-letter words in a width far below one character: one TEXT per word, no more;
    // one word of 200000 letters: one TEXT.
    std::string words;
    for (int i = 0; i < 20000; ++i)
        words += "w ";
    ASSERT_EQ(ReadMText("41 1e-300|1 " + words).code, 0);
    EXPECT_EQ(NoEnts(), 20000u);
    ASSERT_EQ(ReadMText("41 1e-300|1 " + std::string(200000, 'x')).code, 0);
    EXPECT_EQ(NoEnts(), 1u);
    // A width too wide for any number to reach keeps the paragraph whole.
    ASSERT_EQ(ReadMText("41 1e308|1 " + words).code, 0);
    EXPECT_EQ(NoEnts(), 1u);
}

}  // namespace
}  // namespace lumtest
