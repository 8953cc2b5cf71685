// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Where the window runs when the desktop leaves the choice to the program.

#include <QWidget>

namespace lorvane {

// Called before QApplication exists. Where Qt would open a Wayland window with a title bar of
// its own, because the compositor offers no decoration, or would wait on a compositor that does
// not answer, and an X server (XWayland) accepts a client, it makes Qt start on X11 there: Qt's
// own title bar always has a maximise button and acts on it; the compositor's X frame offers
// none for a window of fixed size. The user's own choice (QT_QPA_PLATFORM) always stands.
// Returns false where the check after show() can change nothing.
[[nodiscard]] bool ChoosePlatform();

// True on Wayland where Qt draws the title bar itself after all (a compositor that offered to
// draw it and then left it to the window), the user did not choose the platform and an X server
// accepts a client. `window` has been shown.
[[nodiscard]] bool RatherThroughXWayland(const QWidget& window);

// Starts this program again on XWayland in place of the running process, with the same
// arguments; returns only if that fails, and the program then carries on where it is.
void RestartThroughXWayland(char** argv);

} // namespace lorvane
