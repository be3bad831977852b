// The DXF lexer: groups and line numbers, line ends, long lines, comments, and the strict
// reading of numbers and handles.
#include "CommaLocale.h"
#include "TestFiles.h"
#include "lum/core/DxfLexer.h"
#include "lum/core/FileMemory.h"
#include "lum/core/FileStdLib.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using lum::core::CFileDXFILexer;
using lum::core::CFileMemory;
using lum::core::IFile;

// Reads every group: "code=value" each, then "EOF@line" or "ERR<n>@line".
std::vector<std::string> Groups(const std::string& text)
{
    CFileMemory file("t", IFile::kRead, text);
    file.Open();
    CFileDXFILexer lx(file);
    std::vector<std::string> out;
    try {
        for (;;) {
            const long code = lx.Read();
            out.push_back(std::to_string(code) + "=" + std::string(lx.GetView()) + "@" + std::to_string(lx.GetLine()));
        }
    } catch (const IFile::IFileEOF&) {
        out.push_back("EOF@" + std::to_string(lx.GetLine()));
    } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
        out.push_back("BAD@" + std::to_string(lx.GetLine()));
    } catch (const CFileDXFILexer::LexerError&) {
        out.push_back("CUT@" + std::to_string(lx.GetLine()));
    }
    return out;
}

using V = std::vector<std::string>;

TEST(DxfLexer, GroupsLinesAndLineEnds)
{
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
    for (const Case& c : cases)
        EXPECT_EQ(Groups(c.text), c.groups) << c.what;
}

TEST(DxfLexer, LongLinesAreReadWholeUpToTheLimit)
{
    // A value far longer than a read block, and one over 1 MiB.
    const std::string longValue(300000, 'x');
    const V got = Groups("1\n" + longValue + "\n0\nEOF\n");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].size(), 2 + longValue.size() + 2);
    EXPECT_EQ(got[1], "0=EOF@4");
    EXPECT_EQ(Groups("1\n" + std::string((1u << 20) + 1, 'y') + "\n0\nEOF\n").back(), "BAD@1");
}

TEST(DxfLexer, NumbersAreWhollyNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    } doubles[] = {
        {"1.5", true, 1.5}, {" -2.25\t", true, -2.25}, {"+3", true, 3.0}, {"1e3", true, 1000.0},
        {".5", true, 0.5}, {"12abc", false, 0}, {"1,5", false, 0}, {"nan", false, 0}, {"inf", false, 0},
        {"0x10", false, 0}, {"1e999", false, 0}, {"+-1", false, 0}, {"- 1", false, 0},
    };
    EXPECT_THROW(lum::core::DxfParseDouble("  "), CFileDXFILexer::LexerErrorEmptyValue);
    EXPECT_EQ(lum::core::DxfParseInt(" 70 "), 70);
    EXPECT_EQ(lum::core::DxfParseInt("-5"), -5);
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
    loc.Restore();
    EXPECT_THROW(lum::core::DxfParseInt(""), CFileDXFILexer::LexerErrorEmptyValue);
}

TEST(DxfLexer, HandlesAreHexadecimalWithin32Bits)
{
    EXPECT_EQ(lum::core::DxfParseHex("1A"), 26u);
    EXPECT_EQ(lum::core::DxfParseHex("ff"), 255u);
    EXPECT_EQ(lum::core::DxfParseHex("a"), 10u);
    EXPECT_EQ(lum::core::DxfParseHex("00000000FFFFFFFF"), 0xFFFFFFFFu);
    for (const char* bad : {"1G", "100000000", "-1", "1 2"})
        EXPECT_THROW(lum::core::DxfParseHex(bad), CFileDXFILexer::LexerErrorBadFormat) << bad;
}

TEST(DxfLexer, Utf8ValuesKeptAsCp1252)
{
    // ü is in CP1252 (FC), € too (80); Λ is not (\U+039B); a stray byte stays as read.
    CFileMemory file("t", IFile::kRead, "1\nT\xC3\xBCr \xE2\x82\xAC \xCE\x9B \xFF\n1\n\xC3\xBC\n");
    file.Open();
    CFileDXFILexer lx(file);
    lx.Read();
    EXPECT_EQ(std::string(lx.GetView()), "T\xC3\xBCr \xE2\x82\xAC \xCE\x9B \xFF");  // before AC1021: as read
    lx.SetUtf8(true);
    lx.Read();
    EXPECT_EQ(std::string(lx.GetView()), "\xFC");
    CFileMemory again("t", IFile::kRead, "1\nT\xC3\xBCr \xE2\x82\xAC \xCE\x9B \xFF\n");
    again.Open();
    CFileDXFILexer lx2(again);
    lx2.SetUtf8(true);
    lx2.Read();
    EXPECT_EQ(std::string(lx2.GetView()), "T\xFCr \x80 \\U+039B \xFF");
    EXPECT_STREQ(lx2.GetString().c_str(), "T\xFCr \x80 \\U+039B \xFF");
}

TEST(DxfLexer, BinaryFilesAreRecognised)
{
    CFileMemory file("t", IFile::kRead, std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
    file.Open();
    EXPECT_TRUE(CFileDXFILexer(file).IsBinary());
    CFileMemory text("t", IFile::kRead, "0\nEOF\n");
    text.Open();
    CFileDXFILexer lx(text);
    EXPECT_FALSE(lx.IsBinary());
    EXPECT_EQ(lx.Read(), 0);  // the look-ahead took nothing away
}

// The stream of a file is closed once, by its one owner.
static_assert(!std::is_copy_constructible_v<lum::core::CFileStdLib>);
static_assert(!std::is_copy_assignable_v<lum::core::CFileStdLib>);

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
    const std::size_t before = OpenDescriptors();
    {
        lum::core::CFileStdLib file(f.path().c_str(), IFile::kRead);
        file.Open();
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(DxfFiles, MemoryFileReadsWritesAndEnds)
{
    CFileMemory in("m", IFile::kRead, "ab\ncd");
    char buf[8];
    EXPECT_THROW(in.Read(buf, 8), IFile::IFileIOError);  // not open
    in.Open();
    in.ReadLn(buf, sizeof buf);
    EXPECT_STREQ(buf, "ab\n");
    EXPECT_EQ(in.Read(buf, 8), 2);
    EXPECT_THROW(in.Read(buf, 8), IFile::IFileEOF);
    EXPECT_THROW(in.ReadLn(buf, 8), IFile::IFileEOF);
    CFileMemory out("m", IFile::kWrite, "old");
    out.Open();
    out.WriteLn("0\n");
    EXPECT_EQ(out.Write("EOF\n", 4), 4);
    EXPECT_EQ(out.GetBytes(), "0\nEOF\n");
}

}  // namespace
