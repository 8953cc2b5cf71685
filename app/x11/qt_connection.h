// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Qt's own connection to the X server, for the parts of the window that ask the server directly.

#include <xcb/xcb.h>

namespace lorvane::x11 {

// Null unless the program runs on Qt's X11 platform.
[[nodiscard]] xcb_connection_t* Connection();

} // namespace lorvane::x11
