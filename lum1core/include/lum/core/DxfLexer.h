// SPDX-License-Identifier: MIT
// CFileDXFILexer — splits a DXF file into groups. An ASCII file has a group-code line and a
// value line: the file is read in large blocks and the lines are cut in place (no
// allocation per line); lines of any length up to the reader's limit are read whole. A
// binary file (after StartBinary) has little-endian groups: a 1-byte code (255 escapes to a
// 2-byte one) in the files up to AC1009 and a 2-byte code in the later ones, then the value
// typed by its code. A binary number is kept as the value it is (double, 16-, 32- or 64-bit
// integer) and handed to GetDouble / GetInt as it is; its text, the text its ASCII twin
// would hold, is made only when asked for. Every binary group counts as two lines, so that
// both read alike.
//
// An ASCII file may be cut into groups on a thread of its own (SetThreads(2) before the first
// Read): that thread reads ahead in batches of groups, numbers of the numeric codes already
// parsed, through a bounded queue; Read hands them over in the same order, with the same
// lines, values and errors as the one-thread reading.
#pragma once

#include "lum1core_export.h"

#include "lum/core/File.h"
#include "lum/core/SmartString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lum::core {

class LUM1CORE_API CFileDXFILexer {
public:
    // An empty group-code line (the file is cut short).
    class LexerError {};
    // A number asked of an empty value.
    class LexerErrorEmptyValue : public LexerError {};
    // A code or number that is not wholly one, a handle that is not hexadecimal within 32
    // bits, a line over the limit.
    class LexerErrorBadFormat {};
    // A group-code line that is not a number, or a line over the limit: the groups can no
    // longer be told apart.
    class LexerErrorBadLine : public LexerErrorBadFormat {};

    explicit CFileDXFILexer(IFile& file);
    ~CFileDXFILexer();
    CFileDXFILexer(const CFileDXFILexer&) = delete;
    CFileDXFILexer& operator=(const CFileDXFILexer&) = delete;

    // Reads the next group (comments, code 999, are skipped) and returns its code.
    long Read();
    long GetGroupValue() const { return m_code; }
    const SmartString& GetString() const
    {
        if (m_textPending)
            MakeNumberText();
        return m_value;
    }
    std::string_view GetView() const
    {
        if (m_textPending)
            MakeNumberText();
        return {m_value.c_str(), m_len};
    }
    // The blanks and tabs cut from the end of an ASCII value line (empty for a binary value,
    // which is kept whole): the value as the line holds it, without its line end, is GetView()
    // followed by these. Valid until the next Read.
    std::string_view GetTrimmedBlanks() const { return {m_trimmed, m_trimmedLen}; }
    // The value as a number, as DxfParseDouble / DxfParseInt / DxfParseHex read its text (a
    // binary number is taken as it is where that gives the same).
    double GetDouble() const;
    long GetInt() const;
    long GetHex() const;
    // Lines read so far: after Read, the line of the current value.
    long GetLine() const { return m_pipe ? m_line : m_srcLine; }

    // Threads of the reading (before the first Read): 2 or more cut an ASCII file into groups
    // on a thread of its own; 1 (the default) reads on the caller's thread alone. A binary
    // file is read on the caller's thread.
    void SetThreads(unsigned threads) { m_threads = threads; }
    // Ends the reading thread, if one runs: the file is no longer read. Called before the
    // file is closed; the lexer reads nothing more after it.
    void Stop();

    // Whether the file begins as a binary DXF (looks ahead; reads nothing away).
    bool IsBinary();
    // Reads the binary sentinel away; from here on groups are binary.
    void StartBinary();
    bool IsBinaryStarted() const { return m_binary; }
    // Whether anything but blanks and line ends is left in the file (reads it away). With a
    // reading thread, asked after a group "0 EOF" (the thread waits there for the answer).
    bool HasMoreData();
    // From this group on, values are UTF-8 and are kept as CP1252 bytes: a character CP1252
    // lacks becomes \U+XXXX, bytes that are not UTF-8 stay as read.
    void SetUtf8(bool on) { m_utf8 = on; }

private:
    // A group cut from an ASCII file: its code, the value without the blanks cut from its
    // end (terminated in place), those blanks; a plain decimal of a numeric code read while
    // its line was cut (hasDouble), as DxfParseDouble reads it.
    struct AsciiGroup {
        long code = 0;
        std::string_view value, trimmed;
        bool hasDouble = false;
        double number = 0.0;
    };
    // The next ASCII group, comments skipped (the source's members only: on the reading
    // thread when one runs).
    AsciiGroup ReadAscii();
    // The code of a group-code line (LexerErrorBadLine when it is none).
    static long CodeOfLine(std::string_view line);
    // The lines most groups have, each cut and read in one pass over the buffer: a code line
    // of blanks and up to four digits, a value line that is a plain decimal. False (nothing
    // read away) for any other line or one the buffer does not hold whole: the general cutting
    // reads it.
    bool QuickCodeLine(long& code);
    bool QuickDecimalLine(AsciiGroup& g);
    // Whether anything but blanks is left (the source's members only).
    bool SourceHasMoreData();
    // The group's value as the current one (a UTF-8 file's converted).
    void TakeValue(std::string_view value)
    {
        m_value = SmartString(value.data());
        m_len = value.size();
        m_preparsed = Preparsed::kNone;
        if (m_utf8)
            ConvertIfUtf8(value);
    }
    // The reading thread, its queue and the batch being handed over.
    class Pipeline;
    friend class Pipeline;
    // Starts the reading thread (false when none can be started: the caller's thread reads).
    bool StartPipeline();
    long NextFromPipeline();
    bool PipelineHasMoreData();

    // The next line without its line end (zero-terminated in place); IFileEOF at the end.
    std::string_view NextLine() { return NextPiece('\n'); }
    // The bytes up to the next terminator, without it (and for a line without its carriage
    // returns), zero-terminated in place; IFileEOF at the end.
    std::string_view NextPiece(char terminator);
    // The next n bytes (n at most 8); IFileEOF when the file ends before.
    const char* NextBytes(std::size_t n)
    {
        if (m_end - m_pos < n) [[unlikely]]
            FillFor(n);
        const char* at = m_buf.data() + m_pos;
        m_pos += n;
        return at;
    }
    // Reads until n bytes are kept; IFileEOF when the file ends before.
    void FillFor(std::size_t n);
    // Reads a binary group into m_code and its value: a number into m_number and m_double or
    // m_integer (an empty view returned), a text or chunk as the view returned.
    std::string_view ReadBinary();
    // The text of the binary number read (into m_binaryText, m_value and m_len).
    void MakeNumberText() const;
    // GetDouble and GetInt of a binary number.
    double BinaryDouble() const;
    long BinaryInt() const;
    // Reads more of the file behind what is kept; false at the end of the file.
    bool Fill();
    void ConvertUtf8(std::string_view in);
    void ConvertIfUtf8(std::string_view in);

    // The source's members: the reading thread, when one runs, writes them at every line
    // while the caller's thread writes the group's members below at every group, so the two
    // sets lie on cache lines of their own (lines shared by two cores would be passed back and
    // forth at every group, and the two threads would be slower than one).
    static constexpr std::size_t kCacheLine = 128;
    IFile& m_file;
    alignas(kCacheLine) std::vector<char> m_buf;
    std::size_t m_pos = 0, m_end = 0;
    // Lines cut from the file (by the reading thread when one runs).
    long m_srcLine = 0;
    bool m_eof = false;
    // The group handed over (the caller's thread's).
    alignas(kCacheLine) mutable SmartString m_value;
    mutable std::size_t m_len = 0;
    // The blanks cut from the value line, moved one byte on past the value's terminator.
    const char* m_trimmed = "";
    std::size_t m_trimmedLen = 0;
    // With a reading thread, the line of the group handed over.
    long m_line = 0;
    long m_code = 0;
    bool m_utf8 = false;
    bool m_binary = false, m_twoByteCodes = false;
    std::string m_converted;
    // The kind of binary number read (kNone for a text and in an ASCII file), its value, and
    // whether its text is still to be made.
    enum class Number : unsigned char { kNone, kDouble, kInteger };
    Number m_number = Number::kNone;
    double m_double = 0.0;
    std::int64_t m_integer = 0;
    mutable bool m_textPending = false;
    // The text of a binary number (made when asked for) or of a chunk.
    mutable std::string m_binaryText;
    // A number the reading thread parsed from the current value, as DxfParseDouble /
    // DxfParseInt parse it (a value they refuse is parsed again when asked, to refuse it).
    enum class Preparsed : unsigned char { kNone, kDouble, kInteger };
    Preparsed m_preparsed = Preparsed::kNone;
    double m_preDouble = 0.0;
    long m_preInteger = 0;
    unsigned m_threads = 1;
    std::unique_ptr<Pipeline> m_pipe;
};

// The value as a number, wholly: blanks and tabs around are allowed, "." is the decimal
// point in every locale; LexerErrorEmptyValue / LexerErrorBadFormat otherwise.
LUM1CORE_API double DxfParseDouble(std::string_view text);
LUM1CORE_API long DxfParseInt(std::string_view text);
LUM1CORE_API std::uint32_t DxfParseHex(std::string_view text);
// The first whole number (an optional sign and digits) anywhere in the text, as other
// readers recover an integer value that is not wholly one ("3 xyz" reads 3); empty value
// and text without digits (or beyond long) as DxfParseInt.
LUM1CORE_API long DxfSearchInt(std::string_view text);

// An ASCII value (and a binary text) is parsed; a binary number has a path of its own.
inline double CFileDXFILexer::GetDouble() const
{
    if (m_preparsed == Preparsed::kDouble)
        return m_preDouble;
    return m_number == Number::kNone ? DxfParseDouble({m_value.c_str(), m_len}) : BinaryDouble();
}

inline long CFileDXFILexer::GetInt() const
{
    if (m_preparsed == Preparsed::kInteger)
        return m_preInteger;
    return m_number == Number::kNone ? DxfParseInt({m_value.c_str(), m_len}) : BinaryInt();
}

inline long CFileDXFILexer::GetHex() const { return static_cast<long>(DxfParseHex(GetView())); }

}  // namespace lum::core
