// The plain text of an MTEXT record's value, line by line: paragraph breaks (\P, and the
// caret's ^J) split lines, \~ is a space, %%c %%d %%p are the diameter, degree and
// plus-minus signs, \U+XXXX becomes its CP1252 byte where there is one (kept as written
// otherwise), stacked fractions read "a/b", and the formatting codes (font, height, width,
// colour, tracking, slant, alignment, underline and the like) and grouping braces go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lum::core::dxf {

std::vector<std::string> MTextLines(std::string_view raw);

}  // namespace lum::core::dxf
