// SPDX-License-Identifier: MIT
// CLettoreRighe: buffered reading of lines with any line end.
#include "LettoreRighe.h"

#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kBuffer = 1 << 16;
}

CLettoreRighe::~CLettoreRighe()
{
    Chiude();
}

bool CLettoreRighe::Apre(const std::string& path)
{
    Chiude();
    if (path.empty()) {
        messaggio_ = "nessun file indicato";
        return false;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        messaggio_ = "impossibile aprire '" + path + "': " + std::strerror(errno);
        return false;
    }
    buf_.resize(kBuffer);
    dati_ = buf_.data();
    return true;
}

void CLettoreRighe::ApreTesto(std::string_view text)
{
    Chiude();
    memoria_ = true;
    dati_ = text.data();
    len_ = text.size();
    fine_ = true;   // nothing more to read after this text
}

void CLettoreRighe::Chiude()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    dati_ = nullptr;
    memoria_ = false;
    pos_ = len_ = 0;
    fine_ = saltaLF_ = errore_ = troppoLunga_ = false;
    riga_ = 0;
    messaggio_.clear();
}

// Refills the buffer; false when nothing more can be read.
bool CLettoreRighe::Riempie()
{
    pos_ = len_ = 0;
    if (fine_ || !file_)
        return false;
    len_ = std::fread(buf_.data(), 1, buf_.size(), file_);
    if (len_ < buf_.size()) {
        fine_ = true;
        if (std::ferror(file_) != 0) {
            errore_ = true;
            messaggio_ = "errore di lettura dopo la riga " + std::to_string(riga_);
        }
    }
    return len_ > 0;
}

size_t CLettoreRighe::FineRiga(const char* start, size_t n)
{
    const void* end = std::memchr(start, '\n', n);
    const void* cr = std::memchr(start, '\r', end ? static_cast<const char*>(end) - start : n);
    if (cr)
        end = cr;
    return end ? static_cast<size_t>(static_cast<const char*>(end) - start) : n;
}

void CLettoreRighe::SegnaRigaTroppoLunga()
{
    troppoLunga_ = true;
    messaggio_ = "riga " + std::to_string(riga_ + 1) + " più lunga di " + std::to_string(max_) +
                 " caratteri: non è un file di testo valido";
}

bool CLettoreRighe::LeggeRiga(std::string& line)
{
    line.clear();
    if (!EstAperto() || troppoLunga_)
        return false;
    bool any = false;   // a line exists once a byte of it (or its line end) is seen
    for (;;) {
        if (pos_ >= len_ && !Riempie())
            break;
        if (saltaLF_) {
            saltaLF_ = false;
            if (dati_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* start = dati_ + pos_;
        const size_t n = len_ - pos_;
        const size_t i = FineRiga(start, n);
        if (line.size() + i > max_) {
            line.clear();
            SegnaRigaTroppoLunga();
            return false;
        }
        line.append(start, i);
        any = true;
        if (i < n) {
            saltaLF_ = start[i] == '\r';
            pos_ += i + 1;
            ++riga_;
            return true;
        }
        pos_ = len_;
    }
    // End of the text: a last line without a line end is still a line.
    if (any && !line.empty()) {
        ++riga_;
        return true;
    }
    return false;
}

bool CLettoreRighe::LeggeRiga(std::string_view& line)
{
    if (!memoria_) {
        const bool ok = LeggeRiga(vista_);
        line = vista_;
        return ok;
    }
    // The text is all there: the line is found as above, and lent.
    line = {};
    if (troppoLunga_)
        return false;
    if (saltaLF_ && pos_ < len_) {
        saltaLF_ = false;
        if (dati_[pos_] == '\n')
            ++pos_;
    }
    if (pos_ >= len_)
        return false;
    const char* start = dati_ + pos_;
    const size_t n = len_ - pos_;
    const size_t i = FineRiga(start, n);
    if (i > max_) {
        SegnaRigaTroppoLunga();
        return false;
    }
    line = std::string_view(start, i);
    if (i < n) {
        saltaLF_ = start[i] == '\r';
        pos_ += i + 1;
    } else {
        pos_ = len_;
    }
    ++riga_;
    return true;
}
