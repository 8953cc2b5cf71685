// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "platform_choice.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace lorvane {

bool RatherThroughXWayland(const QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // Qt's own decoration is the only thing that gives a Wayland window frame margins.
    const QWindow* native = window.windowHandle();
    return native != nullptr && !native->frameMargins().isNull();
}

void RestartThroughXWayland(char** argv)
{
    // Set, it also keeps the new process from choosing again.
    qputenv("QT_QPA_PLATFORM", "xcb");
    execv("/proc/self/exe", argv);
    qunsetenv("QT_QPA_PLATFORM");
}

} // namespace lorvane
