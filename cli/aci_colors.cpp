// SPDX-License-Identifier: MIT
#include "aci_colors.h"

#include <cmath>

namespace cli {

std::uint32_t AciRgb(unsigned index)
{
    auto rgb = [](unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; };
    static const std::uint32_t named[10] = {0,
                                            rgb(255, 0, 0),
                                            rgb(255, 255, 0),
                                            rgb(0, 255, 0),
                                            rgb(0, 255, 255),
                                            rgb(0, 0, 255),
                                            rgb(255, 0, 255),
                                            rgb(255, 255, 255),
                                            rgb(128, 128, 128),
                                            rgb(192, 192, 192)};
    if (index == 0 || index > 255)
        return rgb(255, 255, 255);
    if (index < 10)
        return named[index];
    if (index >= 250) {
        const unsigned v = static_cast<unsigned>(std::lround(51.0 + (index - 250) * (204.0 / 5.0)));
        return rgb(v, v, v);
    }
    // Brightness steps from the number's last digit; odd digits are the pale half.
    static const double level[5] = {255.0, 165.0, 127.0, 76.0, 38.0};
    const unsigned digit = index % 10;
    const double top = level[digit / 2];
    const double low = (digit % 2) ? std::floor(top / 2.0) : 0.0;
    const double hue = ((index - 10) / 10) * 15.0;
    const int sector = static_cast<int>(hue / 60.0);
    const double f = (hue - sector * 60.0) / 60.0;
    const double rise = low + (top - low) * f, fall = top - (top - low) * f;
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = top, g = rise, b = low; break;
    case 1: r = fall, g = top, b = low; break;
    case 2: r = low, g = top, b = rise; break;
    case 3: r = low, g = fall, b = top; break;
    case 4: r = rise, g = low, b = top; break;
    default: r = top, g = low, b = fall; break;
    }
    return rgb(static_cast<unsigned>(std::lround(r)), static_cast<unsigned>(std::lround(g)),
               static_cast<unsigned>(std::lround(b)));
}

}  // namespace cli
