// SPDX-License-Identifier: MIT
// IFile — the abstract text file of the drawing core: a name and an open mode fixed at
// construction, raw block and line reads and writes. Readers and writers of drawings and
// linetype files work on it and never on the operating system's files directly. Failures are
// the nested exceptions below, thrown by value.
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"

namespace lum::core {

class LUM1CORE_API IFile {
public:
    // Open modes; any mode other than kWrite opens for reading.
    static constexpr long kRead = 1;
    static constexpr long kWrite = 2;

    class LUM1CORE_API IFileException {};
    // Opening for reading (any mode but kWrite) failed.
    class LUM1CORE_API IFileNotFound : public IFileException {};
    // A read found nothing because the file is at its end.
    class LUM1CORE_API IFileEOF : public IFileException {};
    // A read found nothing for any other reason.
    class LUM1CORE_API IFileIOError : public IFileException {};
    // Opening for writing failed.
    class LUM1CORE_API IFileCantWrite : public IFileIOError {};
    // A block write wrote nothing, or a line write failed.
    class LUM1CORE_API IFileDiskFull : public IFileIOError {};

    // Releases the name; does not close the file.
    virtual ~IFile();
    // Opens the named file in the object's mode.
    virtual void Open() = 0;
    // Closes the file if open.
    virtual void Close() = 0;
    // True while a file is held open.
    virtual bool IsOpened() = 0;
    // Reads up to size bytes and returns the count read.
    virtual long Read(char* buffer, long size) = 0;
    // Writes size bytes and returns the count written.
    virtual long Write(const char* buffer, long size) = 0;
    // Reads one text line of at most size - 1 characters, keeping its line end, zero-terminated.
    virtual void ReadLn(char* buffer, long size) = 0;
    // Writes the text; adds no line end.
    virtual void WriteLn(const char* text) = 0;

    const fnd::String& GetName() const { return m_name; }
    long GetMode() const { return m_mode; }

protected:
    IFile(const fnd::String& name, long mode) : m_name(name), m_mode(mode) {}
    IFile(const IFile&) = default;
    IFile& operator=(const IFile&) = default;

private:
    fnd::String m_name;
    long m_mode;
};

}  // namespace lum::core
