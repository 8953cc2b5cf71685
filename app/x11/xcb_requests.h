// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The few xcb calls the window and the tests' window manager both make, written once and free of
// Qt: a connection of one's own, replies owned, events read and sent as their 32 bytes, atoms
// and 32-bit properties.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lorvane::x11 {

// xcb hands its replies, errors and events over to be freed by the caller.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using OwnedReply = std::unique_ptr<Reply, FreeReply>;
template <class Reply> OwnedReply<Reply> Owned(Reply* reply)
{
    return OwnedReply<Reply>(reply);
}

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using OwnedConnection = std::unique_ptr<xcb_connection_t, Disconnect>;
// A connection to the X server of DISPLAY; empty when the server cannot be reached or refuses.
[[nodiscard]] OwnedConnection Connect();

// Events come as 32 bytes, to which xcb adds the full sequence number; each kind is read whole
// into its own type.
template <class Event> Event Read(const void* event)
{
    static_assert(std::is_trivially_copyable_v<Event> &&
                  sizeof(Event) <= sizeof(xcb_generic_event_t));
    Event out{};
    std::memcpy(&out, event, sizeof(out));
    return out;
}

// An event as the 32 bytes xcb_send_event takes, the unused ones zero.
template <class Event> std::array<char, 32> Bytes(const Event& event)
{
    static_assert(std::is_trivially_copyable_v<Event> && sizeof(Event) <= 32);
    std::array<char, 32> bytes{};
    std::memcpy(bytes.data(), &event, sizeof(event));
    return bytes;
}

// Sends `event` to `window`'s clients that select `mask`, or with no mask, to its own client.
template <class Event>
void SendEvent(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask,
               const Event& event)
{
    xcb_send_event(connection, 0, window, mask, Bytes(event).data());
}

// As SendEvent, but waits for the server's answer, so that the event has been sent when it
// returns: the error when the server refused it (the window gone), else none.
template <class Event>
[[nodiscard]] OwnedReply<xcb_generic_error_t>
SendEventChecked(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask,
                 const Event& event)
{
    return Owned(xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, mask, Bytes(event).data())));
}

// The server's first screen, the one a DISPLAY without a screen number names.
[[nodiscard]] xcb_screen_t* Screen(xcb_connection_t* connection);

// Returns once the server has dealt with every request sent before on `connection`, so that
// other clients see what they did.
void RoundTrip(xcb_connection_t* connection);

// The atom named `name`, made if need be; XCB_ATOM_NONE when the server does not answer.
[[nodiscard]] xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name);

// Up to `count` 32-bit values of a property of type `type`, empty when it is not set, of another
// type or not of 32-bit items, or the window is gone.
[[nodiscard]] std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection,
                                                   xcb_window_t window, xcb_atom_t property,
                                                   xcb_atom_t type, std::uint32_t count);

// Whether the window has the property set, of whatever type and format; false when it is gone.
[[nodiscard]] bool HasProperty(xcb_connection_t* connection, xcb_window_t window,
                               xcb_atom_t property);

// Replaces a property with 32-bit values.
void SetCardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                  xcb_atom_t type, std::span<const std::uint32_t> values);

} // namespace lorvane::x11
