// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// lorvane: one window, no command line, no files; it ends when the window closes.

#include "platform_choice.h"
#include "toolkit_boundary.h"
#include "window_icon.h"

#include <QApplication>

#include <array>

int main(int argc, char* argv[])
{
    // No argument reaches Qt, which would take -geometry, -stylesheet, -platformpluginpath and
    // the like from them: the program has no command line. Qt keeps a reference to both.
    static std::array<char, 8> fallbackName{"lorvane"};
    int qtArgc = 1;
    std::array<char*, 2> qtArgv{argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName.data(),
                                nullptr};
    // Decided before Qt opens a display, so the process starts once.
    const bool mayGiveWayLater = lorvane::ChoosePlatform();
    const QApplication app(qtArgc, qtArgv.data());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.lorvane.Lorvane");
    // The X11 window class, the menu entry's StartupWMClass, whatever the executable is called.
    QCoreApplication::setApplicationName("lorvane");
    QApplication::setWindowIcon(lorvane::ProgramIcon());
    lorvane::Form1Window window;
    window.show();
    // Nothing is drawn before the event loop runs: the process can still give way to one on
    // XWayland, and no window of it is seen.
    if (mayGiveWayLater && lorvane::RatherThroughXWayland(window))
        lorvane::RestartThroughXWayland(argv);
    return QApplication::exec();
}
