// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// An X window manager for the tests, run by desktop-session: it draws no frame, but tells one,
// the _NET_FRAME_EXTENTS given on its command line, and only a moment after it has mapped the
// window, as KWin does. Side borders of different widths, so that a frame read side for side is
// checked. It carries out every configure request as asked and answers it with a synthetic
// ConfigureNotify, as the ICCCM has a window manager do.
// Usage: late_frame_wm LEFT RIGHT TOP BOTTOM
// LORVANE_LATE_FRAME_MODE makes it a window manager that fails the program in one way:
//   late SECONDS   tells the frame only after SECONDS without news (0.1 when unset); with
//                  "slow" after it, also carries out a mapped window's resize only then, and
//                  first tells a move of the unchanged size, as KWin does in some runs
//   never          lists _NET_FRAME_EXTENTS as supported but never sets it
//   refuse         refuses the first resize after the map, answering with the unchanged size
//   tile WxH       makes the window W x H as it maps it and keeps it so, as a tiling window
//                  manager does: a request for another size it ignores without an answer
//   framed         frames the window as awesome does: maps it inside a frame window of its own
//                  that is not mapped yet, with a frame of none told and the unchanged geometry,
//                  and only after the quiet time tells the frame and maps its frame window
//   gone           once it has named itself, leaves the X server as a window manager that
//                  crashed does: its list of what it supports stays on the root window, its own
//                  window goes, and nothing manages the windows; the process waits to be ended

#include "x11/xcb_requests.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lorvane::x11::Atom;
using lorvane::x11::Owned;
using lorvane::x11::Read;
using lorvane::x11::SetCardinals;

struct Mode {
    int quietMs = 100; // news-less time before the frame is told; negative: never
    bool slow = false;
    bool refuseOnce = false;
    bool gone = false;
    bool framed = false;
    std::uint32_t tileWidth = 0; // a tile size forced on the window, when not 0
    std::uint32_t tileHeight = 0;
};

bool ReadMode(const char* text, Mode& mode)
{
    std::istringstream in(text != nullptr ? text : "late 0.1");
    std::string name;
    in >> name;
    if (name == "late") {
        double seconds = 0;
        in >> seconds;
        mode.quietMs = static_cast<int>(std::lround(seconds * 1000));
        std::string slow;
        if (in >> slow)
            mode.slow = slow == "slow";
        else
            in.clear();
        return !in.fail() && (slow.empty() || mode.slow);
    } else if (name == "never") {
        mode.quietMs = -1;
    } else if (name == "refuse") {
        mode.refuseOnce = true;
    } else if (name == "gone") {
        mode.gone = true;
    } else if (name == "framed") {
        mode.framed = true;
    } else if (name == "tile") {
        char by = 0;
        in >> mode.tileWidth >> by >> mode.tileHeight;
        return !in.fail() && by == 'x' && mode.tileWidth > 0 && mode.tileHeight > 0;
    } else {
        return false;
    }
    return !in.fail();
}

// Tells the window the geometry the server holds, as the ICCCM has a window manager answer a
// configure request, whether it carried the request out or not.
void TellGeometry(xcb_connection_t* c, xcb_window_t window)
{
    const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return;
    // Unframed, the window's place in its parent, the root, is its place on the screen.
    xcb_configure_notify_event_t told{};
    told.response_type = XCB_CONFIGURE_NOTIFY;
    told.event = window;
    told.window = window;
    told.above_sibling = XCB_WINDOW_NONE;
    told.x = geometry->x;
    told.y = geometry->y;
    told.width = geometry->width;
    told.height = geometry->height;
    told.border_width = geometry->border_width;
    lorvane::x11::SendEvent(c, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, told);
}

bool Mapped(xcb_connection_t* c, xcb_window_t window)
{
    const auto attributes =
        Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// The requested fields of a configure request, in the order the protocol lists them.
void CarryOut(xcb_connection_t* c, const xcb_configure_request_event_t& request)
{
    std::array<std::uint32_t, 7> values{};
    std::size_t n = 0;
    const std::uint16_t mask = request.value_mask;
    if ((mask & XCB_CONFIG_WINDOW_X) != 0)
        values[n++] = static_cast<std::uint32_t>(request.x);
    if ((mask & XCB_CONFIG_WINDOW_Y) != 0)
        values[n++] = static_cast<std::uint32_t>(request.y);
    if ((mask & XCB_CONFIG_WINDOW_WIDTH) != 0)
        values[n++] = request.width;
    if ((mask & XCB_CONFIG_WINDOW_HEIGHT) != 0)
        values[n++] = request.height;
    if ((mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) != 0)
        values[n++] = request.border_width;
    if ((mask & XCB_CONFIG_WINDOW_SIBLING) != 0)
        values[n++] = request.sibling;
    if ((mask & XCB_CONFIG_WINDOW_STACK_MODE) != 0)
        values[n++] = request.stack_mode;
    xcb_configure_window(c, request.window, mask, values.data());
    TellGeometry(c, request.window);
}

} // namespace

int main(int argc, char** argv)
{
    Mode mode;
    if (argc != 5 || !ReadMode(std::getenv("LORVANE_LATE_FRAME_MODE"), mode)) {
        std::cerr
            << "usage: [LORVANE_LATE_FRAME_MODE='late SECONDS'|never|refuse|'tile WxH'|framed] "
               "late_frame_wm LEFT RIGHT TOP BOTTOM\n";
        return 2;
    }
    std::array<std::uint32_t, 4> extents{};
    for (std::size_t i = 0; i < extents.size(); ++i)
        extents[i] = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));

    const lorvane::x11::OwnedConnection server = lorvane::x11::Connect();
    if (!server) {
        std::cerr << "late_frame_wm: cannot reach the X server\n";
        return 1;
    }
    xcb_connection_t* c = server.get();
    const xcb_window_t root = lorvane::x11::Screen(c)->root;
    const std::uint32_t events =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (const auto error = Owned(xcb_request_check(
            c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &events)));
        error) {
        std::cerr << "late_frame_wm: another window manager runs\n";
        return 1;
    }

    const xcb_atom_t frameExtents = Atom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    // What it supports first, so that a client finds it complete once the check names it.
    const std::array<std::uint32_t, 2> supported{frameExtents, check};
    SetCardinals(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, supported);
    const xcb_window_t own = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    SetCardinals(c, own, check, XCB_ATOM_WINDOW, std::span(&own, 1));
    SetCardinals(c, root, check, XCB_ATOM_WINDOW, std::span(&own, 1));
    xcb_flush(c);
    if (mode.gone) {
        const std::uint32_t none = 0;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &none);
        xcb_destroy_window(c, own);
        lorvane::x11::RoundTrip(c);
        for (;;)
            pause();
    }

    // Mapped windows whose frame is not told yet.
    std::vector<xcb_window_t> untold;
    // Resizes to carry out once the news stop, in slow mode.
    std::vector<xcb_configure_request_event_t> pending;
    // Windows refused once, or told the one move.
    std::vector<xcb_window_t> refused;
    // Frame windows to map once the frame is told, in framed mode.
    std::vector<xcb_window_t> frames;
    for (;;) {
        xcb_flush(c);
        xcb_generic_event_t* raw = xcb_poll_for_event(c);
        if (raw == nullptr) {
            if (xcb_connection_has_error(c) != 0)
                break;
            // The frame comes after a tenth of a second without news, behind the window's other
            // properties, as KWin's does: a client that took any news of its window for the
            // frame finds none by then.
            pollfd connection{xcb_get_file_descriptor(c), POLLIN, 0};
            const bool waiting = (!untold.empty() || !pending.empty()) && mode.quietMs >= 0;
            if (poll(&connection, 1, waiting ? mode.quietMs : -1) == 0) {
                for (const xcb_window_t window : untold)
                    SetCardinals(c, window, frameExtents, XCB_ATOM_CARDINAL, extents);
                untold.clear();
                for (const xcb_window_t frame : frames)
                    xcb_map_window(c, frame);
                frames.clear();
                for (const xcb_configure_request_event_t& request : pending)
                    CarryOut(c, request);
                pending.clear();
            }
            continue;
        }
        const auto event = Owned(raw);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = Read<xcb_map_request_event_t>(raw).window;
            if (mode.tileWidth != 0) {
                const std::array<std::uint32_t, 4> tile{0, 0, mode.tileWidth, mode.tileHeight};
                xcb_configure_window(c, window,
                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                     tile.data());
            }
            if (mode.framed) {
                // The client mapped in a frame of the same size that is not mapped yet, the
                // frame of none told before: the client is mapped, not viewable.
                const auto geometry =
                    Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
                if (geometry) {
                    const xcb_window_t frame = xcb_generate_id(c);
                    // The client's requests still come here once it is the frame's child.
                    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, root, geometry->x,
                                      geometry->y, geometry->width, geometry->height, 0,
                                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                      XCB_CW_EVENT_MASK, &events);
                    xcb_reparent_window(c, window, frame, 0, 0);
                    const std::array<std::uint32_t, 4> none{};
                    SetCardinals(c, window, frameExtents, XCB_ATOM_CARDINAL, none);
                    frames.push_back(frame);
                }
            }
            xcb_map_window(c, window);
            const std::array<std::uint32_t, 2> normal{1, XCB_WINDOW_NONE};
            SetCardinals(c, window, wmState, wmState, normal);
            // Its place in the frame told, of the unchanged size, as awesome tells it.
            if (mode.framed)
                TellGeometry(c, window);
            untold.push_back(window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto request = Read<xcb_configure_request_event_t>(raw);
            const bool resize =
                (request.value_mask & (XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT)) != 0;
            const bool offTile = mode.tileWidth != 0 && (request.width != mode.tileWidth ||
                                                         request.height != mode.tileHeight);
            // Before the map the program sizes its window alone; refusals come after.
            const bool first =
                std::find(refused.begin(), refused.end(), request.window) == refused.end();
            const bool refuse =
                resize && (offTile || (mode.refuseOnce && first)) && Mapped(c, request.window);
            if (!refuse && mode.slow && resize && Mapped(c, request.window)) {
                if (first) {
                    refused.push_back(request.window); // the one move
                    TellGeometry(c, request.window);
                }
                pending.push_back(request);
            } else if (!refuse) {
                CarryOut(c, request);
            } else if (!offTile) {
                refused.push_back(request.window);
                TellGeometry(c, request.window);
            }
            break;
        }
        default:
            break;
        }
    }
    return 0;
}
