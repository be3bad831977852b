// SPDX-License-Identifier: MIT
// CFileMemory — a file of the drawing core held in memory: reading walks the bytes it was
// given, writing appends to them (opening for writing empties it). For drawings that come
// from no disk file, for tests and for fuzzing.
#pragma once

#include "lum1core_export.h"

#include "lum/core/File.h"

#include <cstddef>
#include <string>

namespace lum::core {

class LUM1CORE_API CFileMemory : public IFile {
public:
    CFileMemory(const fnd::String& name, long mode, std::string bytes = std::string())
        : IFile(name, mode), m_bytes(std::move(bytes)) {}

    void Open() override;
    void Close() override { m_open = false; }
    bool IsOpened() override { return m_open; }
    // Reading or writing a closed file is an IFileIOError; the end is IFileEOF.
    long Read(char* buffer, long size) override;
    long Write(const char* buffer, long size) override;
    void ReadLn(char* buffer, long size) override;
    void WriteLn(const char* text) override;

    const std::string& GetBytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::size_t m_pos = 0;
    bool m_open = false;
};

}  // namespace lum::core
