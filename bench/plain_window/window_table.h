// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// What a window shows, control by control: kind, place, caption, font, colours and value. The
// program's own window is written out in this form at build time (window_table_dump), and the
// plain window of the floors is built from it, so the two cannot drift apart.

#include <cstdint>

namespace lorvane::bench {

enum class ControlKind : std::uint8_t {
    Button,
    LineEdit,
    Label,
    Radio,
    CheckBox,
    ScrollBar,
    Picture
};

struct ControlEntry {
    ControlKind kind;
    int x, y, width, height;
    bool visible;
    const char* text; // UTF-8
    int pointSize;
    double scale;  // across, as a label squeezes a caption wider than its room; 1 for the rest
    int alignment; // Qt::Alignment bits, 0 for the widget's default
    bool checked;
    int minimum, maximum, value, singleStep, pageStep;
    bool ownPalette;                      // background and text colours set on the control itself
    std::uint32_t background, foreground; // 0xRRGGBB
};

struct WindowEntry {
    const char* title;
    int width, height;
    const char* family;
    int pointSize;
    int styleHint; // QFont::StyleHint
    int focus;     // index of the control that has the focus, -1 for none
};

} // namespace lorvane::bench
