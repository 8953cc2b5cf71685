// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "parameter_entry.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace lorvane {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// Where the leading number ends: sign, digits with at most one point, an exponent with digits.
// 0 when the text does not begin with a number. Scanned here because from_chars alone would
// also take "inf" and "nan".
std::size_t LeadingNumberEnd(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t integerEnd = SkipDigits(text, pos);
    bool digits = integerEnd > pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, pos + 1);
        digits = digits || fractionEnd > pos + 1;
        pos = fractionEnd;
    }
    if (!digits)
        return 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        const std::size_t expEnd = SkipDigits(text, exp);
        if (expEnd > exp)
            pos = expEnd;
    }
    return pos;
}

} // namespace

void TXTValueInit(Form1& form)
{
    PlotState& st = form.state;
    double value = 0.0;
    for (st.LoopIdx = 0; st.LoopIdx <= 5; ++st.LoopIdx) {
        switch (st.LoopIdx) {
        case 0:
            value = 1.1;
            break;
        case 1:
            value = 1.0;
            break;
        case 4:
        case 5:
            value = 0.0;
            break;
        default:
            break;
        }
        form.TXT(st.LoopIdx).SetText(GeneralText64(value));
    }
}

double ValTrim(std::string_view STR)
{
    while (!STR.empty() && IsBlank(STR.front()))
        STR.remove_prefix(1);
    while (!STR.empty() && IsBlank(STR.back()))
        STR.remove_suffix(1);

    const std::size_t end = LeadingNumberEnd(STR);
    if (end == 0)
        return 0.0;
    // from_chars takes no leading "+".
    const std::string number(STR.front() == '+' ? STR.substr(1, end - 1) : STR.substr(0, end));
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // Overflow and underflow are both refused by the range test, so either may read as 0.
    if (result.ec != std::errc{})
        return 0.0;
    return value;
}

double PositionToValue(const PlotState& state, std::int16_t position)
{
    return std::pow(10.0, static_cast<double>(position) / state.ScrollSpan);
}

std::int16_t ValueToPosition(const PlotState& state, double value)
{
    return RoundInt16(state.ScrollSpan * std::log(value) / std::log(10.0));
}

Boolean CHKAandFValue(Form1& form)
{
    PlotState& st = form.state;
    std::int16_t errorCount = 0;
    for (std::int16_t i = 0; i <= 1; ++i) {
        double v = ValTrim(form.TXT(i).Text());
        if (v <= 0.0 || v > 10.0) {
            --errorCount;
            v = 1.0;
            form.TXT(i).SetText(GeneralText64(v));
        } else {
            // Below the top end of the bar the value has no position; it is raised to the
            // bar's end so that text, value and bar keep agreeing.
            const auto top = static_cast<std::int16_t>(-st.ScrollSpan);
            if (ValueToPosition(st, v) < top) {
                v = PositionToValue(st, top);
                form.TXT(i).SetText(GeneralText64(Round3(v)));
            }
            (i == 0 ? st.ParamA : st.ParamF) = v;
        }
        form.vsb(i).SetValue(ValueToPosition(st, v));
    }
    if (errorCount == 0)
        return True;
    form.msgBox.Show(ApplicationTitle, ValidationMessage);
    return False;
}

} // namespace lorvane
