// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The parameter texts: their start values, reading them as numbers, and the validation that
// stores a and f and moves their scroll bars to match.

#include "controls.h"

#include <cstdint>
#include <string_view>

namespace lorvane {

inline constexpr std::string_view ApplicationTitle = "Lorvane1";
inline constexpr std::string_view ValidationMessage = "par are only 0<par<10 and not A=F";

void TXTValueInit(Form1& form);

// The leading number of the text, "." as the point whatever the locale; 0 when there is none.
double ValTrim(std::string_view STR);

// True when both texts hold valid values. Moving a bar here runs its change handler, and with
// it a whole nested redraw, before the loop goes on.
Boolean CHKAandFValue(Form1& form);

// 10^(p / ScrollSpan): 0.1 at the top end, 10 at the bottom end.
double PositionToValue(const PlotState& state, std::int16_t position);

// ScrollSpan × log10 v, rounded ties to even; below -ScrollSpan for v under about 0.0989.
std::int16_t ValueToPosition(const PlotState& state, double value);

} // namespace lorvane
