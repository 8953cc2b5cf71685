// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Asks a window to close as a title bar's close button does: the window manager sends its client
// a WM_PROTOCOLS client message naming WM_DELETE_WINDOW. It returns once the server has queued
// the message for the window's client, so that what is sent after it comes after it.
// Usage: wm_delete WINDOW [COUNT]   (WINDOW as a number, COUNT messages, one by default)
// Exit status: 0 sent, 1 the window is not there, 2 no display or a bad command line.

#include "x11/xcb_requests.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iostream>

using lorvane::x11::Atom;
using lorvane::x11::SendEventChecked;

namespace {

bool Number(const char* text, unsigned long max, unsigned long& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtoul(text, &end, 0);
    return errno == 0 && end != text && *end == '\0' && out <= max;
}

} // namespace

int main(int argc, char* argv[])
{
    unsigned long window = 0;
    unsigned long count = 1;
    if (argc < 2 || argc > 3 || !Number(argv[1], UINT32_MAX, window) ||
        (argc == 3 && !Number(argv[2], 100, count))) {
        std::cerr << "usage: wm_delete WINDOW [COUNT]\n";
        return 2;
    }
    const lorvane::x11::OwnedConnection server = lorvane::x11::Connect();
    if (!server) {
        std::cerr << "wm_delete: no X display\n";
        return 2;
    }
    xcb_connection_t* c = server.get();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = Atom(c, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    int status = 0;
    for (unsigned long i = 0; i < count && status == 0; ++i) {
        // No event mask: the event goes to the client that made the window, as the ICCCM has
        // a window manager send it. Checked, so that it has been queued when this returns.
        const auto error = SendEventChecked(c, message.window, XCB_EVENT_MASK_NO_EVENT, message);
        if (error != nullptr) {
            std::cerr << "wm_delete: window " << window << " refused the message (error "
                      << static_cast<int>(error->error_code) << ")\n";
            status = 1;
        }
    }
    return status;
}
