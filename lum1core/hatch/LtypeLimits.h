// SPDX-License-Identifier: MIT
// Limits of the linetype file reader.
#pragma once

#include <cstddef>

namespace lum::core::ltype_limits {

// A line longer than this is not kept whole: its definition is refused (error 9).
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
// Dashes of one linetype; a pattern line with more is refused (error 2).
inline constexpr unsigned kMaxDashes = 256;

}  // namespace lum::core::ltype_limits
