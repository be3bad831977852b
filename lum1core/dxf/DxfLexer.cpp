// SPDX-License-Identifier: MIT
#include "lum/core/DxfLexer.h"

#include "Cp1252.h"
#include "DxfLimits.h"
#include "DxfValueKinds.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace lum::core {

namespace {
using Lexer = CFileDXFILexer;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Length of the UTF-8 sequence at s (with its code point), 0 when it is not one.
std::size_t DecodeUtf8(std::string_view s, std::uint32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0u) != 0x80u)
            return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
}  // namespace

namespace {
// Drops one leading '+' (then no sign may follow); LexerErrorEmptyValue when empty.
std::string_view NumberText(std::string_view text)
{
    std::string_view s = Trim(text);
    if (s.empty())
        throw Lexer::LexerErrorEmptyValue();
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-' || s.front() == '+')
            throw Lexer::LexerErrorBadFormat();
    }
    return s;
}

// Whether the text is a number's text as it stands: NumberText would give it back whole.
bool Bare(std::string_view t)
{
    return !t.empty() && t.front() != ' ' && t.front() != '\t' && t.front() != '+' && t.back() != ' ' &&
           t.back() != '\t';
}
}  // namespace

namespace {
// 10^0 .. 10^22: every one a double exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of the digits m (digits of them, fraction after the point) when m and 10^fraction
// are doubles exactly (see PlainDecimal); false otherwise.
bool DecimalValue(std::uint64_t m, int digits, int fraction, bool negative, double& out)
{
    // 19 digits cannot overflow 64 bits.
    if (digits > 19 || m > (std::uint64_t{1} << 53) || fraction > 22)
        return false;
    const double v = static_cast<double>(m) / kPowersOfTen[fraction];
    out = negative ? -v : v;
    return true;
}

// The plain decimals most values are ("-12.345": a sign, digits, a point and digits, no
// exponent), read without from_chars when the digits make an integer m of at most 2^53 and
// the point stands at most 22 places from the end: m and 10^k are then doubles exactly, and
// the one rounding of m / 10^k gives the nearest double to the decimal, as from_chars does.
// False for anything else, left to from_chars.
bool PlainDecimal(std::string_view s, double& out)
{
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t m = 0;
    int digits = 0, fraction = 0;
    const char* const intStart = p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits)
        m = m * 10 + static_cast<unsigned>(*p - '0');
    if (p == intStart)
        return false;
    if (p != end) {
        if (*p != '.')
            return false;
        const char* const fracStart = ++p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits)
            m = m * 10 + static_cast<unsigned>(*p - '0');
        fraction = static_cast<int>(p - fracStart);
        if (p != end || fraction == 0)
            return false;
    }
    return DecimalValue(m, digits, fraction, negative, out);
}
}  // namespace

double DxfParseDouble(std::string_view text)
{
    const std::string_view s = Bare(text) ? text : NumberText(text);
    double v = 0.0;
    if (PlainDecimal(s, v))
        return v;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        throw Lexer::LexerErrorBadFormat();
    return v;
}

long DxfParseInt(std::string_view text)
{
    const std::string_view s = Bare(text) ? text : NumberText(text);
    long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw Lexer::LexerErrorBadFormat();
    return v;
}

long DxfSearchInt(std::string_view text)
{
    const std::string_view s = Trim(text);
    if (s.empty())
        throw Lexer::LexerErrorEmptyValue();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            continue;
        const std::size_t start = i > 0 && (s[i - 1] == '-' || s[i - 1] == '+') ? i - 1 : i;
        std::size_t end = i;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9')
            ++end;
        return DxfParseInt(s.substr(start, end - start));
    }
    throw Lexer::LexerErrorBadFormat();
}

std::uint32_t DxfParseHex(std::string_view text)
{
    const std::string_view s = Trim(text);
    if (s.empty())
        throw Lexer::LexerErrorEmptyValue();
    std::uint64_t v = 0;
    for (const char c : s) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else
            throw Lexer::LexerErrorBadFormat();
        v = v * 16 + d;
        if (v > 0xFFFFFFFFull)
            throw Lexer::LexerErrorBadFormat();
    }
    return static_cast<std::uint32_t>(v);
}

bool CFileDXFILexer::Fill()
{
    if (m_eof)
        return false;
    // A zero after what is kept (in the byte kept beyond the capacity at the most) ends the
    // quick cutting's scans: no digit, blank or line end. Written wherever the end moves.
    if (m_pos > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
        m_buf[m_end] = '\0';
    }
    // One byte beyond the capacity is kept for the terminator of a last line.
    if (m_buf.size() < dxf::kReadBlockBytes + 1)
        m_buf.resize(dxf::kReadBlockBytes + 1);
    if (m_end + 1 >= m_buf.size()) {
        if (m_end > dxf::kMaxLineBytes)
            throw LexerErrorBadLine();
        m_buf.resize((m_buf.size() - 1) * 2 + 1);
    }
    const std::size_t room = m_buf.size() - 1 - m_end;
    try {
        const long n = m_file.Read(m_buf.data() + m_end, static_cast<long>(room));
        if (n <= 0) {
            m_eof = true;
            m_buf[m_end] = '\0';
            return false;
        }
        m_end += static_cast<std::size_t>(n);
        m_buf[m_end] = '\0';
    } catch (const IFile::IFileEOF&) {
        m_eof = true;
        m_buf[m_end] = '\0';
        return false;
    }
    return true;
}

std::string_view CFileDXFILexer::NextPiece(char terminator)
{
    const bool line = terminator == '\n';
    std::size_t scanned = m_pos;
    for (;;) {
        const void* nl = m_end > scanned ? std::memchr(m_buf.data() + scanned, terminator, m_end - scanned) : nullptr;
        if (nl) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - m_buf.data());
            if (at - m_pos > dxf::kMaxLineBytes)
                throw LexerErrorBadLine();
            char* begin = m_buf.data() + m_pos;
            std::size_t len = at - m_pos;
            m_pos = at + 1;
            while (line && len > 0 && begin[len - 1] == '\r')
                --len;
            begin[len] = '\0';
            ++m_srcLine;
            return {begin, len};
        }
        if (m_end - m_pos > dxf::kMaxLineBytes)
            throw LexerErrorBadLine();
        const std::size_t kept = m_end - m_pos;
        if (!Fill()) {
            if (m_pos >= m_end)
                throw IFile::IFileEOF();
            // The last line has no line end.
            char* begin = m_buf.data() + m_pos;
            std::size_t len = m_end - m_pos;
            m_pos = m_end;
            // A binary string needs its terminator.
            if (!line)
                throw IFile::IFileEOF();
            while (len > 0 && begin[len - 1] == '\r')
                --len;
            begin[len] = '\0';
            ++m_srcLine;
            return {begin, len};
        }
        scanned = m_pos + kept;
    }
}

bool CFileDXFILexer::IsBinary()
{
    static constexpr char kSentinel[] = "AutoCAD Binary DXF";
    constexpr std::size_t n = sizeof kSentinel - 1;
    while (m_end - m_pos < n && Fill()) {
    }
    return m_end - m_pos >= n && std::memcmp(m_buf.data() + m_pos, kSentinel, n) == 0;
}

void CFileDXFILexer::StartBinary()
{
    static constexpr std::size_t kSentinelBytes = 22;
    NextBytes(kSentinelBytes);
    // The first group is a group 0 with a text: a second zero byte means 2-byte codes.
    while (m_end - m_pos < 2 && Fill()) {
    }
    m_twoByteCodes = m_end - m_pos >= 2 && m_buf[m_pos] == 0 && m_buf[m_pos + 1] == 0;
    m_binary = true;
}

void CFileDXFILexer::FillFor(std::size_t n)
{
    while (m_end - m_pos < n) {
        if (!Fill())
            throw IFile::IFileEOF();
    }
}

bool CFileDXFILexer::HasMoreData()
{
    if (m_pipe)
        return PipelineHasMoreData();
    return SourceHasMoreData();
}

bool CFileDXFILexer::SourceHasMoreData()
{
    for (;;) {
        for (; m_pos < m_end; ++m_pos) {
            const char c = m_buf[m_pos];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0' && c != '\x1a')
                return true;
        }
        if (!Fill())
            return false;
    }
}

namespace {
using dxf::BinaryValue;
using dxf::BinaryValueOf;

template <typename T>
T LittleEndian(const char* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    } else {
        std::uint64_t v = 0;
        for (std::size_t i = sizeof(T); i-- > 0;)
            v = (v << 8) | static_cast<unsigned char>(p[i]);
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(v));
    }
}
}  // namespace

std::string_view CFileDXFILexer::ReadBinary()
{
    long code = 0;
    if (m_twoByteCodes) {
        code = LittleEndian<std::int16_t>(NextBytes(2));
    } else {
        code = static_cast<unsigned char>(*NextBytes(1));
        if (code == 255)
            code = LittleEndian<std::int16_t>(NextBytes(2));
    }
    m_code = code;
    m_srcLine += 2;
    // The value is set once its bytes are read: a value cut short leaves the last one.
    auto integer = [this](std::int64_t v) {
        m_integer = v;
        m_number = Number::kInteger;
        return std::string_view();
    };
    switch (BinaryValueOf(code)) {
    case BinaryValue::kDouble: {
        const auto bits = LittleEndian<std::uint64_t>(NextBytes(8));
        std::memcpy(&m_double, &bits, sizeof m_double);
        m_number = Number::kDouble;
        return {};
    }
    case BinaryValue::kInt16: return integer(LittleEndian<std::int16_t>(NextBytes(2)));
    case BinaryValue::kInt32: return integer(LittleEndian<std::int32_t>(NextBytes(4)));
    case BinaryValue::kInt64: return integer(LittleEndian<std::int64_t>(NextBytes(8)));
    case BinaryValue::kBool: return integer(static_cast<unsigned char>(*NextBytes(1)));
    case BinaryValue::kChunk: {
        const auto n = static_cast<unsigned char>(*NextBytes(1));
        static constexpr char kHex[] = "0123456789ABCDEF";
        m_binaryText.clear();
        for (unsigned i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(*NextBytes(1));
            m_binaryText.push_back(kHex[b >> 4]);
            m_binaryText.push_back(kHex[b & 15]);
        }
        m_number = Number::kNone;
        return m_binaryText;
    }
    case BinaryValue::kText: break;
    }
    // One line counted for the string: NextPiece counts it.
    --m_srcLine;
    const std::string_view text = NextPiece('\0');
    m_number = Number::kNone;
    return text;
}

void CFileDXFILexer::MakeNumberText() const
{
    char number[32];
    const auto r = m_number == Number::kDouble ? std::to_chars(number, number + sizeof number, m_double)
                                               : std::to_chars(number, number + sizeof number, m_integer);
    m_binaryText.assign(number, r.ptr);
    m_value = SmartString(m_binaryText.c_str());
    m_len = m_binaryText.size();
    m_textPending = false;
}

long CFileDXFILexer::CodeOfLine(std::string_view line)
{
    if (line.empty())
        throw LexerError();
    // Most code lines are blanks then up to four digits: read here; anything else (a sign,
    // tabs, blanks after) is read as DxfParseInt reads it.
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i < line.size() && line.size() - i <= 4) {
        long value = 0;
        std::size_t j = i;
        for (; j < line.size() && line[j] >= '0' && line[j] <= '9'; ++j)
            value = value * 10 + (line[j] - '0');
        if (j == line.size())
            return value;
    }
    // A code line of blanks alone is not a code either.
    try {
        return DxfParseInt(line);
    } catch (const LexerErrorEmptyValue&) {
        throw LexerErrorBadLine();
    } catch (const LexerErrorBadFormat&) {
        throw LexerErrorBadLine();
    }
}

namespace {
bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The line end at p: a '\n', or one '\r' and a '\n' (what NextPiece strips of such a line);
// the byte after it, or null when the line goes on or the bytes kept end first (at the zero
// after them).
const char* AfterLineEnd(const char* p)
{
    if (*p == '\r')
        ++p;
    return *p == '\n' ? p + 1 : nullptr;
}
}  // namespace

// The quick cutting scans the bytes kept up to the zero Fill leaves after them (no digit,
// blank or line end): a line the buffer does not hold whole ends there, and is left to the
// general cutting.
bool CFileDXFILexer::QuickCodeLine(long& code)
{
    if (m_pos >= m_end)
        return false;
    const char* const begin = m_buf.data() + m_pos;
    const char* p = begin;
    while (*p == ' ')
        ++p;
    const char* const digits = p;
    long value = 0;
    // Up to four digits, as CodeOfLine reads them.
    for (; IsDigit(*p) && p - digits < 4; ++p)
        value = value * 10 + (*p - '0');
    if (p == digits)
        return false;
    const char* const next = AfterLineEnd(p);
    if (!next || static_cast<std::size_t>(next - begin) > dxf::kMaxLineBytes)
        return false;
    m_pos = static_cast<std::size_t>(next - m_buf.data());
    ++m_srcLine;
    code = value;
    return true;
}

bool CFileDXFILexer::QuickDecimalLine(AsciiGroup& g)
{
    if (m_pos >= m_end)
        return false;
    char* const begin = m_buf.data() + m_pos;
    const char* p = begin;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // As PlainDecimal reads the value (more than 19 digits are left to it: m may wrap then,
    // unused).
    std::uint64_t m = 0;
    const char* const intStart = p;
    for (; IsDigit(*p); ++p)
        m = m * 10 + static_cast<unsigned>(*p - '0');
    if (p == intStart)
        return false;
    long fraction = 0;
    if (*p == '.') {
        const char* const fracStart = ++p;
        for (; IsDigit(*p); ++p)
            m = m * 10 + static_cast<unsigned>(*p - '0');
        fraction = p - fracStart;
        if (fraction == 0)
            return false;
    }
    const long digits = (p - intStart) - (fraction > 0 ? 1 : 0);
    const char* const next = AfterLineEnd(p);
    double v = 0.0;
    if (!next || digits > 19 || !DecimalValue(m, static_cast<int>(digits), static_cast<int>(fraction), negative, v))
        return false;
    char* const valueEnd = begin + (p - begin);
    *valueEnd = '\0';
    m_pos = static_cast<std::size_t>(next - m_buf.data());
    ++m_srcLine;
    g.value = {begin, static_cast<std::size_t>(valueEnd - begin)};
    g.trimmed = {valueEnd + 1, 0};
    g.hasDouble = true;
    g.number = v;
    return true;
}

CFileDXFILexer::AsciiGroup CFileDXFILexer::ReadAscii()
{
    for (;;) {
        long code = 0;
        if (!QuickCodeLine(code))
            code = CodeOfLine(NextLine());
        if (BinaryValueOf(code) == BinaryValue::kDouble) {
            AsciiGroup g;
            g.code = code;
            if (QuickDecimalLine(g))
                return g;
        }
        const std::string_view line = NextLine();
        std::string_view v = line;
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.remove_suffix(1);
        // The blanks cut move one byte on, into the line end's place (a last line without
        // one has the byte kept beyond the buffer's capacity), so that the value is
        // terminated in place and they are kept whole.
        char* const end = const_cast<char*>(v.data()) + v.size();
        const std::size_t trimmedLen = line.size() - v.size();
        if (trimmedLen > 0)
            std::memmove(end + 1, end, trimmedLen);
        *end = '\0';
        if (code == 999)
            continue;
        return {code, v, {end + 1, trimmedLen}};
    }
}

long CFileDXFILexer::Read()
{
    if (m_pipe || (m_threads > 1 && !m_binary && StartPipeline()))
        return NextFromPipeline();
    for (;;) {
        if (m_binary) {
            m_trimmedLen = 0;
            const std::string_view v = ReadBinary();
            if (m_code == 999)
                continue;
            // A number's text is made when asked for (the value is ASCII: no conversion).
            m_textPending = m_number != Number::kNone;
            if (m_textPending)
                return m_code;
            // A chunk's text is kept in m_binaryText, zero-terminated by the string.
            m_value = SmartString(v.data() == m_binaryText.data() ? m_binaryText.c_str() : v.data());
            m_len = v.size();
            if (m_utf8)
                ConvertIfUtf8(v);
            return m_code;
        }
        const AsciiGroup g = ReadAscii();
        m_code = g.code;
        m_trimmed = g.trimmed.data();
        m_trimmedLen = g.trimmed.size();
        TakeValue(g.value);
        if (g.hasDouble) {
            m_preparsed = Preparsed::kDouble;
            m_preDouble = g.number;
        }
        return m_code;
    }
}

void CFileDXFILexer::ConvertIfUtf8(std::string_view v)
{
    for (const char c : v) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ConvertUtf8(v);
            return;
        }
    }
}

void CFileDXFILexer::ConvertUtf8(std::string_view in)
{
    m_converted.clear();
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        std::uint32_t cp = 0;
        const std::size_t n = b < 0x80 ? 0 : DecodeUtf8(in.substr(i), cp);
        if (n == 0) {
            m_converted.push_back(in[i]);
            ++i;
            continue;
        }
        const int byte = dxf::Cp1252Of(cp);
        if (byte >= 0) {
            m_converted.push_back(static_cast<char>(byte));
        } else {
            char esc[16];
            const int len = std::snprintf(esc, sizeof esc, "\\U+%04X", static_cast<unsigned>(cp));
            m_converted.append(esc, static_cast<std::size_t>(len));
        }
        i += n;
    }
    m_value = SmartString(m_converted.c_str());
    m_len = m_converted.size();
}

double CFileDXFILexer::BinaryDouble() const
{
    // The text of a binary number parses back to the number itself (the shortest text that
    // does): not finite, it is refused as its text would be; an integer within 2^53 is exact.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (m_number == Number::kDouble) {
        if (!std::isfinite(m_double))
            throw LexerErrorBadFormat();
        return m_double;
    }
    if (m_integer >= -kExact && m_integer <= kExact)
        return static_cast<double>(m_integer);
    return DxfParseDouble(GetView());
}

long CFileDXFILexer::BinaryInt() const
{
    if (m_number == Number::kInteger && std::in_range<long>(m_integer))
        return static_cast<long>(m_integer);
    // A double is read from its text, as in the ASCII twin ("1e+05" is no integer).
    return DxfParseInt(GetView());
}

}  // namespace lum::core
