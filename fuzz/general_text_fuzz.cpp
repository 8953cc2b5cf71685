// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Any double or float: the general decimal texts keep their promises.
#include "plot_state.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int SignificantDigits(const std::string& text)
{
    const std::size_t e = text.find('E');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const std::size_t last = digits.find_last_not_of('0');
    // Trailing zeros of an integer part count only up to the point, which is fine as a bound.
    return static_cast<int>(last - first + 1);
}

// NaN when the rounded text lies beyond the largest double (values within 15 digits of it).
double ReadBack(const std::string& text)
{
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ptr != text.data() + text.size())
        std::abort();
    if (r.ec == std::errc::result_out_of_range)
        return std::nan("");
    if (r.ec != std::errc())
        std::abort();
    return v;
}

void Check(double value, const std::string& text, int maxDigits)
{
    if (text.find(',') != std::string::npos || text.empty())
        std::abort();
    if (!std::isfinite(value))
        return;
    if (SignificantDigits(text) > maxDigits)
        std::abort();
    const double back = ReadBack(text);
    if (std::isnan(back)) {
        if (std::abs(value) < 1e308)
            std::abort();
        return;
    }
    // Within half a unit of the last kept digit, plus the rounding of the read-back itself.
    const double ulp = std::abs(std::nextafter(value, HUGE_VAL) - value);
    const double tolerance = std::abs(value) * 0.5 * std::pow(10.0, 1 - maxDigits) + 4 * ulp;
    if (std::abs(back - value) > tolerance)
        std::abort();
    // Written again, the text is stable.
    if (maxDigits == 15 && lorvane::GeneralText64(back) != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        Check(d, lorvane::GeneralText64(d), 15);
        Check(lorvane::Round3(d), lorvane::GeneralText64(lorvane::Round3(d)), 15);
    }
    if (size >= sizeof(float)) {
        float f;
        std::memcpy(&f, data, sizeof f);
        const std::string text = lorvane::GeneralText32(f);
        Check(static_cast<double>(f), text, 7);
        if (std::isfinite(f)) {
            float back = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
            if (r.ec == std::errc() && lorvane::GeneralText32(back) != text)
                std::abort();
        }
    }
    return 0;
}
