// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Run under a comma-decimal locale (see CMakeLists.txt), switched on as a Qt application
// switches it at start: every text of the panel still reads and writes numbers with a point.

#include "fake_toolkit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace lorvane::test {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() { std::setlocale(LC_ALL, ""); }
};

TEST_F(CommaLocale, TextsUseThePoint)
{
    // The environment's locale really writes a comma, or this test would prove nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_EQ(std::string(buf), "1,5");

    FakeForm f;
    EXPECT_EQ(f.txt[0].text, "1.1");

    // Written by a bar change, read back by the validation.
    f.zoom.SetValue(1);
    EXPECT_EQ(f.txt[0].text, "1.096");
    EXPECT_EQ(f.lbl[4].caption, "1.096");

    // Typed with a point: read as the user means it; a comma ends the number.
    f.txt[0].text = "2.5";
    f.txt[1].text = "1,5";
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.lbl[4].caption, "2.5");
    EXPECT_EQ(f.lbl[5].caption, "1");
    EXPECT_EQ(f.lbl[2].caption, "5.25");

    // The readout at picture pixel (67, 125), 15 twips a pixel: the zoom is 10^0.1, so
    // x = 4 · round(100 · −0.732 / 1.2589) / 100 = −2.32 and y = 4 · round(100 · 0.5 / 1.2589) /
    // 100.
    Picture1_MouseMove(*f.form, 0, 0, 1005.0F, 1875.0F);
    EXPECT_EQ(f.txt[4].text, "-2.32");
    EXPECT_EQ(f.txt[5].text, "1.6");
}

} // namespace
} // namespace lorvane::test
