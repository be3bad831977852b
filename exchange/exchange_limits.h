// SPDX-License-Identifier: MIT
// Limits the exchange readers enforce on outside files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace landxml {
inline constexpr int kMaxDepth = 64;                           // nesting of elements
inline constexpr std::size_t kMaxText = 256u << 20;            // characters of one element's text
inline constexpr std::size_t kMaxName = 255;                   // bytes of a name, code or attribute value kept
inline constexpr std::size_t kMaxPoints = 50'000'000;          // points of a group, vertices of a surface
inline constexpr std::size_t kMaxFaces = 100'000'000;          // faces of a surface
inline constexpr std::size_t kMaxGroups = 100'000;             // point groups, surfaces, alignments
inline constexpr std::size_t kMaxElements = 1'000'000;         // geometry elements of an alignment, PVIs
inline constexpr std::size_t kMaxBreaklinePoints = 20'000'000; // vertices of all breaklines of a surface
inline constexpr std::size_t kMaxPntRefs = 50'000'000;        // points given by pntRef in one file
inline constexpr int kMaxPntRefHops = 16;                      // a CgPoint's pntRef naming another's
inline constexpr double kMaxCoord = 1e9;                       // magnitude of a coordinate or length
}  // namespace landxml
