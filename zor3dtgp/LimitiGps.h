// SPDX-License-Identifier: MIT
// Limits and version thresholds of the GPS book's file records.
#pragma once

#include <cstdint>

// The newest version whose records the book can read; above it a book is
// refused rather than misread.
inline constexpr short VERSIONE_GPS_MAX = 743;
// From this version the group and point records carry reserved fields.
inline constexpr short VERSIONE_GPS_RISERVATI = 742;
// From this version the point's two reserved reals are doubles (ints before)
// and two more doubles follow.
inline constexpr short VERSIONE_GPS_DOPPI = 743;
// The longest record of the coordinate library carried in a book.
inline constexpr int32_t MAX_RECORD_COORD = 1 << 24;
// The description archive: the most descriptions it reads.
inline constexpr int32_t MAX_DESCRIZIONI = 1 << 20;
