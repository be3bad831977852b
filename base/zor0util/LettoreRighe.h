// SPDX-License-Identifier: MIT
// CLettoreRighe: the one line reader of every text file the suite reads
// (instrument files, settings, code tables, cadastral documents, report
// templates, PREGEO files).
//
// A line is everything up to a line end: LF, CR LF or a lone CR. A line is
// never split into records; the line end is not part of the line, and a last
// line without a line end keeps all its characters. Bytes are returned as
// they are in the file (no code page conversion, NUL bytes included). An empty
// file has no lines; a file ending with a line end has no empty line after it.
//
// A line longer than the reader's limit (kLunghezzaMaxRiga unless set) stops
// the reading: LeggeRiga answers false and Errore() says which line, so a
// file that is not text never fills the memory.
#pragma once

#include "zor0util_limits.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CLettoreRighe {
public:
    CLettoreRighe() = default;
    ~CLettoreRighe();
    CLettoreRighe(const CLettoreRighe&) = delete;
    CLettoreRighe& operator=(const CLettoreRighe&) = delete;

    // Opens a file for reading (closing any open one); false when it cannot,
    // with the reason in Errore().
    bool Apre(const std::string& path);
    // Reads the lines of a text held in memory; the text must outlive the reading.
    void ApreTesto(std::string_view text);
    void Chiude();
    bool EstAperto() const { return file_ != nullptr || memoria_; }

    // The longest line accepted (at least 1); the default is kLunghezzaMaxRiga.
    void SetLunghezzaMax(std::size_t max) { max_ = max > 0 ? max : 1; }

    // The next line into `line`; false at the end of the text, on a read error
    // or on a line over the limit (or when nothing is open), with `line` empty.
    bool LeggeRiga(std::string& line);
    // The same as a view, valid until the next reading: of the text itself
    // when it is held in memory (no copy), of the reader's buffer otherwise.
    bool LeggeRiga(std::string_view& line);

    // True when reading stopped on an input error or a line over the limit
    // rather than the end of the file.
    bool ErroreLettura() const { return errore_ || troppoLunga_; }
    bool RigaTroppoLunga() const { return troppoLunga_; }
    // What went wrong, in Italian, naming the line; empty when nothing did.
    const std::string& Errore() const { return messaggio_; }
    // Number of lines returned so far.
    long long GetNuRiga() const { return riga_; }

private:
    bool Riempie();
    // The bytes of the line that starts at `start` (n bytes left): up to its
    // LF or CR, all n when neither comes.
    static size_t FineRiga(const char* start, size_t n);
    // The line after the last one read is longer than the limit.
    void SegnaRigaTroppoLunga();

    std::FILE* file_ = nullptr;
    std::vector<char> buf_;
    const char* dati_ = nullptr;   // the buffer or the text in memory
    size_t pos_ = 0;
    size_t len_ = 0;
    size_t max_ = kLunghezzaMaxRiga;
    bool memoria_ = false;
    bool fine_ = false;
    bool saltaLF_ = false;   // the last line ended with CR: a following LF belongs to it
    bool errore_ = false;
    bool troppoLunga_ = false;
    long long riga_ = 0;
    std::string messaggio_;
    std::string vista_;   // a file's line lent out as a view
};
