// SPDX-License-Identifier: MIT
// The DXF lexer: groups and line numbers, line ends, long lines, comments, and the strict
// reading of numbers and handles.
#include "CommaLocale.h"
#include "DxfBinary.h"
#include "TestFiles.h"
#include "lum/core/DxfLexer.h"
#include "lum/core/FileMemory.h"
#include "lum/core/FileStdLib.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using lum::core::CFileDXFILexer;
using lum::core::CFileMemory;
using lum::core::IFile;

// Reads every group: "code=value@line" each, then "EOF@line" or "ERR<n>@line". With cutBlanks
// the value is shown as "[value|cut blanks|terminated text]".
std::vector<std::string> Groups(const std::string& text, bool cutBlanks = false, bool utf8 = false)
{
    CFileMemory file("t", IFile::kRead, text);
    file.Open();
    CFileDXFILexer lx(file);
    lx.SetUtf8(utf8);
    std::vector<std::string> out;
    try {
        for (;;) {
            const long code = lx.Read();
            // With blanks cut, the value is shown three ways in brackets: the view, the blanks cut
            // from its end, and the terminated string. For example, "3\net \n" gives "[et| |et]".
            const std::string value = cutBlanks ? "[" + std::string(lx.GetView()) + "|" +
                                                      std::string(lx.GetTrimmedBlanks()) + "|" +
                                                      lx.GetString().c_str() + "]"
                                                : std::string(lx.GetView());
            // GetLine after a Read is the line of the value, not of the code. So "0\nLINE\n" is
            // reported as 0=LINE@2.
            out.push_back(std::to_string(code) + "=" + value + "@" + std::to_string(lx.GetLine()));
        }
    } catch (const IFile::IFileEOF&) {
        out.push_back("EOF@" + std::to_string(lx.GetLine()));
    } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
        // A code line that is not wholly an integer, such as "1x" or one of blanks only, ends the
        // reading here. It is told at the code line.
        out.push_back("BAD@" + std::to_string(lx.GetLine()));
    } catch (const CFileDXFILexer::LexerError&) {
        // Every other lexer error is reported as CUT. An empty code line is one such case.
        out.push_back("CUT@" + std::to_string(lx.GetLine()));
    }
    return out;
}

using V = std::vector<std::string>;

TEST(DxfLexer, GroupsLinesAndLineEnds)
{
    // Each case names itself, gives its text and lists what Groups returns. The list always ends
    // in EOF@ or an error marker carrying the line where reading stopped.
    struct Case {
        const char* what;
        std::string text;
        V groups;
    } cases[] = {
        {"LF", "0\nLINE\n8\nA\n", {"0=LINE@2", "8=A@4", "EOF@4"}},
        {"CR LF", "0\r\nLINE\r\n8\r\nA\r\n", {"0=LINE@2", "8=A@4", "EOF@4"}},
        {"CR CR CR LF", "0\r\r\r\nLINE\r\r\r\n", {"0=LINE@2", "EOF@2"}},
        {"no line end at the end", "0\nEOF", {"0=EOF@2", "EOF@2"}},
        {"blanks before the code", "  0\nLINE\n", {"0=LINE@2", "EOF@2"}},
        {"blanks and a tab after the value go", "0\nLINE \t\n", {"0=LINE@2", "EOF@2"}},
        {"blanks before the value stay", "1\n  LINE\n", {"1=  LINE@2", "EOF@2"}},
        {"comments skipped", "999\nx\n999\ny\n0\nEOF\n", {"0=EOF@6", "EOF@6"}},
        {"empty value", "1\n\n", {"1=@2", "EOF@2"}},
        {"empty code line", "\nLINE\n", {"CUT@1"}},
        {"code not an integer", "1x\nLINE\n", {"BAD@1"}},
        {"code of blanks", "  \nLINE\n", {"BAD@1"}},
        {"file ends after a code", "0\nLINE\n8\n", {"0=LINE@2", "EOF@3"}},
    };
    // A case that fails prints its name, so the other cases still run and report.
    for (const Case& c : cases)
        EXPECT_EQ(Groups(c.text), c.groups) << c.what;
}

TEST(DxfLexer, TrailingBlanksAreCutAndKeptApart)
{
    // The cases are read with cutBlanks on, so each value shows the view, the cut blanks and the
    // terminated string side by side.
    struct Case {
        const char* what;
        std::string text;
        V groups;
    } cases[] = {
        // The value is trimmed for every accessor; the blanks cut (never the line end) are
        // handed over on their own.
        {"one blank, LF", "3\net \n1\nea\n", {"3=[et| |et]@2", "1=[ea||ea]@4", "EOF@4"}},
        {"blanks and tabs, LF", "3\net \t \t\n1\nea\n", {"3=[et| \t \t|et]@2", "1=[ea||ea]@4", "EOF@4"}},
        {"blanks, CR LF", "3\r\net  \r\n1\r\nea\r\n", {"3=[et|  |et]@2", "1=[ea||ea]@4", "EOF@4"}},
        {"blank, CR CR LF", "3\net \r\r\n1\nea\n", {"3=[et| |et]@2", "1=[ea||ea]@4", "EOF@4"}},
        {"blanks alone", "3\n   \n1\nea\n", {"3=[|   |]@2", "1=[ea||ea]@4", "EOF@4"}},
        {"leading blanks stay in the value", "1\n  a b \n", {"1=[  a b| |  a b]@2", "EOF@2"}},
        {"last line without a line end", "1\nea \t", {"1=[ea| \t|ea]@2", "EOF@2"}},
        {"last line, CR without LF", "1\nea  \r", {"1=[ea|  |ea]@2", "EOF@2"}},
        {"a comment's cut blanks do not carry on", "3\nx \n999\nc  \n1\nea\n", {"3=[x| |x]@2", "1=[ea||ea]@6", "EOF@6"}},
    };
    // CR characters before the LF are part of the line end and never show among the cut blanks.
    // For example, "et  \r\n" cuts exactly two blanks.
    for (const Case& c : cases)
        EXPECT_EQ(Groups(c.text, true), c.groups) << c.what;
    // A value converted from UTF-8 keeps its cut blanks apart too.
    EXPECT_EQ(Groups("1\n\xC3\xBC \n", true, true), (V{"1=[\xFC| |\xFC]@2", "EOF@2"}));

    // Numbers read the trimmed value as before.
    CFileMemory file("t", IFile::kRead, "40\n 2.5 \t\n70\n12  \r\n");
    // Opened before the lexer is built on it, as in Groups.
    file.Open();
    CFileDXFILexer lx(file);
    // Reads code 40. Its view keeps the leading blank (" 2.5"), and GetDouble still accepts it.
    lx.Read();
    EXPECT_EQ(lx.GetDouble(), 2.5);
    // The blank and the tab after the number are what was cut from the view.
    EXPECT_EQ(std::string(lx.GetTrimmedBlanks()), " \t");
    lx.Read();
    // "12  \r\n" reads as 12. The two blanks are cut, and the CR is not counted among them.
    EXPECT_EQ(lx.GetInt(), 12);
    EXPECT_EQ(std::string(lx.GetTrimmedBlanks()), "  ");
}

TEST(DxfLexer, LongLinesAreReadWholeUpToTheLimit)
{
    // A value far longer than a read block, and one over 1 MiB.
    const std::string longValue(300000, 'x');
    // A value of 300000 characters must come back whole as one group, even though it spans many
    // read blocks.
    const V got = Groups("1\n" + longValue + "\n0\nEOF\n");
    ASSERT_EQ(got.size(), 3u);
    // The first entry is "1=", the 300000 characters and "@2", which is 2 + 300000 + 2 characters
    // long.
    EXPECT_EQ(got[0].size(), 2 + longValue.size() + 2);
    EXPECT_EQ(got[1], "0=EOF@4");
    EXPECT_EQ(Groups("1\n" + std::string((1u << 20) + 1, 'y') + "\n0\nEOF\n").back(), "BAD@1");
}

// Decimals are read to the nearest double: the bits Python's float() gives for the same
// texts (struct.pack('<d', float(text))), and from_chars's bits over many random decimals of
// every length (plain ones, long ones, with exponents).
TEST(DxfLexer, DecimalsReadToTheNearestDouble)
{
    // Doubles are compared by their bit patterns. A plain equality would call -0.0 and 0.0 equal
    // and would hide a last-bit difference only if the values matched, so bits are the stricter
    // test.
    auto bits = [](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    // Each text is paired with the exact bit pattern its nearest double has.
    const struct {
        const char* text;
        std::uint64_t bits;
    } known[] = {
        {"0.1", 0x3fb999999999999aull},          {"-2.675", 0xc005666666666666ull},
        {"1500123.4567", 0x4136e3db74ea4a8cull}, {"5000123.123", 0x415312eec7df3b64ull},
        {"9007199254740992", 0x4340000000000000ull}, {"0.0000000000000000000001", 0x3b5e392010175ee6ull},
        {"123456789.0123456789", 0x419d6f34540ca458ull}, {"-0.0", 0x8000000000000000ull},
        {"0.3", 0x3fd3333333333333ull},
    };
    for (const auto& k : known)
        EXPECT_EQ(bits(lum::core::DxfParseDouble(k.text)), k.bits) << k.text;
    // These texts follow whatever std::from_chars decides. If from_chars fails or stops short of
    // the end, DxfParseDouble must throw; otherwise it must give the same bits.
    for (const char* bad : {"-", "1.", "-.", "1.2.3", "1-2", "--1"}) {
        double v = 0;
        const auto r = std::from_chars(bad, bad + std::strlen(bad), v);
        if (r.ec != std::errc() || r.ptr != bad + std::strlen(bad))
            EXPECT_THROW(lum::core::DxfParseDouble(bad), CFileDXFILexer::LexerErrorBadFormat) << bad;
        else
            EXPECT_EQ(bits(lum::core::DxfParseDouble(bad)), bits(v)) << bad;
    }
    // A fixed seed makes the same 200000 texts on every run, so a failure can be repeated.
    std::mt19937_64 rnd(46);
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text.clear();
        if (rnd() & 1)
            text += '-';
        // One to 20 integer digits and zero to 25 fraction digits. Texts of up to about 46 digits
        // exercise both exact and rounded readings.
        const int intDigits = 1 + static_cast<int>(rnd() % 20);
        const int fracDigits = static_cast<int>(rnd() % 26);
        for (int d = 0; d < intDigits; ++d)
            text += static_cast<char>('0' + rnd() % 10);
        if (fracDigits > 0) {
            text += '.';
            for (int d = 0; d < fracDigits; ++d)
                text += static_cast<char>('0' + rnd() % 10);
        }
        // About one text in eight gets an exponent from -20 to 19.
        if (rnd() % 8 == 0)
            text += "e" + std::to_string(static_cast<int>(rnd() % 40) - 20);
        double want = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), want);
        // This checks the reference itself first: from_chars must take the whole text before its
        // bits are worth comparing.
        ASSERT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size()) << text;
        // ASSERT stops the loop at the first text that reads differently, rather than reporting
        // thousands.
        ASSERT_EQ(bits(lum::core::DxfParseDouble(text)), bits(want)) << text;
    }
}

// Code lines and decimal lines of every shape, over several read blocks (lines cut by the
// blocks' ends), on one thread and two: each group reads as its text alone would read, the
// decimals to from_chars's bits (Python's float() agrees: the test above), the others as
// DxfParseDouble reads their text.
TEST(DxfLexer, DecimalLinesReadAsTheirText)
{
    // Bit comparison, as in the test above, so signed zeros are told apart.
    auto bits = [](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    // A fixed seed, so the same 40000 groups are built on every run.
    std::mt19937_64 rnd(4646);
    // Every one of these spellings must read as code 10: leading blanks, a tab, a trailing blank,
    // a plus sign and leading zeros.
    const char* const codeLines[] = {"10", " 10", "  10", "   10", "10 ", "+10", "0010", "\t10"};
    const char* const ends[] = {"\n", "\r\n", "\r\r\n"};
    // Values that are refused, empty, carry blanks, or lie at the edges of digit counts and double
    // precision. They are mixed in among the plain decimals.
    const char* const odd[] = {"1.", "-", "-.5", ".5", "+1.5", " 1.5", "1.5 ", "1.5\t", "12x", "1e5", "1,5",
                               "123456789012345678901", "12345678901234567890.5", "9007199254740993", "-0", ""};
    std::string file;
    std::vector<std::string> values;
    for (int i = 0; i < 40000; ++i) {
        std::string v;
        // About one group in ten takes an odd value. The rest are signed decimals of 1 to 12
        // integer and 0 to 9 fraction digits.
        if (rnd() % 10 == 0) {
            v = odd[rnd() % std::size(odd)];
        } else {
            if (rnd() & 1)
                v += '-';
            const int intDigits = 1 + static_cast<int>(rnd() % 12);
            const int fracDigits = static_cast<int>(rnd() % 10);
            for (int d = 0; d < intDigits; ++d)
                v += static_cast<char>('0' + rnd() % 10);
            if (fracDigits > 0) {
                v += '.';
                for (int d = 0; d < fracDigits; ++d)
                    v += static_cast<char>('0' + rnd() % 10);
            }
        }
        const char* end = ends[rnd() % std::size(ends)];
        // The code line and its value line share the same line end, picked at random from LF, CR
        // LF and CR CR LF.
        file += std::string(codeLines[rnd() % std::size(codeLines)]) + end + v + end;
        values.push_back(v);
    }
    // The last value without a line end.
    file += "20\n-12.5";
    values.push_back("-12.5");
    // The same file and the same expectations are used with one reading thread and then two.
    // Threading must not change any group, line or number.
    for (const unsigned threads : {1u, 2u}) {
        CFileMemory mem("t", IFile::kRead, file);
        mem.Open();
        CFileDXFILexer lx(mem);
        // The thread count is set before the first Read.
        lx.SetThreads(threads);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string& v = values[i];
            // Every group is code 10 except the last, which is 20.
            ASSERT_EQ(lx.Read(), i + 1 < values.size() ? 10 : 20) << i;
            ASSERT_EQ(lx.GetLine(), static_cast<long>(2 * (i + 1))) << i;
            // The expected view is the value with trailing blanks and tabs removed ("1.5\t"
            // becomes "1.5"). Leading blanks stay.
            std::string cut = v;
            while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t'))
                cut.pop_back();
            ASSERT_EQ(std::string(lx.GetView()), cut) << i;
            double want = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), want);
            // The value is compared directly with from_chars only when from_chars takes the whole
            // text and the text starts with neither a blank nor '+'. Otherwise the lexer must
            // agree with DxfParseDouble on the cut text, refusals included.
            if (!v.empty() && v[0] != ' ' && v[0] != '+' && r.ec == std::errc() && r.ptr == v.data() + v.size()) {
                ASSERT_EQ(bits(lx.GetDouble()), bits(want)) << v;
                continue;
            }
            // The refusal kinds are turned into words, so that "empty" and "bad" compare like
            // numbers do.
            std::string parsed;
            try {
                parsed = std::to_string(bits(lum::core::DxfParseDouble(cut)));
            } catch (const CFileDXFILexer::LexerErrorEmptyValue&) {
                parsed = "empty";
            } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
                parsed = "bad";
            }
            std::string got;
            try {
                got = std::to_string(bits(lx.GetDouble()));
            } catch (const CFileDXFILexer::LexerErrorEmptyValue&) {
                got = "empty";
            } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
                got = "bad";
            }
            ASSERT_EQ(got, parsed) << v;
        }
        // Once the last group is read, the next Read reports the end of the file.
        EXPECT_THROW(lx.Read(), IFile::IFileEOF);
    }
}

TEST(DxfLexer, NumbersAreWhollyNumbers)
{
    // Each text is marked as accepted or refused; accepted ones also carry the double they must
    // read as.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } doubles[] = {
        {"1.5", true, 1.5}, {" -2.25\t", true, -2.25}, {"+3", true, 3.0}, {"1e3", true, 1000.0},
        {".5", true, 0.5}, {"12abc", false, 0}, {"1,5", false, 0}, {"nan", false, 0}, {"inf", false, 0},
        {"0x10", false, 0}, {"1e999", false, 0}, {"+-1", false, 0}, {"- 1", false, 0},
    };
    // A value of blanks alone is empty, a different refusal from a badly formed one.
    EXPECT_THROW(lum::core::DxfParseDouble("  "), CFileDXFILexer::LexerErrorEmptyValue);
    // Blanks on either side of an integer are allowed.
    EXPECT_EQ(lum::core::DxfParseInt(" 70 "), 70);
    EXPECT_EQ(lum::core::DxfParseInt("-5"), -5);
    // A decimal, trailing letters, a number too large for the integer type and a hex prefix are
    // all refused as badly formed.
    for (const char* bad : {"1.0", "7a", "99999999999999999999", "0x1"})
        EXPECT_THROW(lum::core::DxfParseInt(bad), CFileDXFILexer::LexerErrorBadFormat) << bad;
    // The decimal point is "." whatever the locale: the same answers in "C" and under a
    // locale whose decimal point is a comma.
    auto checkDoubles = [&](const char* where) {
        for (const Case& c : doubles) {
            if (c.ok)
                EXPECT_EQ(lum::core::DxfParseDouble(c.text), c.value) << c.text << " " << where;
            else
                EXPECT_THROW(lum::core::DxfParseDouble(c.text), CFileDXFILexer::LexerErrorBadFormat)
                    << c.text << " " << where;
        }
    };
    checkDoubles("C");
    rtest::CommaLocale loc;
    RILIEVO_REQUIRE_COMMA_LOCALE(loc);
    checkDoubles(loc.name().c_str());
    // The previous locale is put back before the remaining checks.
    loc.Restore();
    // An empty integer text is refused as empty, just as blanks alone are for doubles.
    EXPECT_THROW(lum::core::DxfParseInt(""), CFileDXFILexer::LexerErrorEmptyValue);
}

TEST(DxfLexer, HandlesAreHexadecimalWithin32Bits)
{
    // Hex digits are read in either case.
    EXPECT_EQ(lum::core::DxfParseHex("1A"), 26u);
    EXPECT_EQ(lum::core::DxfParseHex("ff"), 255u);
    EXPECT_EQ(lum::core::DxfParseHex("a"), 10u);
    // Leading zeros beyond eight digits are accepted as long as the value fits in 32 bits.
    EXPECT_EQ(lum::core::DxfParseHex("00000000FFFFFFFF"), 0xFFFFFFFFu);
    // "100000000" is 2^32, one past the largest 32-bit value. A sign and an inner blank are
    // refused too.
    for (const char* bad : {"1G", "100000000", "-1", "1 2"})
        EXPECT_THROW(lum::core::DxfParseHex(bad), CFileDXFILexer::LexerErrorBadFormat) << bad;
}

TEST(DxfLexer, Utf8ValuesKeptAsCp1252)
{
    // ü is in CP1252 (FC), € too (80); Λ is not (\U+039B); a stray byte stays as read.
    CFileMemory file("t", IFile::kRead, "1\nT\xC3\xBCr \xE2\x82\xAC \xCE\x9B \xFF\n1\n\xC3\xBC\n");
    // The file is opened before the lexer reads it.
    file.Open();
    CFileDXFILexer lx(file);
    lx.Read();
    EXPECT_EQ(std::string(lx.GetView()), "T\xC3\xBCr \xE2\x82\xAC \xCE\x9B \xFF");  // before AC1021: as read
    // The UTF-8 setting takes effect from the next Read, so the second value is converted while
    // the first was not.
    lx.SetUtf8(true);
    lx.Read();
    EXPECT_EQ(std::string(lx.GetView()), "\xFC");
    // A second lexer reads the same mixed text with conversion on from its first Read.
    CFileMemory again("t", IFile::kRead, "1\nT\xC3\xBCr \xE2\x82\xAC \xCE\x9B \xFF\n");
    again.Open();
    CFileDXFILexer lx2(again);
    lx2.SetUtf8(true);
    lx2.Read();
    // A character outside CP1252 becomes the text \U+ followed by its hex code point. Characters
    // inside CP1252 become single bytes.
    EXPECT_EQ(std::string(lx2.GetView()), "T\xFCr \x80 \\U+039B \xFF");
    // GetString hands over the same converted text as the view.
    EXPECT_STREQ(lx2.GetString().c_str(), "T\xFCr \x80 \\U+039B \xFF");
}

TEST(DxfLexer, BinaryFilesAreRecognised)
{
    // The binary sentinel is 22 bytes including its NUL. The length is passed explicitly so the
    // NUL and everything before it stay in the string.
    CFileMemory file("t", IFile::kRead, std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
    file.Open();
    // A lexer built and dropped here only to ask about the file's kind.
    EXPECT_TRUE(CFileDXFILexer(file).IsBinary());
    CFileMemory text("t", IFile::kRead, "0\nEOF\n");
    text.Open();
    CFileDXFILexer lx(text);
    // Text that does not begin with the sentinel is not binary.
    EXPECT_FALSE(lx.IsBinary());
    EXPECT_EQ(lx.Read(), 0);  // the look-ahead took nothing away
}

using lumtest::BinaryFile;
using lumtest::BinaryGroup;
using lumtest::LittleEndianBytes;

// What the reader asks of a group: its text, the number it holds as a double, an integer
// and a handle ("BAD" / "EMPTY" for a refusal).
std::string Asked(const CFileDXFILexer& lx)
{
    // Each question is asked on its own, so a refusal of one kind still lets the others be
    // answered. Precision 17 prints any double in enough digits to tell it apart from its
    // neighbours. Exceptions other than the two refusals propagate and fail the test.
    auto outcome = [](auto get) {
        try {
            std::ostringstream s;
            s.precision(17);
            s << get();
            return s.str();
        } catch (const CFileDXFILexer::LexerErrorEmptyValue&) {
            return std::string("EMPTY");
        } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
            return std::string("BAD");
        }
    };
    // One line per group: code, view, double, integer, handle, string and line. For example: "5
    // [1A] d=BAD i=BAD h=26 s=1A @4".
    return std::to_string(lx.GetGroupValue()) + " [" + std::string(lx.GetView()) + "] d=" +
           outcome([&] { return lx.GetDouble(); }) + " i=" + outcome([&] { return lx.GetInt(); }) +
           " h=" + outcome([&] { return lx.GetHex(); }) + " s=" + lx.GetString().c_str() + " @" +
           std::to_string(lx.GetLine());
}

std::vector<std::string> AskedOfEach(const std::string& bytes, bool binary)
{
    CFileMemory file("t", IFile::kRead, bytes);
    file.Open();
    CFileDXFILexer lx(file);
    // Binary reading is switched on before the first Read.
    if (binary)
        lx.StartBinary();
    std::vector<std::string> out;
    try {
        for (;;) {
            // Only the end of the file stops the loop. Any other lexer error escapes and fails the
            // calling test.
            lx.Read();
            out.push_back(Asked(lx));
        }
    } catch (const IFile::IFileEOF&) {
        out.push_back("EOF@" + std::to_string(lx.GetLine()));
    }
    return out;
}

// A binary number is handed over as the value it holds, its text made only when asked for:
// every question has the answer its ASCII twin gives, the text being the shortest that reads
// back to the number (so 100000.0 is "1e+05", no integer; not-finite doubles are refused).
TEST(DxfLexer, BinaryGroupsAnswerAsTheirAsciiTwin)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        BinaryGroup group;
        // The ASCII twin spells a double in the shortest form that reads back to the same value.
        // That is why 100000.0 becomes "1e+05".
        std::string text;  // the value line of the ASCII twin
    } cases[] = {
        {{0, std::string("SECTION\0", 8)}, "SECTION"},
        {{5, std::string("1A\0", 3)}, "1A"},
        {{330, std::string("FF\0", 3)}, "FF"},
        {{1, std::string("70\0", 3)}, "70"},
        {{10, LittleEndianBytes(1.5)}, "1.5"},
        {{20, LittleEndianBytes(-0.0)}, "-0"},
        {{30, LittleEndianBytes(1.0)}, "1"},
        {{40, LittleEndianBytes(100000.0)}, "1e+05"},
        {{41, LittleEndianBytes(0.1)}, "0.1"},
        {{42, LittleEndianBytes(5e-324)}, "5e-324"},
        {{50, LittleEndianBytes(1234567.891)}, "1234567.891"},
        {{1010, LittleEndianBytes(-2.5e300)}, "-2.5e+300"},
        {{11, LittleEndianBytes(nan)}, "nan"},
        {{21, LittleEndianBytes(inf)}, "inf"},
        {{31, LittleEndianBytes(-inf)}, "-inf"},
        {{62, LittleEndianBytes(std::int16_t{-32768})}, "-32768"},
        {{70, LittleEndianBytes(std::int16_t{32767})}, "32767"},
        {{1070, LittleEndianBytes(std::int16_t{-1})}, "-1"},
        {{90, LittleEndianBytes(std::int32_t{-2147483647 - 1})}, "-2147483648"},
        {{1071, LittleEndianBytes(std::int32_t{2147483647})}, "2147483647"},
        {{160, LittleEndianBytes(std::int64_t{9007199254740993})}, "9007199254740993"},
        {{160, LittleEndianBytes(std::numeric_limits<std::int64_t>::min())}, "-9223372036854775808"},
        {{290, std::string("\x01", 1)}, "1"},
        {{291, std::string("\xff", 1)}, "255"},
        {{310, std::string("\x02\xab\x01", 3)}, "AB01"},
        {{999, std::string("comment\0", 8)}, "comment"},
        {{1000, std::string("\0", 1)}, ""},
    };
    // The ASCII twin is built from the same groups, two lines each: the code, then the text.
    std::vector<BinaryGroup> groups;
    std::string ascii;
    for (const Case& c : cases) {
        groups.push_back(c.group);
        ascii += std::to_string(c.group.code) + "\n" + c.text + "\n";
    }
    // The ASCII reading is the reference that both binary forms must match entry for entry.
    const V want = AskedOfEach(ascii, false);
    ASSERT_EQ(want.size(), std::size(cases));  // the comment left out, the end added
    // Both forms BinaryFile builds, with its second argument false and then true, must answer
    // exactly as the text does.
    EXPECT_EQ(AskedOfEach(BinaryFile(groups, false), true), want);
    EXPECT_EQ(AskedOfEach(BinaryFile(groups, true), true), want);
    // A spot check of the twin itself: the handle reads, the double is no integer.
    EXPECT_EQ(want[1], "5 [1A] d=BAD i=BAD h=26 s=1A @4");
    EXPECT_EQ(want[7], "40 [1e+05] d=100000 i=BAD h=BAD s=1e+05 @16");
}

// A binary string is kept whole: its blanks stay in the value, none are cut.
TEST(DxfLexer, BinaryStringsKeepTheirTrailingBlanks)
{
    // A binary string ending in a blank and a tab before its NUL, followed by a plain one.
    CFileMemory file("t", IFile::kRead,
                     BinaryFile({{3, std::string("et \t\0", 5)}, {1, std::string("ea\0", 3)}}, false));
    file.Open();
    CFileDXFILexer lx(file);
    lx.StartBinary();
    lx.Read();
    EXPECT_EQ(std::string(lx.GetView()), "et \t");
    // Nothing is cut from a binary value, so no trimmed blanks are handed over.
    EXPECT_TRUE(lx.GetTrimmedBlanks().empty());
    lx.Read();
    EXPECT_EQ(std::string(lx.GetView()), "ea");
    EXPECT_TRUE(lx.GetTrimmedBlanks().empty());
}

// A value cut short ends the file, whatever its kind.
TEST(DxfLexer, BinaryValuesCutShortEndTheFile)
{
    // One value of each binary kind: double, 16-, 32- and 64-bit integers, a NUL-ended string, and
    // a length-prefixed byte chunk. Each is paired with a code of that kind below.
    const std::string kinds[] = {LittleEndianBytes(1.5), LittleEndianBytes(std::int16_t{7}),
                                 LittleEndianBytes(std::int32_t{7}), LittleEndianBytes(std::int64_t{7}),
                                 std::string("text\0", 5), std::string("\x04\x01\x02\x03\x04", 5)};
    const int codes[] = {10, 70, 90, 160, 1, 310};
    for (std::size_t k = 0; k < std::size(codes); ++k) {
        const std::string whole = BinaryFile({{codes[k], kinds[k]}}, false);
        // Read whole, each file gives its one group followed by the end.
        EXPECT_EQ(AskedOfEach(whole, true).size(), 2u) << codes[k];
        // Every shorter copy, from 22 bytes up to one byte short of the whole, must end the file
        // before any group is handed over.
        for (std::size_t cut = 22; cut < whole.size(); ++cut) {
            const V got = AskedOfEach(whole.substr(0, cut), true);
            EXPECT_TRUE(got.size() == 1 && got[0].starts_with("EOF@")) << codes[k] << " cut at " << cut;
        }
    }
}

// The stream of a file is closed once, by its one owner.
static_assert(!std::is_copy_constructible_v<lum::core::CFileStdLib>);
// Copy assignment is barred as well as copy construction.
static_assert(!std::is_copy_assignable_v<lum::core::CFileStdLib>);

// Counts the entries of /proc/self/fd. The directory listing itself holds a descriptor while it
// runs, but it does so on every call, so only differences between counts are compared.
std::size_t OpenDescriptors()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST(DxfFiles, StandardFileClosesWhenDestroyed)
{
    rtest::TempFile f("close.dxf", "0\nEOF\n");
    // Taken after the temporary file is made, so only the standard file's own descriptor is
    // counted.
    const std::size_t before = OpenDescriptors();
    {
        lum::core::CFileStdLib file(f.path().c_str(), IFile::kRead);
        file.Open();
        // Opening takes exactly one descriptor.
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }
    // Leaving the scope destroys the file, which gives the descriptor back.
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(DxfFiles, MemoryFileReadsWritesAndEnds)
{
    CFileMemory in("m", IFile::kRead, "ab\ncd");
    char buf[8];
    // Reading before Open is an I/O error, not the end of the file.
    EXPECT_THROW(in.Read(buf, 8), IFile::IFileIOError);  // not open
    in.Open();
    // ReadLn keeps the line end and ends the text with a NUL.
    in.ReadLn(buf, sizeof buf);
    EXPECT_STREQ(buf, "ab\n");
    // Read hands back how many bytes it took: the 2 left ("cd"), although 8 were asked for.
    EXPECT_EQ(in.Read(buf, 8), 2);
    // Once the bytes are used up, both Read and ReadLn report the end of the file.
    EXPECT_THROW(in.Read(buf, 8), IFile::IFileEOF);
    EXPECT_THROW(in.ReadLn(buf, 8), IFile::IFileEOF);
    // A file opened for writing starts empty. The "old" content does not survive into GetBytes.
    CFileMemory out("m", IFile::kWrite, "old");
    out.Open();
    // WriteLn writes the text as given; the result shows no second line end is added.
    out.WriteLn("0\n");
    EXPECT_EQ(out.Write("EOF\n", 4), 4);
    EXPECT_EQ(out.GetBytes(), "0\nEOF\n");
}

}  // namespace
