// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The window's size and title, the grid of the panel, and every control's place, caption,
// colours and visibility.

#include "controls.h"

#include <cstdint>

namespace lorvane {

inline constexpr std::string_view WindowTitle = "Lorvane001";
inline constexpr Rgb LabelBackColour{255, 128, 128};

// The whole layout, always recomputed in full; it also rewrites every caption.
void TuneLoc(Form1& form);

void tuneBTN(Form1& form);
void tuneTXT(Form1& form);
void tuneLBL(Form1& form);
void tuneOPT(Form1& form);
void tuneCHK(Form1& form);
void tuneVSB(Form1& form);

// LBL(10) shows the pen colour.
void DisplayLineColorSample(Form1& form);

// Column, row, width and height in grid units, turned into twips in 16-bit arithmetic.
void PlaceOnGrid(const PlotState& state, Control& control, std::int16_t column, std::int16_t row,
                 std::int16_t width, std::int16_t height);

} // namespace lorvane
