// SPDX-License-Identifier: MIT
// Units of instrument values and the sight from horizontal distance and
// height difference, by both rules of the formats. Expected values worked out
// with Python's math module: atan(HD / VD) in gon, plus 200 when negative.
#include "UnitaStrum.h"

#include <zor0util.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(UnitaStrum, ZenitDaOrizzontaleEDislivello)
{
    struct Case {
        const char* what;
        double hd, vd;
        double zenArr, sdArr;     // TRegolaZenit::Arrotondata
        double zenPi, sdPi;       // TRegolaZenit::PiDieciCifre, not rounded
    } cases[] = {
        {"below the station: atan negative, plus 200", 30.0, -3.0, 106.3451, 30.15, 106.3451034983395,
         30.14962686336267},
        {"above the station", 30.0, 3.0, 93.6549, 30.15, 93.6548965016605, 30.14962686336267},
        {"level sight", 12.5, 0.0, 100.0, 12.5, 100.0, 12.5},
        {"negative horizontal distance", -4.0, 2.0, 129.5167, 4.472, 129.51672353928987, 4.47213595499958},
    };
    for (const Case& c : cases) {
        double zen = 0.0;
        double sd = 0.0;
        ASSERT_TRUE(InclinataDaOrizDisl(c.hd, c.vd, zen, sd)) << c.what;
        EXPECT_DOUBLE_EQ(zen, c.zenArr) << c.what;
        EXPECT_DOUBLE_EQ(sd, c.sdArr) << c.what;
        ASSERT_TRUE(InclinataDaOrizDisl(c.hd, c.vd, zen, sd, TRegolaZenit::PiDieciCifre)) << c.what;
        EXPECT_NEAR(zen, c.zenPi, 1e-12) << c.what;
        EXPECT_NEAR(sd, c.sdPi, 1e-12) << c.what;
    }
    // π to ten digits is not π: the two rules differ by about 1.2e-8 gon here.
    double zen = 0.0;
    double sd = 0.0;
    InclinataDaOrizDisl(30.0, -3.0, zen, sd, TRegolaZenit::PiDieciCifre);
    EXPECT_GT(std::fabs(zen - 106.3451034861107), 1e-8);

    // Either value invalid: both results invalid, whatever the rule.
    for (TRegolaZenit r : {TRegolaZenit::Arrotondata, TRegolaZenit::PiDieciCifre}) {
        zen = sd = 0.0;
        EXPECT_FALSE(InclinataDaOrizDisl(VAL_NON_VALIDO, 1.0, zen, sd, r));
        EXPECT_EQ(zen, VAL_NON_VALIDO);
        EXPECT_EQ(sd, VAL_NON_VALIDO);
        zen = sd = 0.0;
        EXPECT_FALSE(InclinataDaOrizDisl(1.0, VAL_NON_VALIDO, zen, sd, r));
        EXPECT_EQ(zen, VAL_NON_VALIDO);
        EXPECT_EQ(sd, VAL_NON_VALIDO);
    }
    // Huge but valid values: no overflow of the squares.
    ASSERT_TRUE(InclinataDaOrizDisl(3e190, 4e190, zen, sd, TRegolaZenit::PiDieciCifre));
    EXPECT_NEAR(sd / 5e190, 1.0, 1e-15);
}

TEST(UnitaStrum, AngoliELunghezze)
{
    EXPECT_DOUBLE_EQ(AngoloInGon(90.0, TUniAng::Gradi), 100.0);
    EXPECT_DOUBLE_EQ(AngoloInGon(1600.0, TUniAng::Mil), 100.0);
    EXPECT_DOUBLE_EQ(AngoloInGon(123.4567, TUniAng::Gon), 123.4567);
    EXPECT_EQ(AngoloInGon(VAL_NON_VALIDO, TUniAng::Gradi), VAL_NON_VALIDO);
    // 10° 30' = 10.5° = 11.666... gon, from the digits of the text.
    EXPECT_DOUBLE_EQ(GradiSessInGon("10.30"), 10.5 * 400.0 / 360.0);
    EXPECT_DOUBLE_EQ(GradiSessInGon("-0.0036"), -0.01 * 400.0 / 360.0);
    EXPECT_EQ(GradiSessInGon("1.2x"), VAL_NON_VALIDO);
    EXPECT_DOUBLE_EQ(LunghezzaInMetri(10.0, TUniLun::Piedi), 3.048);
    EXPECT_DOUBLE_EQ(LunghezzaInMetri(10.0, TUniLun::Metri), 10.0);
    EXPECT_EQ(LunghezzaInMetri(VAL_NON_VALIDO, TUniLun::Piedi), VAL_NON_VALIDO);
}

}  // namespace
