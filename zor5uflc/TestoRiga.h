// SPDX-License-Identifier: MIT
// Small helpers of the converters on the text of a line.
#pragma once

#include <string>
#include <string_view>

namespace testoriga {

// Blanks separate the fields of instrument lines: space and tab.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

inline std::string_view TogliZeriIniziali(std::string_view s)
{
    while (!s.empty() && s.front() == '0')
        s.remove_prefix(1);
    return s;
}

}  // namespace testoriga
