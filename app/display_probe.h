// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Trial connections to the displays the environment names, made before the toolkit starts and
// closed again: what the Wayland compositor offers, and whether the X server lets a client in.
// Each waits at most the bound it is given, so a display that never answers delays the start
// and cannot stop it.

#include <chrono>

namespace lorvane {

// What the Wayland compositor of WAYLAND_DISPLAY says, asked as Qt's Wayland platform asks it.
enum class WaylandAnswer {
    Unasked,         // built without the Wayland client library, or it is not installed
    Unreachable,     // no compositor there: Qt goes on to X11 itself
    NoAnswer,        // connected, but its registry did not come, whole and valid, within the bound
    DrawsTitleBars,  // it offers to decorate windows (zxdg_decoration_manager_v1)
    LeavesTitleBars, // it does not: Qt would draw the title bar itself
};
[[nodiscard]] WaylandAnswer AskWaylandCompositor(std::chrono::milliseconds bound);
// The same, with the client library loaded by the name given.
[[nodiscard]] WaylandAnswer AskWaylandCompositor(std::chrono::milliseconds bound,
                                                 const char* library);

// True when the X server of DISPLAY accepts a client within `bound`. False without the xcb
// library: nothing then says it would.
[[nodiscard]] bool XServerAccepts(std::chrono::milliseconds bound);

} // namespace lorvane
