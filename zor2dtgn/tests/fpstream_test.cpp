// SPDX-License-Identifier: MIT
#include "fpstream.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>

using testfiles::ReadAll;
using testfiles::TempFile;

namespace {
// Each int is cast to char, so values 0x80 to 0xFF become those raw bytes in the string.
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b)
        s.push_back(static_cast<char>(c));
    return s;
}

const std::string kHeader = Bytes({0x3A, 0x01, 0x01, 0x00, 0x00});

TEST(OutputStream, HeaderTagVersionAndNumbersLittleEndian)
{
    TempFile tmp("fp_out");
    {
        ofpstream out(tmp.path(), 720, "QDC");
        ASSERT_TRUE(out.good());
        out.WriteTagAndVersion();
        out.WriteUInt8(0xAB);
        out.WriteInt16(-2);
        out.WriteInt32(0x01020304);
        out.WriteUInt32(0xFFFFFFFEu);
        out.WriteDouble(1.0);
        out.WriteFloat(-2.0f);
        out.WriteString("");
        out.WriteString("\xe8");
        out.WriteBool(true);
        out.WriteBool(false);
        EXPECT_TRUE(out.close());
    }
    // Traced: the tag "QDC" is length 3 then its letters, and 720 = 0x02D0 gives D0 02. -2 as
    // int16 gives FE FF, 1.0 gives six zeros then F0 3F, and -2.0f gives 00 00 00 C0. The empty
    // string is only its zero length, "\xe8" is length 1 then that byte, and the bools are 1 and 0
    // over four bytes each.
    const std::string expected = kHeader + Bytes({3, 0, 0, 0}) + "QDC" + Bytes({0xD0, 0x02}) + Bytes({0xAB}) +
                                 Bytes({0xFE, 0xFF}) + Bytes({4, 3, 2, 1}) + Bytes({0xFE, 0xFF, 0xFF, 0xFF}) +
                                 Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) + Bytes({0, 0, 0, 0xC0}) +
                                 Bytes({0, 0, 0, 0}) + Bytes({1, 0, 0, 0, 0xE8}) + Bytes({1, 0, 0, 0}) +
                                 Bytes({0, 0, 0, 0});
    EXPECT_EQ(ReadAll(tmp.path()), expected);
}

// When the open fails, the stream stays failed: a later write is dropped without error and close
// reports false.
TEST(OutputStream, OpenFailureLeavesStreamFailed)
{
    ofpstream out("/nonexistent-folder/x/y.bin", 720, "");
    EXPECT_TRUE(out.fail());
    out.WriteInt32(1);
    EXPECT_FALSE(out.close());
}

TEST(InputStream, ReadsBackTagVersionAndValues)
{
    ifpstream in;
    // OpenBytes moves past the header but reads no tag, so the version stays 0 until
    // ReadTagAndVersion.
    ASSERT_TRUE(in.OpenBytes(kHeader + Bytes({3, 0, 0, 0}) + "QDC" + Bytes({0xD0, 0x02}) + Bytes({2, 0, 0, 0}) +
                             Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + Bytes({7, 0, 0, 0})));
    EXPECT_EQ(in.GetVersion(), 0);
    ASSERT_TRUE(in.ReadTagAndVersion());
    EXPECT_EQ(in.GetTag(), "QDC");
    EXPECT_EQ(in.GetVersion(), 720);
    bool b1 = true, b2 = false;
    ASSERT_TRUE(in.ReadBoolB1(b1));
    EXPECT_FALSE(b1);   // 2 is not 1
    ASSERT_TRUE(in.ReadBoolB2(b2));
    EXPECT_FALSE(b2);   // -1 is not greater than 0
    ASSERT_TRUE(in.ReadBoolB2(b2));
    EXPECT_TRUE(b2);    // 7 > 0
    EXPECT_EQ(in.Remaining(), 0u);
    // The preset 42 shows that a read past the end leaves its destination untouched and fails the
    // stream.
    int32_t x = 42;
    EXPECT_FALSE(in.ReadInt32(x));
    EXPECT_EQ(x, 42);
    EXPECT_TRUE(in.fail());
}

TEST(InputStream, MissingFileFails)
{
    ifpstream in("/nonexistent-folder/none.bin");
    EXPECT_TRUE(in.fail());
    int16_t v = 3;
    EXPECT_FALSE(in.ReadInt16(v));
    EXPECT_EQ(v, 3);
}

// Input shorter than the 5-byte header leaves nothing to read: Remaining is 0 and the first read
// fails.
TEST(InputStream, ShortFileHasNoData)
{
    ifpstream in;
    in.OpenBytes(Bytes({0x3A, 0x01}));
    EXPECT_EQ(in.Remaining(), 0u);
    uint8_t b = 0;
    EXPECT_FALSE(in.ReadUInt8(b));
}

// bytes follow the header. text is the expected destination after ReadString, and "unchanged"
// matches its preset, so those cases show that a failed read writes nothing.
struct HostileString {
    const char* what;
    std::string bytes;
    bool ok;
    std::string text;
};

TEST(InputStream, HostileStringLengths)
{
    // FF FF FF FF is the length -1, which gives empty text and leaves 'a' unread. 0x7FFFFFFF fails
    // because only 2 bytes follow it. "length cut" has only 2 of the 4 length bytes.
    const HostileString cases[] = {
        {"zero length", Bytes({0, 0, 0, 0}), true, ""},
        {"negative length reads nothing", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'}), true, ""},
        {"most negative", Bytes({0, 0, 0, 0x80}), true, ""},
        {"0x7FFFFFFF", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}), false, "unchanged"},
        {"one byte short", Bytes({3, 0, 0, 0, 'a', 'b'}), false, "unchanged"},
        {"length cut", Bytes({3, 0}), false, "unchanged"},
        {"exact", Bytes({2, 0, 0, 0, 'a', 'b'}), true, "ab"},
    };
    for (const HostileString& c : cases) {
        ifpstream in;
        in.OpenBytes(kHeader + c.bytes);
        std::string s = "unchanged";
        EXPECT_EQ(in.ReadString(s), c.ok) << c.what;
        EXPECT_EQ(s, c.text) << c.what;
        EXPECT_EQ(in.fail(), !c.ok) << c.what;
    }
}

TEST(InputStream, OnceFailedEveryReadFails)
{
    ifpstream in;
    // The 0x7FFFFFFF length fails the stream first, so the 16 zero bytes behind it are never
    // reached.
    in.OpenBytes(kHeader + Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + std::string(16, '\0'));
    std::string s;
    EXPECT_FALSE(in.ReadString(s));
    double d = 5;
    EXPECT_FALSE(in.ReadDouble(d));   // 16 bytes are there, but the stream has failed
    EXPECT_EQ(d, 5);
}
// Large files go through the streams in blocks: fields and strings of every
// width land across the block boundaries, and a string larger than a block
// is written and read in one piece. The expected bytes are laid out here by
// hand, a field at a time.
TEST(Streams, LongFilesAcrossBlockBoundaries)
{
    const std::string lungo(700000, 'x');   // larger than any block
    std::string attesi = kHeader;
    // le appends the low n bytes of v, least significant first, so the expected file is built
    // without le::Encode.
    auto le = [&](uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            attesi.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    TempFile tmp("fp_long");
    {
        ofpstream out(tmp.path(), 720, "");
        for (int32_t i = 0; i < 120000; ++i) {
            out.WriteUInt8(static_cast<uint8_t>(i));
            le(static_cast<uint8_t>(i), 1);
            out.WriteDouble(static_cast<double>(i) + 0.5);
            uint64_t bits;
            const double d = static_cast<double>(i) + 0.5;
            // memcpy takes the double's bit pattern, which is the pattern WriteDouble must store.
            std::memcpy(&bits, &d, 8);
            le(bits, 8);
            out.WriteInt16(static_cast<int16_t>(-i));
            // The cast gives the two's-complement pattern of the int16; for example, i = 1 gives
            // FF FF.
            le(static_cast<uint16_t>(-i), 2);
            // This is true at i = 7, 40007 and 80007, so three 700000-byte strings fall between
            // ordinary fields.
            if (i % 40000 == 7) {
                out.WriteString(lungo);
                le(lungo.size(), 4);
                attesi += lungo;
            }
            out.WriteInt32(i);
            le(static_cast<uint32_t>(i), 4);
        }
        // BytesWritten counts the bytes still in the block as well as those handed to the file.
        // Before close it therefore equals the whole expected size, the header included.
        EXPECT_EQ(out.BytesWritten(), attesi.size());
        EXPECT_TRUE(out.close());
    }
    ASSERT_EQ(ReadAll(tmp.path()), attesi);

    ifpstream in(tmp.path());
    ASSERT_TRUE(in.good());
    for (int32_t i = 0; i < 120000; ++i) {
        uint8_t u = 0;
        double d = 0;
        int16_t h = 0;
        int32_t w = 0;
        ASSERT_TRUE(in.ReadUInt8(u) && in.ReadDouble(d) && in.ReadInt16(h)) << i;
        EXPECT_EQ(u, static_cast<uint8_t>(i));
        EXPECT_EQ(d, static_cast<double>(i) + 0.5);
        EXPECT_EQ(h, static_cast<int16_t>(-i));
        if (i % 40000 == 7) {
            std::string s;
            ASSERT_TRUE(in.ReadString(s));
            EXPECT_EQ(s, lungo);
        }
        ASSERT_TRUE(in.ReadInt32(w));
        EXPECT_EQ(w, i);
    }
    EXPECT_EQ(in.Remaining(), 0u);
    // Position counts from the first header byte, so after the last field it equals the file size.
    EXPECT_EQ(in.Position(), attesi.size());
    uint8_t u = 9;
    EXPECT_FALSE(in.ReadUInt8(u));
    EXPECT_EQ(u, 9);
}

// A read past the end fails in the middle of a block too, the position stays
// where the failure found it, and the data read before it are intact.
TEST(InputStream, TruncationInsideALargeFile)
{
    std::string dati = kHeader;
    for (int i = 0; i < 300000; ++i)
        dati.push_back(static_cast<char>(i & 0xFF));
    // The 300000 data bytes cycle through 0 to 255, and this single trailing byte is too few for
    // the int16 read.
    dati.push_back('\x01');   // half of an int16 at the end
    ifpstream in;
    ASSERT_TRUE(in.OpenBytes(dati));
    for (int i = 0; i < 300000; ++i) {
        uint8_t u = 0;
        ASSERT_TRUE(in.ReadUInt8(u));
        ASSERT_EQ(u, static_cast<uint8_t>(i & 0xFF));
    }
    int16_t h = 77;
    EXPECT_FALSE(in.ReadInt16(h));
    EXPECT_EQ(h, 77);
    EXPECT_TRUE(in.fail());
    // The failed read does not move the position: it stays at the header plus 300000 bytes, and
    // the lone byte still counts as remaining.
    EXPECT_EQ(in.Position(), 300000u + kHeader.size());
    EXPECT_EQ(in.Remaining(), 1u);
}
}  // namespace
