// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Where the window runs when the desktop leaves the choice to the program.

#include <QWidget>

namespace lorvane {

// True on Wayland where Qt draws the title bar itself, because the compositor offers no
// decoration of its own, the user did not choose the platform (QT_QPA_PLATFORM) and an X server
// (XWayland) is at hand. Qt's own title bar always has a maximise button and acts on it; the
// compositor's X frame offers none for a window of fixed size. `window` has been shown.
[[nodiscard]] bool RatherThroughXWayland(const QWidget& window);

// Starts this program again on XWayland in place of the running process, with the same
// arguments; returns only if that fails, and the program then carries on where it is.
void RestartThroughXWayland(char** argv);

} // namespace lorvane
