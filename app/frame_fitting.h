// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The client size that holds the window's content under a frame of any size, in pixels.

#include <QMargins>
#include <QSize>

#include <cstdint>
#include <optional>

namespace lorvane {

struct FrameFit {
    QSize client; // the size to fix the client area at
    QSize excess; // what the frame takes beyond the room the asked outer size leaves for it
};

// askedOuter: the outer size asked for; frame: what the frame adds to the client area, an
// invisible shadow included; content: the extent of the controls from the client area's
// top-left corner. A frame that fits gets the asked outer size; a larger one grows the window
// by its excess, so that neither a tall title bar nor a shadow cuts the content.
[[nodiscard]] FrameFit FitFrame(QSize askedOuter, QSize frame, QSize content);

// A frame's sides as the window system tells them, which any other client can write, checked
// against what a screen of `screen` pixels can show: none where a side is negative or the sides
// across or down take more than the screen.
[[nodiscard]] std::optional<QMargins> PossibleFrame(std::int64_t left, std::int64_t right,
                                                    std::int64_t top, std::int64_t bottom,
                                                    QSize screen);

} // namespace lorvane
