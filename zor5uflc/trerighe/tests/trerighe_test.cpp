// SPDX-License-Identifier: MIT
// The fixture table of the format: every fixture gives its book, every
// prefix of each fixture imports or fails cleanly.
#include "casi_fixture.h"

namespace {

TEST(TrerigheFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(TrerigheFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

}  // namespace
