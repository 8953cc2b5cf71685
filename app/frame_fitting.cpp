// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "frame_fitting.h"

namespace lorvane {

FrameFit FitFrame(QSize askedOuter, QSize frame, QSize content)
{
    const QSize none(0, 0);
    // Read while the window manager is still reparenting, the frame can come out negative.
    frame = frame.expandedTo(none);
    const QSize room = askedOuter - content;
    const QSize excess = (frame - room).expandedTo(none);
    return {askedOuter - frame + excess, excess};
}

std::optional<QMargins> PossibleFrame(std::int64_t left, std::int64_t right, std::int64_t top,
                                      std::int64_t bottom, QSize screen)
{
    const auto fits = [](std::int64_t a, std::int64_t b, int room) {
        return a >= 0 && b >= 0 && a <= room && b <= room && a + b <= room;
    };
    if (!fits(left, right, screen.width()) || !fits(top, bottom, screen.height()))
        return std::nullopt;
    // Each side is now within an int.
    return QMargins(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom));
}

} // namespace lorvane
