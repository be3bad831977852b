// SPDX-License-Identifier: MIT
// Limits of the hatch generator: beyond them CreateHatch makes nothing and tells the user why.
#pragma once

#include <cstddef>

namespace lum::core::hatch_limits {

// Scan lines of one family over the boundary's extent.
inline constexpr double kMaxScanLinesPerFamily = 1'000'000;
// Entities of one hatch, estimated before any is made and counted while they are made.
inline constexpr std::size_t kMaxEntities = 3'000'000;
// Scan-line indices (boundary distance from the pattern origin over the spacing) stay below
// this, so that every index and dash position is still an exact count in a double.
inline constexpr double kMaxLineIndex = 4503599627370496.0;  // 2^52
// Grid cells filed and edge pairs tested by the self-crossing check, per boundary edge
// (beyond them the check is left off).
inline constexpr std::size_t kCrossingCellsPerEdge = 16;
inline constexpr std::size_t kCrossingTestsPerEdge = 256;
// Patterns of a drawing's own lines kept at once, lines of one such pattern and dashes of one
// line (a drawing asking for more keeps the table's pattern of that name, or none).
inline constexpr std::size_t kMaxFilePatterns = 4096;
inline constexpr std::size_t kMaxFilePatternLines = 256;
inline constexpr std::size_t kMaxFilePatternDashes = 256;

}  // namespace lum::core::hatch_limits
