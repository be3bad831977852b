// SPDX-License-Identifier: MIT
// Taking the fields of a line one after the other, for the field-list
// converters: a field is the text up to the next separator, trimmed; the line
// loses it and the separator. When no separator is left, the rest of the line
// is the field and the line is then empty, so that a line's last field is
// read whether or not a separator follows it.
#pragma once

#include "zor5uflc_export.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CCampiRiga {
public:
    // `separatore`: ',' for comma lists, ' ' for blank lists (a run of blanks
    // and tabs is one separator, and blanks before the first field are skipped).
    CCampiRiga(std::string_view riga, char separatore);

    // The next field (empty when the line is used up).
    std::string_view Campo();
    // The next field, into `out`.
    void Campo(std::string& out) { out.assign(Campo()); }
    // What is left of the line, trimmed.
    std::string_view Resto() const;

private:
    std::string_view resto_;
    char sep_;
};
