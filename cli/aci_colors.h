// SPDX-License-Identifier: MIT
// The 256 colour numbers of a drawing as RGB, for whatever shows a drawing on screen.
#pragma once

#include <cstdint>

namespace cli {

// 0xRRGGBB of colour number index (1..255). 1-9 are the named colours (7 is white), 10-249
// are 24 hues 15 degrees apart in five brightness steps, each full and half saturated, and
// 250-255 are greys from dark to white. Numbers outside 1..255 answer white.
std::uint32_t AciRgb(unsigned index);

}  // namespace cli
