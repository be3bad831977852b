// SPDX-License-Identifier: MIT
// CFileStdLib — the file of the drawing core on the C standard streams, opened in text mode.
// The host makes one for a drawing it loads or saves; the linetype loader makes its own.
#pragma once

#include "lum1core_export.h"

#include "lum/core/File.h"

#include <cstdio>

namespace lum::core {

class LUM1CORE_API CFileStdLib : public IFile {
public:
    CFileStdLib(const fnd::String& name, long mode) : IFile(name, mode) {}
    // Not copied: a copy would close the one stream a second time.
    CFileStdLib(const CFileStdLib&) = delete;
    CFileStdLib& operator=(const CFileStdLib&) = delete;
    // Closes the stream when one is still held.
    ~CFileStdLib() override;

    // "w" for kWrite, "r" otherwise. No stream: IFileCantWrite in kWrite, else IFileNotFound.
    void Open() override;
    // Closes and drops the stream when one is held; a second call does nothing. A file open
    // for writing whose buffered text cannot be written raises IFileDiskFull (closed all the same).
    void Close() override;
    bool IsOpened() override { return m_file != nullptr; }
    // A short count is no error; nothing read is IFileEOF at the end, IFileIOError otherwise.
    long Read(char* buffer, long size) override;
    // Nothing written is IFileDiskFull.
    long Write(const char* buffer, long size) override;
    // Nothing read is IFileEOF at the end, IFileIOError otherwise.
    void ReadLn(char* buffer, long size) override;
    // A failed write is IFileDiskFull.
    void WriteLn(const char* text) override;

private:
    std::FILE* m_file = nullptr;
};

}  // namespace lum::core
