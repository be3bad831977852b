// SPDX-License-Identifier: MIT
// The lines of a linetype file, read in blocks: lines up to the limit kept whole (of a longer
// one only the beginning, marked), NUL bytes kept, LF or CR LF.
#include "LtypeLimits.h"
#include "lum/core/File.h"
#include "lum/core/LtypeLoader.h"

#include <algorithm>

namespace lum::core {

bool CLtypeLoader::CFileLtypeLexer::ReadRaw(std::string& line)
{
    line.clear();
    m_overLimit = false;
    bool any = false;
    for (;;) {
        if (m_pos == m_fill) {
            if (m_eof)
                return any;
            try {
                m_fill = m_file.Read(m_buffer, sizeof m_buffer);
            } catch (const IFile::IFileEOF&) {
                m_eof = true;
                m_fill = 0;
            }
            m_pos = 0;
            if (m_fill <= 0) {
                m_eof = true;
                m_fill = 0;
                return any;
            }
        }
        any = true;
        const char* start = m_buffer + m_pos;
        const char* end = m_buffer + m_fill;
        const char* nl = start;
        while (nl != end && *nl != '\n')
            ++nl;
        const std::size_t room = ltype_limits::kMaxLineBytes - std::min(line.size(), ltype_limits::kMaxLineBytes);
        if (static_cast<std::size_t>(nl - start) > room)
            m_overLimit = true;
        line.append(start, std::min(static_cast<std::size_t>(nl - start), room));
        m_pos = static_cast<long>(nl - m_buffer);
        if (nl != end) {
            ++m_pos;  // past the LF
            return true;
        }
    }
}

void CLtypeLoader::CFileLtypeLexer::Read(std::string& line)
{
    for (;;) {
        if (!ReadRaw(line))
            throw IFile::IFileEOF();
        ++m_line;
        if (line.size() >= 2 && line[0] == ';' && line[1] == ';')
            continue;
        std::size_t n = line.size();
        while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == '\n' || line[n - 1] == ' ' || line[n - 1] == '\t'))
            --n;
        line.resize(n);
        if (n > 0)
            return;
    }
}

}  // namespace lum::core
