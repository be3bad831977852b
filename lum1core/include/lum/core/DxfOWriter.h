// CFileDXFOWriter — formats DXF groups (a code line and a value line each) into a buffer of
// its own and hands the file large blocks. Numbers use "." whatever the locale; a number that
// is not finite is written as 0 and remembered, so that the caller can drop the record it
// belongs to (Mark / Rollback). Text values are written whole, with CR and LF as ^M and ^J.
#pragma once

#include "lum1core_export.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lum::core {

class IFile;

class LUM1CORE_API CFileDXFOWriter {
public:
    // Bytes gathered before they are handed to the file.
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 18;

    explicit CFileDXFOWriter(IFile& file);
    CFileDXFOWriter(const CFileDXFOWriter&) = delete;
    CFileDXFOWriter& operator=(const CFileDXFOWriter&) = delete;

    void WriteGroup(long code);
    void Write(long code, bool value);
    void Write(long code, long value);
    void Write(long code, double value, int precision = 6);
    void Write(long code, const char* value);
    void Write(long code, std::string_view value);
    void WriteHex(long code, unsigned long value);
    // Groups already formatted as this writer formats them (code line, value line), appended
    // as they are.
    void WriteFormatted(std::string_view groups) { m_buf.append(groups); }

    // A record starts: what is gathered so far is kept (and handed on when the buffer is
    // full), and the non-finite flag is cleared.
    void Mark();
    // Whether a non-finite number was written since the last Mark.
    bool HadNonFinite() const { return m_nonFinite; }
    // Whether anything was written since the last Mark.
    bool WroteSinceMark() const { return m_buf.size() > m_mark; }
    // Drops everything written since the last Mark.
    void Rollback();
    // Hands every gathered byte to the file.
    void Flush();

private:
    void Code(long code);
    IFile& m_file;
    std::string m_buf;
    std::size_t m_mark = 0;
    bool m_nonFinite = false;
};

}  // namespace lum::core
