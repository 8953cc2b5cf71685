// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Asks a window to close as a title bar's close button does: the window manager sends its client
// a WM_PROTOCOLS client message naming WM_DELETE_WINDOW. It returns once the server has queued
// the message for the window's client, so that what is sent after it comes after it.
// Usage: wm_delete WINDOW [COUNT]   (WINDOW as a number, COUNT messages, one by default)
// Exit status: 0 sent, 1 the window is not there, 2 no display or a bad command line.

#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, std::string_view name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::cerr << "wm_delete: no X display\n";
        xcb_disconnect(c);
        return 2;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = Atom(c, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    std::array<char, 32> bytes{};
    static_assert(sizeof(message) == bytes.size());
    std::memcpy(bytes.data(), &message, bytes.size());
    int status = 0;
    for (unsigned long i = 0; i < count && status == 0; ++i) {
        // No event mask: the event goes to the client that made the window, as the ICCCM has
        // a window manager send it. Checked, so that it has been queued when this returns.
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, xcb_send_event_checked(c, 0, message.window,
                                                        XCB_EVENT_MASK_NO_EVENT, bytes.data())),
            &std::free);
        if (error != nullptr) {
            std::cerr << "wm_delete: window " << window << " refused the message (error "
                      << static_cast<int>(error->error_code) << ")\n";
            status = 1;
        }
    }
    xcb_disconnect(c);
    return status;
}
