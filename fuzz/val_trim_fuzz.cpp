// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Any text as a parameter: the reader never fails, never yields NaN, and agrees with a plain
// decimal parse on the leading number. The first two bytes also pick a bar position whose
// written text must read back to that same position.
#include "parameter_entry.h"
#include "plot_state.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool IsPlainDecimal(std::string_view s)
{
    if (s.empty() || s.size() > 30)
        return false;
    bool digit = false;
    bool point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double v = lorvane::ValTrim(text);
    if (std::isnan(v))
        std::abort();

    if (IsPlainDecimal(text)) {
        double want = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), want);
        if (r.ec == std::errc() && v != want)
            std::abort();
    }

    if (size >= 2) {
        lorvane::PlotState st;
        st.ScrollSpan = 100;
        const auto p = static_cast<std::int16_t>((data[0] | (data[1] << 8)) % 201 - 100);
        const std::string written =
            lorvane::GeneralText64(lorvane::Round3(lorvane::PositionToValue(st, p)));
        if (written.find(',') != std::string::npos)
            std::abort();
        if (lorvane::ValueToPosition(st, lorvane::ValTrim(written)) != p)
            std::abort();
    }
    return 0;
}
