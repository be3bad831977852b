// SPDX-License-Identifier: MIT
// Tests of number text under a locale whose decimal point is a comma.
//
//   rtest::CommaLocale loc;            // switches LC_ALL, restores "C" when it goes
//   RILIEVO_REQUIRE_COMMA_LOCALE(loc); // at the top of the test body
//
// When no such locale is installed the test is skipped, saying so; under CI
// (CI=true in the environment), which installs one, it fails instead, so that
// a missing locale never hides the test.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace rtest {

inline bool UnderCi()
{
    const char* ci = std::getenv("CI");
    return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

class CommaLocale {
public:
    explicit CommaLocale(int category = LC_ALL)
    {
        for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(category, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    // Back to "C" before the locale goes, to compare with the same calls there.
    void Restore() { std::setlocale(LC_ALL, "C"); }
    void Again() { std::setlocale(LC_ALL, name_.c_str()); }

private:
    std::string name_;
};

}  // namespace rtest

#define RILIEVO_REQUIRE_COMMA_LOCALE(loc)                                                              \
    do {                                                                                               \
        if (!(loc).ok()) {                                                                             \
            if (rtest::UnderCi())                                                                      \
                FAIL() << "no locale with a decimal comma (it_IT.UTF-8, de_DE.UTF-8) under CI";        \
            GTEST_SKIP() << "no locale with a decimal comma is installed (it_IT.UTF-8, de_DE.UTF-8)"; \
        }                                                                                              \
    } while (0)
