// SPDX-License-Identifier: MIT
#include "lum/core/FileStdLib.h"

#include <cstdint>

namespace lum::core {

IFile::~IFile() = default;

CFileStdLib::~CFileStdLib()
{
    // A writer that cares whether its text reached the disk closes the file itself first.
    try {
        Close();
    } catch (const IFileException&) {
    }
}

void CFileStdLib::Open()
{
    if (m_file)
        return;
    const bool write = GetMode() == kWrite;
    m_file = std::fopen(GetName().c_str(), write ? "w" : "r");
    if (!m_file) {
        if (write)
            throw IFileCantWrite();
        throw IFileNotFound();
    }
}

void CFileStdLib::Close()
{
    if (!m_file)
        return;
    const int rc = std::fclose(m_file);
    m_file = nullptr;
    if (rc != 0 && GetMode() == kWrite)
        throw IFileDiskFull();  // what was buffered could not be written
}

long CFileStdLib::Read(char* buffer, long size)
{
    if (!m_file || !buffer || size <= 0)
        throw IFileIOError();
    const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(size), m_file);
    if (n == 0) {
        if (std::feof(m_file))
            throw IFileEOF();
        throw IFileIOError();
    }
    return static_cast<long>(n);
}

long CFileStdLib::Write(const char* buffer, long size)
{
    if (!m_file || !buffer || size <= 0)
        throw IFileDiskFull();
    const std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(size), m_file);
    if (n == 0)
        throw IFileDiskFull();
    return static_cast<long>(n);
}

void CFileStdLib::ReadLn(char* buffer, long size)
{
    if (!m_file || !buffer || size < 2 || size > static_cast<long>(INT32_MAX))
        throw IFileIOError();
    if (!std::fgets(buffer, static_cast<int>(size), m_file)) {
        buffer[0] = '\0';
        if (std::feof(m_file))
            throw IFileEOF();
        throw IFileIOError();
    }
}

void CFileStdLib::WriteLn(const char* text)
{
    if (!m_file || !text || std::fputs(text, m_file) == EOF)
        throw IFileDiskFull();
}

}  // namespace lum::core
