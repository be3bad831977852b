// SPDX-License-Identifier: MIT
// The two-letter keyword converters (formats 4 and 6): the fixture table and
// every prefix of each fixture.
#include "casi_fixture.h"

namespace {

TEST(ParoleFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(ParoleFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

}  // namespace
