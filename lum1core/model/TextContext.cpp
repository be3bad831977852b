// SPDX-License-Identifier: MIT
#include "lum/core/TextContext.h"

#include <cmath>
#include <numbers>

namespace lum::core {

// Reduces the angle modulo pi into (-pi/2, pi/2]; for example 2.0 stays 2.0 after fmod, is above
// pi/2 and becomes 2.0 - pi ≈ -1.14. A non-finite angle gives 0.
double NormalizeOblique(double a)
{
    constexpr double pi = std::numbers::pi;
    if (!std::isfinite(a))
        return 0.0;
    double r = a < 0.0 ? pi - std::fmod(-a, pi) : std::fmod(a, pi);
    if (r > pi / 2.0)
        r -= pi;
    return r;
}

// Reduces the angle into [0, 2 pi); for example -1.0 gives an fmod of -1.0, and adding 2 pi makes
// it about 5.28. A non-finite angle gives 0.
double NormalizeRotation(double a)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    if (!std::isfinite(a))
        return 0.0;
    double r = std::fmod(a, twoPi);
    if (r < 0.0)
        r += twoPi;
    if (r >= twoPi)  // a tiny negative remainder rounds up to 2 pi
        r = 0.0;
    return r;
}

}  // namespace lum::core
