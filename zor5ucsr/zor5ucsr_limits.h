// SPDX-License-Identifier: MIT
// Limits of the road library's readers of outside data.
#pragma once

#include <cstddef>

// Sections in one sections file, and points in one section: far above any road.
inline constexpr std::size_t kMaxSezioniFile = std::size_t(1) << 20;
inline constexpr std::size_t kMaxPuntiSezione = std::size_t(1) << 16;
// Points of all sections together.
inline constexpr std::size_t kMaxPuntiFileSezioni = std::size_t(1) << 24;
// The longest section name.
inline constexpr std::size_t kLunghezzaMaxNomeSez = 256;
// Largest magnitude of an offset, difference, height or station read (metres).
inline constexpr double kMaxValoreSezioni = 1e8;
