// SPDX-License-Identifier: MIT
// The fixture table of the format: every fixture gives its book, every
// prefix of each fixture imports or fails cleanly.
#include "casi_fixture.h"

namespace {

TEST(ElencoFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(ElencoFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

}  // namespace
