// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The window's one working record, its start values, and the number conversions shared by the
// program. Integers are 16-bit as the rest of the program expects (layout arithmetic, selectors).

#include "drawing_surface.h"

#include <cstdint>
#include <string>

namespace lorvane {

// A 16-bit boolean: callers compare with True.
using Boolean = std::int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

inline constexpr std::int16_t CurveConic = 0;
inline constexpr std::int16_t CurveLemniscate = 1;
inline constexpr std::int16_t CurveProductOval = 4;

// Field order is part of the record's definition; keep it.
struct PlotState {
    std::int16_t PlotSide = 0;  // twips: side of the square picture, left edge of the panel
    std::int16_t ColUnit = 0;   // twips: width of one panel column
    std::int16_t RowUnit = 0;   // twips: height of one panel row
    std::int16_t SignA = 0;     // 1 or -1
    std::int16_t SignF = 0;     // 1 or -1
    std::int16_t ThetaSel = 0;  // 1 cos, -1 sin
    std::int16_t Theta2Sel = 0; // 1 cos 2θ, -1 sin 2θ
    std::int16_t RecipSel = 0;  // -1 plain, anything else reciprocal
    std::int16_t LoopIdx = 0;   // shared counter of loops that call nothing using it
    double PiApprox = 0.0;      // 3.1415, deliberately not π
    double ParamF = 0.0;
    double ParamA = 0.0;
    double Zoom = 0.0;
    std::int16_t CurveType = 0;
    Boolean BtnRedraw = False; // true while a go button's redraw runs; not a nesting count
    std::int16_t ScrollSpan = 0;
    double ViewHalf = 0.0; // world distance from centre to edge at zoom 1
};

// Start values, in the fixed order; also ticks line joining and sets the picture's colours.
void EnvInit(PlotState& state, CheckBoxValue& LinePermitCHK, DrawingSurface& Picture1);

// Rounds to three decimals, halves towards plus infinity.
double Round3(double A);

// Nearest integer, ties to even. Saturates outside the 16-bit range; NaN gives 0.
std::int16_t RoundInt16(double value);

double Floor(double value);

// General decimal text: at most 15 (64-bit) or 7 (32-bit) significant digits, "." as the
// point whatever the process locale, exponent form from 1E+15 (1E+07) upwards.
std::string GeneralText64(double value);
std::string GeneralText32(float value);

} // namespace lorvane
