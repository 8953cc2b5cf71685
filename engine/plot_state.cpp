// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "plot_state.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace lorvane {

// Gives the plot record its start values and converts numbers for the rest of the program. EnvInit
// leaves ParamA, ParamF and the layout units as they are. The conversions keep no state: both
// public text functions run through GeneralText, which rounds to decimal digits first and then
// picks fixed or exponent form.
void EnvInit(PlotState& state, CheckBoxValue& LinePermitCHK, DrawingSurface& Picture1)
{
    state.PiApprox = 3.1415;
    state.Zoom = 1.0;
    LinePermitCHK.SetValue(1);
    state.SignA = 1;
    state.SignF = 1;
    state.ThetaSel = 1;
    state.Theta2Sel = 1;
    state.RecipSel = 1;
    Picture1.SetBackColour(Rgb{0, 0, 0});
    Picture1.SetPenColour(Rgb{255, 255, 255});
    state.CurveType = CurveConic;
    state.BtnRedraw = False;
    state.ScrollSpan = 100;
    state.ViewHalf = 4.0;
}

double Round3(double A)
{
    // Exact halves go up: 0.0625 becomes 62.5, then 63, giving 0.063, while -0.0625 becomes -62.5,
    // then -62, giving -0.062.
    double t = A * 1000.0;
    t = t + 0.5;
    t = Floor(t);
    return t / 1000.0;
}

std::int16_t RoundInt16(double value)
{
    // NaN would pass both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Explicit ties-to-even, independent of the floating-point rounding mode.
    const double low = std::floor(value);
    // For an infinity this difference is NaN, so nearest stays infinite and the range tests
    // saturate it.
    const double diff = value - low;
    double nearest = low;
    // 2.5 stays at 2, 3.5 goes to 4, and -2.5 has low -3, which is odd, so it goes to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(low, 2.0) != 0.0))
        nearest = low + 1.0;
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    // Tested after rounding and before the cast: 32767.5 rounds to 32768, which no longer fits.
    if (nearest < lo)
        return std::numeric_limits<std::int16_t>::min();
    if (nearest > hi)
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(nearest);
}

double Floor(double value)
{
    return std::floor(value);
}

namespace {

// Magnitudes below 1E-04 are written in exponent form, as general number formats usually do.
constexpr int SmallestFixedExponent = -4;

// "d.dddE±XX" from the significant digits and the decimal exponent.
std::string ExponentForm(const std::string& mantissa, int exponent)
{
    std::string out(1, mantissa[0]);
    if (mantissa.size() > 1) {
        out += '.';
        out.append(mantissa, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string GeneralText(double value, int digits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0)
        return "0"; // also for -0

    // Correctly rounded to `digits` significant digits: "d.ddde±XX".
    std::array<char, 64> buf{};
    // The precision counts digits after the point, hence digits - 1. A carry is already in the
    // exponent: 999999999999999.875 at 15 digits gives exponent 15 and prints as 1E+15.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, digits - 1);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const std::size_t ePos = sci.find('e');
    const bool negative = sci.front() == '-';

    std::string mantissa;
    for (const char c : sci.substr(0, ePos))
        if (c >= '0' && c <= '9')
            mantissa += c;
    // At least one digit stays; integer zeros dropped here are put back below.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    // from_chars accepts a minus but no leading plus.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                    expText.data() + expText.size(), exponent);

    std::string out = negative ? "-" : "";
    if (exponent >= digits || exponent < SmallestFixedExponent) {
        out += ExponentForm(mantissa, exponent);
    } else if (exponent >= 0) {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        // 1500 has mantissa 15 and four integer digits, so two zeros are appended.
        if (mantissa.size() <= intDigits) {
            out += mantissa;
            out.append(intDigits - mantissa.size(), '0');
        } else {
            out.append(mantissa, 0, intDigits);
            out += '.';
            out.append(mantissa, intDigits);
        }
    } else {
        out += "0.";
        // 0.00125 has exponent -3, so two zeros precede 125.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += mantissa;
    }
    return out;
}

} // namespace

std::string GeneralText64(double value)
{
    return GeneralText(value, 15);
}

std::string GeneralText32(float value)
{
    // Widening is exact, and seven digits hide the binary tail: 0.1F prints as 0.1.
    return GeneralText(static_cast<double>(value), 7);
}

} // namespace lorvane
