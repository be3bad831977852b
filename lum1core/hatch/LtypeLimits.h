// Limits of the linetype file reader.
#pragma once

namespace lum::core::ltype_limits {

// Dashes of one linetype; a pattern line with more is refused (error 2).
inline constexpr unsigned kMaxDashes = 256;

}  // namespace lum::core::ltype_limits
