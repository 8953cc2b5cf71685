// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "x11/qt_connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// The build defines LORVANE_X11 only for a Qt with its X11 platform; this file is built only then.
#if !QT_CONFIG(xcb)
#error "LORVANE_X11 needs a Qt built with its xcb platform"
#endif

namespace lorvane::x11 {

xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace lorvane::x11
