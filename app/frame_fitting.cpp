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

} // namespace lorvane
