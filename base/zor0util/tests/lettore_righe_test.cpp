// SPDX-License-Identifier: MIT
// The line reader shared by every reader of text.
#include "LettoreRighe.h"

#include <TestFiles.h>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> ReadAll(const std::string& bytes)
{
    rtest::TempFile f("righe.txt", bytes);
    CLettoreRighe r;
    EXPECT_TRUE(r.Apre(f.path()));
    std::vector<std::string> lines;
    std::string line = "garbage";
    while (r.LeggeRiga(line))
        lines.push_back(line);
    EXPECT_EQ(line, "");
    EXPECT_FALSE(r.ErroreLettura());
    EXPECT_EQ(r.GetNuRiga(), static_cast<long long>(lines.size()));
    // The same lines lent as views, of the text in memory and of the file.
    for (const bool fromFile : {false, true}) {
        CLettoreRighe v;
        if (fromFile)
            EXPECT_TRUE(v.Apre(f.path()));
        else
            v.ApreTesto(bytes);
        std::vector<std::string> viste;
        std::string_view vista = "garbage";
        while (v.LeggeRiga(vista))
            viste.emplace_back(vista);
        EXPECT_TRUE(vista.empty());
        EXPECT_FALSE(v.ErroreLettura());
        EXPECT_EQ(v.GetNuRiga(), static_cast<long long>(viste.size()));
        EXPECT_EQ(viste, lines) << (fromFile ? "views of a file" : "views of a text");
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LettoreRighe, LineEnds)
{
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"LF", "a\nbc\n", {"a", "bc"}},
        {"CRLF", "a\r\nbc\r\n", {"a", "bc"}},
        {"CR", "a\rbc\r", {"a", "bc"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"last line without end keeps every character", "JOB x\nSD 1,2,345", {"JOB x", "SD 1,2,345"}},
        {"single character without end", "x", {"x"}},
        {"empty file", "", {}},
        {"one empty line", "\n", {""}},
        {"empty lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
        {"CR CR LF is a line end and an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"bytes kept", std::string("\xe8\x00z\t ", 5) + "\n", {std::string("\xe8\x00z\t ", 5)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.what;
}

TEST(LettoreRighe, LongLinesAreNeverSplit)
{
    // Lines longer than the reader's buffer, with the CR LF pair falling on
    // either side of the buffer's edge.
    for (size_t len : {size_t(65535), size_t(65536), size_t(65537), size_t(300000)}) {
        const std::string longLine(len, 'x');
        const Lines got = ReadAll(longLine + "\r\nSD 1,2,3\r\n" + longLine);
        ASSERT_EQ(got.size(), 3u) << len;
        EXPECT_EQ(got[0], longLine);
        EXPECT_EQ(got[1], "SD 1,2,3");
        EXPECT_EQ(got[2], longLine);
    }
}

TEST(LettoreRighe, MissingFileAndNoFile)
{
    CLettoreRighe r;
    std::string line = "x";
    EXPECT_FALSE(r.LeggeRiga(line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(r.Apre(""));
    EXPECT_FALSE(r.Apre(rtest::TempPath("non_esiste")));
    EXPECT_FALSE(r.EstAperto());
}

TEST(LettoreRighe, ReopeningStartsAfresh)
{
    rtest::TempFile a("a.txt", "1\r");
    rtest::TempFile b("b.txt", "\n2\n");
    CLettoreRighe r;
    std::string line;
    ASSERT_TRUE(r.Apre(a.path()));
    ASSERT_TRUE(r.LeggeRiga(line));
    ASSERT_TRUE(r.Apre(b.path()));
    // The CR of the first file does not swallow the LF of the second.
    Lines got;
    while (r.LeggeRiga(line))
        got.push_back(line);
    EXPECT_EQ(got, (Lines{"", "2"}));
}

TEST(LettoreRighe, TextInMemoryReadsLikeAFile)
{
    const std::string bytes = "a\r\nb\rc\n\nlast";
    CLettoreRighe r;
    r.ApreTesto(bytes);
    Lines got;
    std::string line;
    while (r.LeggeRiga(line))
        got.push_back(line);
    EXPECT_EQ(got, (Lines{"a", "b", "c", "", "last"}));
    EXPECT_FALSE(r.ErroreLettura());
    EXPECT_EQ(r.GetNuRiga(), 5);
}

TEST(LettoreRighe, LineOverTheLimitStopsTheReadingAndSaysWhichLine)
{
    // The limit holds across the buffer's edge, for a file and for memory; a
    // line exactly at the limit is still a line.
    struct Case {
        size_t limit, firstLen, secondLen;
        bool secondRead;
    } cases[] = {
        {10, 10, 10, true}, {10, 3, 11, false}, {70000, 65535, 70001, false}, {70000, 70000, 70000, true},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string(c.firstLen, 'a') + "\n" + std::string(c.secondLen, 'b') + "\nz\n";
        rtest::TempFile f("lunga.txt", bytes);
        for (const int modo : {0, 1, 2}) {   // a file, a text, a text's lines as views
            const bool fromFile = modo == 0;
            CLettoreRighe r;
            r.SetLunghezzaMax(c.limit);
            if (fromFile)
                ASSERT_TRUE(r.Apre(f.path()));
            else
                r.ApreTesto(bytes);
            if (modo == 2) {
                std::string_view vista;
                ASSERT_TRUE(r.LeggeRiga(vista));
                EXPECT_EQ(vista, std::string(c.firstLen, 'a'));
                EXPECT_EQ(r.LeggeRiga(vista), c.secondRead) << c.secondLen;
                EXPECT_EQ(r.RigaTroppoLunga(), !c.secondRead);
                if (!c.secondRead) {
                    EXPECT_TRUE(vista.empty());
                    EXPECT_NE(r.Errore().find("riga 2 "), std::string::npos) << r.Errore();
                    EXPECT_FALSE(r.LeggeRiga(vista));
                }
                continue;
            }
            std::string line;
            ASSERT_TRUE(r.LeggeRiga(line));
            EXPECT_EQ(line.size(), c.firstLen);
            EXPECT_EQ(r.LeggeRiga(line), c.secondRead) << c.secondLen;
            if (c.secondRead) {
                EXPECT_FALSE(r.ErroreLettura());
                continue;
            }
            EXPECT_TRUE(line.empty());
            EXPECT_TRUE(r.RigaTroppoLunga());
            EXPECT_TRUE(r.ErroreLettura());
            EXPECT_NE(r.Errore().find("riga 2 "), std::string::npos) << r.Errore();
            // Reading stays stopped: the rest of the file is not taken for lines.
            EXPECT_FALSE(r.LeggeRiga(line));
        }
    }
}

TEST(LettoreRighe, MissingFileSaysWhy)
{
    CLettoreRighe r;
    const std::string path = rtest::TempPath("assente.txt");
    ASSERT_FALSE(r.Apre(path));
    EXPECT_NE(r.Errore().find(path), std::string::npos);
}

}  // namespace
