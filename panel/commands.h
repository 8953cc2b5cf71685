// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Where the user's actions come in: loading the window, the command buttons, the colour options
// and the mouse readout over the picture.

#include "controls.h"

#include <array>
#include <cstdint>

namespace lorvane {

// Pen colours of OPT(0) to OPT(6): red, yellow (a dark olive), blue, green, purple, orange, white.
inline constexpr std::array<Rgb, 7> OptionColours{{{255, 0, 0},
                                                   {128, 128, 0},
                                                   {80, 80, 255},
                                                   {0, 255, 0},
                                                   {128, 0, 128},
                                                   {192, 64, 0},
                                                   {255, 255, 255}}};

void Form_load(Form1& form);
void BTN_Click(Form1& form, std::int16_t index);
void OPT_Click(Form1& form, std::int16_t index);
// X, Y: pointer position in twips over the picture; Key and Shift are not used.
void Picture1_MouseMove(Form1& form, std::int16_t Key, std::int16_t Shift, float X, float Y);

} // namespace lorvane
