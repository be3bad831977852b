// SPDX-License-Identifier: MIT
// Limits the DXF reader enforces on what a file says, one named constant each, and the
// angle conversion it uses.
#pragma once

#include "lum/core/PolylineData.h"

#include <cstddef>
#include <cstdint>

namespace lum::core::dxf {

// A line (group code or value) longer than this is refused as a bad field.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
// The lexer reads the file in blocks of this size.
inline constexpr std::size_t kReadBlockBytes = std::size_t{1} << 16;
// A header variable keeps at most this many numeric values.
inline constexpr std::size_t kMaxHeaderValues = 3;
// Room reserved ahead from a count a file announces (LWPOLYLINE 90, hatch counts): never
// more than this many items, the rest grows as items really arrive.
inline constexpr std::size_t kMaxReservedItems = 4096;
// Points of an arc put between two vertices of a bulged segment: the chord error stays
// within kBulgeChordError, with at most kMaxBulgePoints points per arc (as the model draws).
inline constexpr double kBulgeChordError = kPolyArcChordError;
inline constexpr unsigned kMaxBulgePoints = kPolyArcMaxPoints;

// A SPLINE holds at most this many knots, weights, control or fit points; a curve drawn
// from one has at most kMaxSplinePoints points.
inline constexpr std::size_t kMaxSplineItems = std::size_t{1} << 16;
inline constexpr std::size_t kMaxSplinePoints = std::size_t{1} << 18;

// Degrees to radians as the format's readers convert (a 14-digit decimal, not the exact
// ratio), and a whole turn.
inline constexpr double kDegToRad = 0.01745329251994;
inline constexpr double kTwoPi = 6.283185307179586;

}  // namespace lum::core::dxf
