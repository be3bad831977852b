// SPDX-License-Identifier: MIT
// CCampiRiga: fields of a comma or blank list.
#include "elenchi/CampiRiga.h"

#include "TestoRiga.h"

using testoriga::IsBlank;
using testoriga::Trim;

CCampiRiga::CCampiRiga(std::string_view riga, char separatore) : resto_(riga), sep_(separatore)
{
    // Only blank lists are trimmed here, so leading blanks give no empty first field; in comma
    // lists a leading comma still does, as ",,x" gives "", "" and "x".
    if (sep_ == ' ')
        resto_ = Trim(resto_);
}

std::string_view CCampiRiga::Campo()
{
    size_t fine = 0;
    if (sep_ == ' ') {
        while (fine < resto_.size() && !IsBlank(resto_[fine]))
            ++fine;
    } else {
        fine = resto_.find(sep_);
        if (fine == std::string_view::npos)
            fine = resto_.size();
    }
    const std::string_view campo = Trim(resto_.substr(0, fine));
    // Skips the one separator found; with none left `fine` equals the size, so the whole rest is
    // dropped and later calls return empty fields.
    size_t dopo = fine < resto_.size() ? fine + 1 : fine;
    if (sep_ == ' ')
        while (dopo < resto_.size() && IsBlank(resto_[dopo]))
            ++dopo;
    resto_.remove_prefix(dopo);
    return campo;
}

std::string_view CCampiRiga::Resto() const
{
    return Trim(resto_);
}
