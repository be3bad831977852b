// CFileDXFILexer — splits an ASCII DXF file into groups: a group-code line and a value
// line. It reads the file in large blocks and cuts the lines in place (no allocation per
// line); lines of any length up to the reader's limit are read whole.
#pragma once

#include "lum1core_export.h"

#include "lum/core/File.h"
#include "lum/core/SmartString.h"

#include <cstdint>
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

    explicit CFileDXFILexer(IFile& file);
    CFileDXFILexer(const CFileDXFILexer&) = delete;
    CFileDXFILexer& operator=(const CFileDXFILexer&) = delete;

    // Reads the next group (comments, code 999, are skipped) and returns its code.
    long Read();
    long GetGroupValue() const { return m_code; }
    const SmartString& GetString() const { return m_value; }
    std::string_view GetView() const { return {m_value.c_str(), m_len}; }
    double GetDouble() const;
    long GetInt() const;
    long GetHex() const;
    // Lines read so far: after Read, the line of the current value.
    long GetLine() const { return m_line; }

    // Whether the file begins as a binary DXF (looks ahead; reads nothing away).
    bool IsBinary();
    // From this group on, values are UTF-8 and are kept as CP1252 bytes: a character CP1252
    // lacks becomes \U+XXXX, bytes that are not UTF-8 stay as read.
    void SetUtf8(bool on) { m_utf8 = on; }

private:
    // The next line without its line end (zero-terminated in place); IFileEOF at the end.
    std::string_view NextLine();
    // Reads more of the file behind what is kept; false at the end of the file.
    bool Fill();
    void ConvertUtf8(std::string_view in);

    IFile& m_file;
    std::vector<char> m_buf;
    std::size_t m_pos = 0, m_end = 0;
    bool m_eof = false;
    SmartString m_value;
    std::size_t m_len = 0;
    long m_line = 0;
    long m_code = 0;
    bool m_utf8 = false;
    std::string m_converted;
};

// The value as a number, wholly: blanks and tabs around are allowed, "." is the decimal
// point in every locale; LexerErrorEmptyValue / LexerErrorBadFormat otherwise.
LUM1CORE_API double DxfParseDouble(std::string_view text);
LUM1CORE_API long DxfParseInt(std::string_view text);
LUM1CORE_API std::uint32_t DxfParseHex(std::string_view text);

}  // namespace lum::core
