// SPDX-License-Identifier: MIT
// The tension-spline evaluator against closed forms computed here by hand.
#include "zor3dtcl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The cubic spline (zero tension) with second derivatives m0, m1.
double Cubica(double h, double t, double f0, double f1, double m0, double m1)
{
    const double u = h - t;
    return m0 * (u * u * u / h - h * u) / 6 + m1 * (t * t * t / h - h * t) / 6 + f0 * u / h + f1 * t / h;
}

// The tension form written directly with sinh (fine for moderate tension).
double Diretta(double h, double t, double s, double f0, double f1, double m0, double m1)
{
    const double sh = std::sinh(s * h);
    return (m0 * std::sinh(s * (h - t)) + m1 * std::sinh(s * t)) / (s * s * sh) + (f0 - m0 / (s * s)) * (h - t) / h +
           (f1 - m1 / (s * s)) * t / h;
}

TEST(TrovaSngValSpline, EndsAreTheGivenValues)
{
    for (double s : {0.0, 1e-6, 0.3, 2.0, 80.0, 1e5})
        for (double h : {0.01, 1.0, 37.5}) {
            EXPECT_NEAR(TrovaSngValSpline(h, 0, s, 1500000.5, 1500003.25, 4, -7), 1500000.5, 1e-9);
            EXPECT_NEAR(TrovaSngValSpline(h, h, s, 1500000.5, 1500003.25, 4, -7), 1500003.25, 1e-9);
        }
}

TEST(TrovaSngValSpline, ZeroTensionIsTheCubicSplineAndModerateTensionTheSinhForm)
{
    const double h = 12.0;
    for (double t = 0; t <= h; t += 0.75) {
        EXPECT_NEAR(TrovaSngValSpline(h, t, 0.0, 3, 9, 0.4, -0.2), Cubica(h, t, 3, 9, 0.4, -0.2), 1e-12);
        EXPECT_NEAR(TrovaSngValSpline(h, t, 1e-7, 3, 9, 0.4, -0.2), Cubica(h, t, 3, 9, 0.4, -0.2), 1e-9);
        for (double s : {0.05, 1.0 / h, 0.2, 1.5})
            EXPECT_NEAR(TrovaSngValSpline(h, t, s, 3, 9, 0.4, -0.2), Diretta(h, t, s, 3, 9, 0.4, -0.2), 1e-9)
                << s << ' ' << t;
    }
}

TEST(TrovaSngValSpline, HighTensionTendsToTheChordWithoutOverflow)
{
    const double h = 50.0;
    for (double t = 0; t <= h; t += 2.5) {
        const double v = TrovaSngValSpline(h, t, 1e4, 10, 20, 5, 5);
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_NEAR(v, 10 + 10 * t / h, 1e-6);
    }
}

// Many values of one interval at once: each the closed form
// (sinh(s·u)/sinh(s·h) − u/h)/s², and bit for bit what one value alone gives,
// for the series (s·h ≤ 1) and the exponentials, chunks full and cut short.
TEST(TermineSpline, ManyValuesAtOnceAreTheOnesTakenAlone)
{
    struct Caso {
        double h, s;
    };
    for (const Caso c : {Caso{12.0, 0.01}, Caso{12.0, 1.0 / 12.0}, Caso{0.7, 0.9}, Caso{12.0, 0.3}, Caso{3.0, 2.5}})
        for (size_t n : {1, 14, 16, 17, 40}) {
            std::vector<double> u(n), v(n, -1.0);
            for (size_t i = 0; i < n; ++i)
                u[i] = c.h * static_cast<double>(i + 1) / static_cast<double>(n + 1);
            const CTermineSpline termine(c.h, c.s);
            termine.Valori(u.data(), v.data(), n);
            for (size_t i = 0; i < n; ++i) {
                const double attesa = (std::sinh(c.s * u[i]) / std::sinh(c.s * c.h) - u[i] / c.h) / (c.s * c.s);
                EXPECT_NEAR(v[i], attesa, 1e-9 * c.h * c.h) << c.h << ' ' << c.s << ' ' << n << ' ' << i;
                const double sola = termine(u[i]);
                EXPECT_EQ(std::memcmp(&v[i], &sola, sizeof sola), 0) << c.h << ' ' << c.s << ' ' << n << ' ' << i;
            }
        }
}

// Small tensions, where the series' later terms are too small to change the
// sums and are left out of the batch: still bit for bit what one value alone
// gives with every term, for a contour interval's samples kh/15 (one chunk)
// and for values at and next to the ends (where a sum is zero or nearly).
TEST(TermineSpline, ManyValuesAtOnceKeepEveryBitForSmallTensions)
{
    for (const double h : {1e-4, 0.013, 0.7, 3.0, 41.0, 900.0})
        for (const double b : {0.0, 1e-9, 1e-5, 0.003, 0.05, 0.2, 0.5, 0.77, 0.999, 1.0}) {
            const double s = b / h;
            std::vector<double> u;
            for (int k = 1; k < 15; ++k)
                u.push_back(h * k / 15.0);
            for (const double f : {0.0, 1e-12, 1e-3, 0.5, 1.0 - 1e-12})
                u.push_back(h * f);
            u.push_back(h);
            u.push_back(std::nextafter(h, 0.0));
            std::vector<double> v(u.size(), -1.0);
            const CTermineSpline termine(h, s);
            termine.Valori(u.data(), v.data(), u.size());
            for (size_t i = 0; i < u.size(); ++i) {
                const double sola = termine(u[i]);
                EXPECT_EQ(std::memcmp(&v[i], &sola, sizeof sola), 0) << h << ' ' << b << ' ' << i;
            }
        }
}

TEST(TrovaSngValSpline, InvalidArgumentsGiveInvalid)
{
    EXPECT_EQ(TrovaSngValSpline(0, 0, 1, 0, 1, 0, 0), VAL_NON_VALIDO);
    EXPECT_EQ(TrovaSngValSpline(1, 2, 1, 0, 1, 0, 0), VAL_NON_VALIDO);
    EXPECT_EQ(TrovaSngValSpline(1, 0.5, -1, 0, 1, 0, 0), VAL_NON_VALIDO);
    EXPECT_EQ(TrovaSngValSpline(1, 0.5, 1, VAL_NON_VALIDO, 1, 0, 0), VAL_NON_VALIDO);
    EXPECT_EQ(TrovaSngValSpline(1, 0.5, NAN, 0, 1, 0, 0), VAL_NON_VALIDO);
    EXPECT_EQ(InversoDi(0), VAL_NON_VALIDO);
    EXPECT_EQ(InversoDi(4), 0.25);
    EXPECT_TRUE(std::isfinite(EsponenteDi(1e6)));
}

}  // namespace
