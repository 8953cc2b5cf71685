// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Every control's cell on the panel's grid, written out once from the layout's table for the
// layout tests: in the panel's own twips and on the real window's pixels.

#include <array>

namespace lorvane::test {

struct GridPlace {
    const char* control; // as the window names it: "BTN(0)", "LinePermitCHK"
    int column, row, width, height;
    bool visible;
};

// Hidden controls keep the place they were created with; VScroll3 is never placed at all (-1).
inline constexpr std::array GridPlaces{
    GridPlace{"BTN(0)", 2, 14, 2, 1, true},
    GridPlace{"BTN(1)", 8, 14, 2, 1, true},
    GridPlace{"BTN(2)", 2, 16, 18, 1, true},
    GridPlace{"BTN(3)", 14, 14, 6, 1, true},
    GridPlace{"BTN(4)", 6, 27, 6, 1, true},
    GridPlace{"BTN(5)", 12, 27, 8, 1, true},
    GridPlace{"BTN(6)", 2, 29, 18, 1, true},
    GridPlace{"BTN(7)", 10, 0, 10, 3, true},
    GridPlace{"BTN(8)", 0, 0, 2, 1, false},
    GridPlace{"BTN(9)", 0, 0, 2, 1, false},
    GridPlace{"BTN(10)", 10, 3, 10, 3, true},
    GridPlace{"BTN(11)", 2, 23, 18, 1, true},
    GridPlace{"TXT(0)", 12, 7, 8, 1, true},
    GridPlace{"TXT(1)", 12, 8, 8, 1, true},
    GridPlace{"TXT(2)", 0, 0, 6, 1, false},
    GridPlace{"TXT(3)", 0, 0, 6, 1, false},
    GridPlace{"TXT(4)", 2, 7, 6, 1, true},
    GridPlace{"TXT(5)", 2, 8, 6, 1, true},
    GridPlace{"TXT(6)", 0, 0, 6, 1, false},
    GridPlace{"LBL(0)", 4, 10, 14, 1, true},
    GridPlace{"LBL(1)", 2, 12, 2, 1, true},
    GridPlace{"LBL(2)", 4, 12, 16, 1, true},
    GridPlace{"LBL(3)", 2, 13, 18, 1, true},
    GridPlace{"LBL(4)", 4, 14, 4, 1, true},
    GridPlace{"LBL(5)", 10, 14, 4, 1, true},
    GridPlace{"LBL(6)", 4, 25, 14, 1, true},
    GridPlace{"LBL(7)", 2, 27, 4, 1, true},
    GridPlace{"LBL(8)", 0, 0, 2, 1, false},
    GridPlace{"LBL(9)", 0, 0, 2, 1, false},
    GridPlace{"LBL(10)", 10, 6, 10, 1, true},
    GridPlace{"LBL(11)", 8, 7, 2, 1, true},
    GridPlace{"LBL(12)", 8, 8, 2, 1, true},
    GridPlace{"LBL(13)", 4, 18, 14, 1, true},
    GridPlace{"LBL(14)", 2, 20, 18, 1, true},
    GridPlace{"LBL(15)", 2, 21, 18, 1, true},
    GridPlace{"LBL(16)", 2, 23, 18, 1, true},
    GridPlace{"LBL(17)", 0, 0, 2, 1, false},
    GridPlace{"LBL(18)", 0, 0, 2, 1, false},
    GridPlace{"LBL(19)", 10, 7, 2, 1, true},
    GridPlace{"LBL(20)", 10, 8, 2, 1, true},
    GridPlace{"OPT(0)", 4, 0, 6, 1, true},
    GridPlace{"OPT(1)", 4, 1, 6, 1, true},
    GridPlace{"OPT(2)", 4, 2, 6, 1, true},
    GridPlace{"OPT(3)", 4, 3, 6, 1, true},
    GridPlace{"OPT(4)", 4, 4, 6, 1, true},
    GridPlace{"OPT(5)", 4, 5, 6, 1, true},
    GridPlace{"OPT(6)", 4, 6, 6, 1, true},
    GridPlace{"LinePermitCHK", 2, 9, 12, 1, true},
    GridPlace{"ImaginaryPermitCHK", 2, 19, 12, 1, true},
    GridPlace{"chk(0)", 2, 10, 1, 1, true},
    GridPlace{"chk(1)", 2, 25, 1, 1, true},
    GridPlace{"chk(2)", 2, 0, 1, 1, false},
    GridPlace{"chk(3)", 2, 0, 1, 1, false},
    GridPlace{"chk(4)", 2, 18, 1, 1, true},
    GridPlace{"ZoomVSB", 0, 0, 2, 30, true},
    GridPlace{"vsb(0)", 20, 0, 2, 30, true},
    GridPlace{"vsb(1)", 22, 0, 2, 30, true},
    GridPlace{"VScroll3", -1, -1, -1, -1, false},
};

} // namespace lorvane::test
