// SPDX-License-Identifier: MIT
// Quoting of CSV text fields.
#include "csv.h"

namespace cli {

std::string CsvText(const std::string& s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

}  // namespace cli
