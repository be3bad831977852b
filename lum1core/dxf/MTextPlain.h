// SPDX-License-Identifier: MIT
// The plain text of an MTEXT record's value, paragraph by paragraph, and its lines within
// the width of the MTEXT's reference rectangle.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lum::core::dxf {

// One paragraph: its text, and where it holds a space that no line may break at (\~).
struct MTextParagraph {
    std::string text;
    std::vector<std::size_t> kept;  // offsets into text of the non-breaking spaces, ascending
};

// Paragraph breaks (\P, and the caret's ^J) split paragraphs, \~ is a non-breaking space,
// %%c %%d %%p are the diameter, degree and plus-minus signs, \U+XXXX becomes its CP1252 byte
// where there is one (kept as written otherwise), stacked fractions read "a/b", and the
// formatting codes (font, height, width, colour, tracking, slant, alignment, underline and
// the like) and grouping braces go.
std::vector<MTextParagraph> MTextParagraphs(std::string_view raw);

// Appends the paragraph's lines to lines: the whole paragraph when width is not a positive
// number; otherwise it is broken at its spaces (not the kept ones) so that no line is wider
// than width, each line's width being the sum of measure over its words and the spaces
// between them. The spaces at a break are dropped; a word wider than width stands on a line
// of its own, never split, so there are never more lines than words.
void WrapParagraph(const MTextParagraph& para, double width, const std::function<double(std::string_view)>& measure,
                   std::vector<std::string>& lines);

}  // namespace lum::core::dxf
