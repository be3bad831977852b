// SPDX-License-Identifier: MIT
// The fixture table of the format: every fixture gives its book, every
// prefix of each fixture imports or fails cleanly.
#include "casi_fixture.h"

namespace {

TEST(MisureFixtures, EachFixtureGivesItsBook)
{
    imptest::VerificaCasi();
}

TEST(MisureFixtures, EveryPrefixImportsOrFailsCleanly)
{
    imptest::VerificaPrefissi();
}

}  // namespace
