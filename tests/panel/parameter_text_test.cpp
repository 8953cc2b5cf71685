// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Reading a parameter text: the leading number after trimming blanks, "." as the point, 0 when
// there is none. Values worked by hand from the reading rule.

#include "parameter_entry.h"

#include <gtest/gtest.h>

namespace lorvane {
namespace {

struct TextCase {
    const char* text;
    double value;
};

TEST(ValTrim, LeadingNumberOfTheTrimmedText)
{
    const TextCase cases[] = {
        {" 3", 3.0},       {"3 ", 3.0},   {" 3 ", 3.0},    {"   2.5", 2.5}, {"+.5", 0.5},
        {"-.5", -0.5},     {"5.", 5.0},   {"1e+1", 10.0},  {"1E-1x", 0.1},  {"2e", 2.0},
        {"2e+", 2.0},      {"2e-x", 2.0}, {"7e1.5", 70.0}, {"1.5.5", 1.5},  {".", 0.0},
        {"+", 0.0},        {"-", 0.0},    {"+-1", 0.0},    {"e5", 0.0},     {"0x10", 0.0},
        {"infinity", 0.0}, {" inf", 0.0}, {"", 0.0},       {"   ", 0.0},    {"1 2", 1.0},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ValTrim(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace lorvane
