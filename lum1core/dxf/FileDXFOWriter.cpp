// The group formatter of the DXF writer.
#include "lum/core/DxfOWriter.h"

#include "lum/core/File.h"

#include <charconv>
#include <cmath>

namespace lum::core {

CFileDXFOWriter::CFileDXFOWriter(IFile& file) : m_file(file)
{
    m_buf.reserve(kFlushBytes + 4096);
}

void CFileDXFOWriter::Code(long code)
{
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, code);
    const std::size_t n = static_cast<std::size_t>(r.ptr - tmp);
    // Right-aligned in three characters, as "%3d".
    if (n < 3)
        m_buf.append(3 - n, ' ');
    m_buf.append(tmp, n);
    m_buf.push_back('\n');
}

void CFileDXFOWriter::WriteGroup(long code)
{
    Code(code);
}

void CFileDXFOWriter::Write(long code, bool value)
{
    Code(code);
    m_buf.append(value ? "1\n" : "0\n");
}

void CFileDXFOWriter::Write(long code, long value)
{
    Code(code);
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, value);
    m_buf.append(tmp, static_cast<std::size_t>(r.ptr - tmp));
    m_buf.push_back('\n');
}

void CFileDXFOWriter::Write(long code, double value, int precision)
{
    Code(code);
    if (!std::isfinite(value)) {
        m_nonFinite = true;
        value = 0.0;
    }
    // Fixed notation of a finite double needs at most 309 digits before the point.
    char tmp[400];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, value, std::chars_format::fixed, precision);
    if (r.ec != std::errc()) {
        m_nonFinite = true;
        r = std::to_chars(tmp, tmp + sizeof tmp, 0.0, std::chars_format::fixed, precision);
    }
    m_buf.append(tmp, static_cast<std::size_t>(r.ptr - tmp));
    m_buf.push_back('\n');
}

void CFileDXFOWriter::Write(long code, const char* value)
{
    Write(code, std::string_view(value ? value : ""));
}

void CFileDXFOWriter::Write(long code, std::string_view value)
{
    Code(code);
    // A line end inside a value would split the group: each is written as ^M or ^J.
    while (!value.empty()) {
        const std::size_t end = value.find_first_of("\r\n");
        m_buf.append(value.substr(0, end));
        if (end == std::string_view::npos)
            break;
        m_buf.append(value[end] == '\r' ? "^M" : "^J");
        value.remove_prefix(end + 1);
    }
    m_buf.push_back('\n');
}

void CFileDXFOWriter::WriteHex(long code, unsigned long value)
{
    Code(code);
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, value, 16);
    for (char* p = tmp; p != r.ptr; ++p)
        m_buf.push_back(*p >= 'a' && *p <= 'f' ? static_cast<char>(*p - 'a' + 'A') : *p);
    m_buf.push_back('\n');
}

void CFileDXFOWriter::Mark()
{
    m_nonFinite = false;
    if (m_buf.size() >= kFlushBytes)
        Flush();
    m_mark = m_buf.size();
}

void CFileDXFOWriter::Rollback()
{
    m_buf.resize(m_mark);
    m_nonFinite = false;
}

void CFileDXFOWriter::Flush()
{
    std::size_t done = 0;
    while (done < m_buf.size()) {
        const long n = m_file.Write(m_buf.data() + done, static_cast<long>(m_buf.size() - done));
        if (n <= 0)
            throw IFile::IFileDiskFull();
        done += static_cast<std::size_t>(n);
    }
    m_buf.clear();
    m_mark = 0;
}

}  // namespace lum::core
