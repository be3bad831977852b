// SPDX-License-Identifier: MIT
// CLtypeLoader — reads and writes linetype definition files into a list of linetypes of its
// own; the host copies the chosen ones into a drawing.
//
// A definition is a header line "*NAME,description" and the pattern line after it:
// "A,dash,dash,..." where a dash is a number (> 0 drawn, < 0 gap, 0 dot) or a text dash
// ["TEXT",STYLE,S=height,R=degrees,X=dx,Y=dy]. ";;" lines are comments, blank lines are
// skipped. A refused definition is reported to the notifier and loading goes on.
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"
#include "lum/core/HandleObjectCollection.h"
#include "lum/core/Ltype.h"

#include <string>

namespace lum::core {

class CLtypeFactory;
class CStyle;
class CStyleTable;
class IFile;

// The error of one definition.
class LUM1CORE_API CLtypeLoaderLoadError {
public:
    // 1 the pattern line does not begin with the field "A" (or is a header);
    // 2 a field that is empty or not a finite number, a text dash that closes right after its
    //   text, lacks "]" or a style, a bad setting, or too many dashes;
    // 3 a text style neither in the table nor supplied by the notifier; 4 fewer than two
    // dashes; 5 a text field that is not "TEXT" in double quotes; 6 the first dash is a gap;
    // 7 a text dash before any other dash; 8 (saving) a linetype that would load back
    // differently, and so is not written; 9 a line longer than the reader's limit.
    explicit CLtypeLoaderLoadError(long code) : m_code(code) {}
    long GetCode() const { return m_code; }

private:
    long m_code;
};

class LUM1CORE_API CLtypeLoader {
public:
    class LUM1CORE_API IErrorNotifier {
    public:
        virtual ~IErrorNotifier() = default;
        // A definition refused at line (every line counted from 1) of the file.
        virtual void ReportError(const char* fileName, long line, const CLtypeLoaderLoadError& error) = 0;
        // A style to use for a style name the style table does not hold; null when none.
        virtual CStyle* GetSubstituteStyle(const fnd::String& name) = 0;
    };

    // The lines of a linetype file: comments and blank lines skipped, trailing LF, CR, blanks
    // and tabs removed. Lines of any length are one line.
    class LUM1CORE_API CFileLtypeLexer {
    public:
        explicit CFileLtypeLexer(IFile& file) : m_file(file) {}
        // The next line that counts; IFile::IFileEOF at the end of the file.
        void Read(std::string& line);
        // Lines read so far, skipped ones included: the number of the last line read.
        long GetLine() const { return m_line; }
        // Whether the last line read was longer than the limit (only its beginning was kept).
        bool WasOverLimit() const { return m_overLimit; }

    private:
        // One raw line without its LF; false at the end of the file.
        bool ReadRaw(std::string& line);
        IFile& m_file;
        char m_buffer[4096];
        long m_fill = 0, m_pos = 0;
        bool m_eof = false;
        long m_line = 0;
        bool m_overLimit = false;
    };

    CLtypeLoader(const CStyleTable* styles, CLtypeFactory* factory);
    void SetNotifier(IErrorNotifier* notifier) { m_notifier = notifier; }

    // Empties the list and reads the file: 0 when read to its end, -1 when it cannot be
    // found. Other file errors (IFile exceptions) pass to the caller.
    int Load(const char* fileName);
    // Writes every linetype that would load back as it is; one that would not is reported
    // (code 8, at the line its header would have had) and left out. True when everything
    // was written.
    bool Save(const char* fileName) const;

    unsigned GetNoLtypes() const { return m_ltypes.GetNoElems(); }
    const CLtype* GetLtypeNo(unsigned i) const;
    void Add(CLtype* ltype) { m_ltypes.Add(ltype); }
    bool Remove(CLtype* ltype) { return m_ltypes.Remove(ltype); }

private:
    void Report(const char* fileName, long line, long code) const;
    // Reads one definition from its header on; false at the end of the file. A header met
    // where the pattern line should be is left in header for the next call.
    bool LoadOne(CFileLtypeLexer& lexer, const char* fileName, std::string& header);

    const CStyleTable* m_styles;
    CLtypeFactory* m_factory;
    IErrorNotifier* m_notifier = nullptr;
    CHandleObjectVectorCollection m_ltypes;
};

}  // namespace lum::core
