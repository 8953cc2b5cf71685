// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "platform_choice.h"

#include "display_probe.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace lorvane {

namespace {

// A display answers a new client within milliseconds; an X server that a compositor starts for
// its first client (Weston's Xwayland) takes a few hundred. Past this, it is taken as not there.
constexpr std::chrono::milliseconds AnswerBound{2000};

} // namespace

bool ChoosePlatform()
{
    // Qt's own order: QT_QPA_PLATFORM when not empty; else Wayland first where WAYLAND_DISPLAY is
    // set or the session says it is Wayland's, then X11.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland")
        return false;
    // Told to draw no decoration, Qt's Wayland window has no title bar at all; and a socket
    // handed over in WAYLAND_SOCKET serves one connection only, Qt's.
    if (qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION").toInt() != 0 ||
        qEnvironmentVariableIsSet("WAYLAND_SOCKET") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const WaylandAnswer answer = AskWaylandCompositor(AnswerBound);
    if (answer == WaylandAnswer::DrawsTitleBars || answer == WaylandAnswer::Unasked)
        return true;
    if (answer != WaylandAnswer::Unreachable && XServerAccepts(AnswerBound))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return false;
}

bool RatherThroughXWayland(const QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // Qt's own decoration is the only thing that gives a Wayland window frame margins.
    const QWindow* native = window.windowHandle();
    return native != nullptr && !native->frameMargins().isNull() && XServerAccepts(AnswerBound);
}

void RestartThroughXWayland(char** argv)
{
    // Set, it also keeps the new process from choosing again.
    qputenv("QT_QPA_PLATFORM", "xcb");
    execv("/proc/self/exe", argv);
    qunsetenv("QT_QPA_PLATFORM");
}

} // namespace lorvane
