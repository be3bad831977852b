// SPDX-License-Identifier: MIT
#include "lum/core/FileMemory.h"

#include <algorithm>
#include <cstring>

namespace lum::core {

void CFileMemory::Open()
{
    m_open = true;
    m_pos = 0;
    if (GetMode() == kWrite)
        m_bytes.clear();
}

long CFileMemory::Read(char* buffer, long size)
{
    if (!m_open)
        throw IFileIOError();
    if (size <= 0)
        return 0;
    if (m_pos >= m_bytes.size())
        throw IFileEOF();
    const std::size_t n = std::min(static_cast<std::size_t>(size), m_bytes.size() - m_pos);
    std::memcpy(buffer, m_bytes.data() + m_pos, n);
    m_pos += n;
    return static_cast<long>(n);
}

long CFileMemory::Write(const char* buffer, long size)
{
    if (!m_open)
        throw IFileIOError();
    if (size <= 0)
        return 0;
    m_bytes.append(buffer, static_cast<std::size_t>(size));
    return size;
}

void CFileMemory::ReadLn(char* buffer, long size)
{
    if (!m_open || size < 2)
        throw IFileIOError();
    if (m_pos >= m_bytes.size())
        throw IFileEOF();
    const std::size_t max = static_cast<std::size_t>(size - 1);
    std::size_t n = 0;
    while (n < max && m_pos + n < m_bytes.size()) {
        const char c = m_bytes[m_pos + n++];
        if (c == '\n')
            break;
    }
    std::memcpy(buffer, m_bytes.data() + m_pos, n);
    buffer[n] = '\0';
    m_pos += n;
}

void CFileMemory::WriteLn(const char* text)
{
    if (!m_open)
        throw IFileIOError();
    m_bytes.append(text);
}

}  // namespace lum::core
