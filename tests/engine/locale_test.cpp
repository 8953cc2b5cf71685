// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Runs under a comma-decimal locale (set by CTest): number texts must keep the point.
#include "plot_state.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>

namespace lorvane::test {
namespace {

// A Qt application switches the C library to the user's locale; the texts must not follow it.
TEST(GeneralText, KeepsThePointUnderACommaDecimalLocale)
{
    const char* name = std::setlocale(LC_ALL, "");
    ASSERT_NE(name, nullptr);
    // CTest runs this with a comma-decimal locale; prove that it is in force.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "locale in force: " << name;
    std::locale::global(std::locale(""));

    EXPECT_EQ(GeneralText64(1.1), "1.1");
    EXPECT_EQ(GeneralText64(Round3(1.0964782)), "1.096");
    EXPECT_EQ(GeneralText32(-1.48F), "-1.48");
    EXPECT_EQ(GeneralText32(12345678.0F), "1.234568E+07");

    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace lorvane::test
