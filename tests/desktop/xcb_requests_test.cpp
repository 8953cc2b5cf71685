// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The shared xcb calls against a real X server (desktop-session x11-bare): what the protocol says
// a server answers, not what the calls compute.

#include "x11/xcb_requests.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace lorvane::x11;

// The next event from the server, waiting `bound` at most.
std::optional<std::vector<char>> NextEvent(xcb_connection_t* c, std::chrono::milliseconds bound)
{
    // The deadline is fixed once, before the loop, so that a wake-up without an event does not
    // start the wait afresh: with a bound of 10 s, a wake-up after 4 s leaves 6 s.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // The queue is looked at before the socket is waited on. xcb may have read an event in
        // already while it waited for a reply, and then the socket stays quiet and poll would
        // sleep through the bound.
        if (const auto event = Owned(xcb_poll_for_event(c)); event) {
            const auto* bytes = reinterpret_cast<const char*>(event.get());
            // Copied out, since the event goes with its owner at the end of this block. The size
            // is that of the generic event, which is enough for the core event structs the tests
            // read from it.
            return std::vector<char>(bytes, bytes + sizeof(xcb_generic_event_t));
        }
        // The cast cuts toward zero, so 0.4 ms left counts as 0 and ends the wait below. Poll is
        // thus never given a negative timeout, which would mean waiting without end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A null event also comes from a broken connection. Without the second test the loop would
        // keep asking it until the deadline.
        if (left.count() <= 0 || xcb_connection_has_error(c) != 0)
            return std::nullopt;
        pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
        // The result is not needed: after data, a timeout or a signal alike, the loop looks at the
        // queue and the clock again.
        poll(&ready, 1, static_cast<int>(left.count()));
    }
}

// Each test gets its own fixture object, hence its own connection and a fresh window with no
// properties left by another test.
class XcbRequests : public testing::Test {
protected:
    void SetUp() override
    {
        server_ = Connect();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null connection.
        ASSERT_TRUE(server_) << "no X server at DISPLAY";
        c_ = server_.get();
        window_ = xcb_generate_id(c_);
        // Selected so that an event sent with the structure mask is delivered here;
        // EventsSentComeBackWhole relies on it.
        const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // The window is never mapped: properties and sent events need no visible window, and
        // mapping it would bring in events of the server's own. The server takes one connection's
        // requests in order, so later ones on c_ can name the window without waiting.
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, Screen(c_)->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_flush(c_);
    }

    OwnedConnection server_;
    // Borrowed from server_, so it is valid only while that lives.
    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
};

// DISPLAY as libxcb parses it: a name it cannot parse reaches no server.
TEST(XcbConnect, EmptyWhereDisplayNamesNoServer)
{
    const char* given = std::getenv("DISPLAY");
    ASSERT_NE(given, nullptr);
    // Copied because a later setenv or unsetenv may invalidate the pointer getenv gave.
    const std::string display = given;
    EXPECT_TRUE(Connect());
    for (const char* unusable : {"not a display", "", ":"}) {
        setenv("DISPLAY", unusable, 1);
        // EXPECT, not ASSERT, from here on: a fatal failure would return before DISPLAY is put
        // back, and the tests that run after this one in the process would find no server.
        EXPECT_FALSE(Connect()) << "DISPLAY='" << unusable << "'";
    }
    unsetenv("DISPLAY");
    EXPECT_FALSE(Connect()) << "DISPLAY unset";
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(Connect());
}

TEST_F(XcbRequests, AtomsAreTheServers)
{
    // Atoms the core protocol predefines, with their numbers.
    EXPECT_EQ(Atom(c_, "WM_NAME"), xcb_atom_t{39});
    EXPECT_EQ(Atom(c_, "CARDINAL"), xcb_atom_t{6});
    // The name's length is the view's, not up to a terminating zero.
    EXPECT_EQ(Atom(c_, std::string_view("WM_NAME_AND_MORE", 7)), xcb_atom_t{39});
    // Not a predefined name, so the server picks its number. What can be checked is that the
    // number is not none, stays the same for the same name and differs for another.
    const xcb_atom_t made = Atom(c_, "_LORVANE_TEST_ATOM");
    EXPECT_NE(made, xcb_atom_t{XCB_ATOM_NONE});
    EXPECT_EQ(Atom(c_, "_LORVANE_TEST_ATOM"), made);
    EXPECT_NE(Atom(c_, "_LORVANE_TEST_OTHER_ATOM"), made);
}

TEST_F(XcbRequests, CardinalsReadAsSet)
{
    const xcb_atom_t property = Atom(c_, "_LORVANE_TEST_SIDES");
    // The last value is the largest 32 bits hold, so a narrowed or signed conversion would show.
    const std::vector<std::uint32_t> sides{3, 9, 28, 4, 4294967295U};
    SetCardinals(c_, window_, property, XCB_ATOM_CARDINAL, sides);
    const xcb_atom_t text = Atom(c_, "_LORVANE_TEST_TEXT");
    // Eight 8-bit items take the same 8 bytes as two 32-bit ones. Asked with the right type and a
    // count of 2, only the item format tells that these are not cardinals.
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, text, XCB_ATOM_STRING, 8, 8,
                        "abcdefgh");
    const xcb_atom_t emptied = Atom(c_, "_LORVANE_TEST_EMPTY");
    SetCardinals(c_, window_, emptied, XCB_ATOM_CARDINAL, sides);
    SetCardinals(c_, window_, emptied, XCB_ATOM_CARDINAL, {});
    const xcb_atom_t replaced = Atom(c_, "_LORVANE_TEST_REPLACED");
    SetCardinals(c_, window_, replaced, XCB_ATOM_CARDINAL, sides);
    const std::uint32_t one = 7;
    // Five values give way to one. Had the call appended, the read of five would return the old
    // sides instead of {7}.
    SetCardinals(c_, window_, replaced, XCB_ATOM_CARDINAL, std::span(&one, 1));

    struct Case {
        const char* name;
        xcb_window_t window;
        xcb_atom_t property;
        xcb_atom_t type;
        std::uint32_t count;
        std::vector<std::uint32_t> values;
    };
    // Generating an id is local to the client and makes nothing on the server, so a request naming
    // it is answered with an error.
    const xcb_window_t gone = xcb_generate_id(c_); // never made
    const std::vector<Case> cases{
        {"all", window_, property, XCB_ATOM_CARDINAL, 5, sides},
        {"more asked than set", window_, property, XCB_ATOM_CARDINAL, 4096, sides},
        {"the first two", window_, property, XCB_ATOM_CARDINAL, 2, {3, 9}},
        {"none asked", window_, property, XCB_ATOM_CARDINAL, 0, {}},
        {"another type", window_, property, XCB_ATOM_WINDOW, 5, {}},
        {"not set", window_, Atom(c_, "_LORVANE_TEST_UNSET"), XCB_ATOM_CARDINAL, 5, {}},
        {"8-bit items", window_, text, XCB_ATOM_STRING, 2, {}},
        {"set empty", window_, emptied, XCB_ATOM_CARDINAL, 5, {}},
        {"replaced", window_, replaced, XCB_ATOM_CARDINAL, 5, {7}},
        {"no such window", gone, property, XCB_ATOM_CARDINAL, 5, {}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Cardinals(c_, row.window, row.property, row.type, row.count), row.values)
            << row.name;
}

// What a connection asked is done, for every other client to see, once a round trip returns; a
// request only queued is not yet.
TEST_F(XcbRequests, RoundTripCarriesRequestsOut)
{
    // A second client sees just what the server has carried out, not what waits in the first one's
    // buffer.
    const OwnedConnection other = Connect();
    ASSERT_TRUE(other);
    const xcb_atom_t property = Atom(c_, "_LORVANE_TEST_ROUND_TRIP");
    // The window must exist on the server before the other client asks, as requests on two
    // connections have no order between them. Otherwise the false below could come from a missing
    // window.
    RoundTrip(c_);
    const std::uint32_t value = 5;
    SetCardinals(c_, window_, property, XCB_ATOM_CARDINAL, std::span(&value, 1));
    // Nothing may wait for a reply on c_ between the set and this check, since that would send the
    // queued request too.
    EXPECT_FALSE(HasProperty(other.get(), window_, property)) << "set before it was sent";
    RoundTrip(c_);
    // Read through the other connection: a read on c_ would follow the set in order and find the
    // value with or without the round trip.
    EXPECT_EQ(Cardinals(other.get(), window_, property, XCB_ATOM_CARDINAL, 1),
              std::vector<std::uint32_t>{value});
}

// Set or not as the server holds it, whatever the type and format, an empty value counting as set.
TEST_F(XcbRequests, HasPropertyAsSet)
{
    const std::vector<std::uint32_t> sides{3, 9};
    const xcb_atom_t cardinals = Atom(c_, "_LORVANE_TEST_HAS_SIDES");
    SetCardinals(c_, window_, cardinals, XCB_ATOM_CARDINAL, sides);
    const xcb_atom_t text = Atom(c_, "_LORVANE_TEST_HAS_TEXT");
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, text, XCB_ATOM_STRING, 8, 3, "abc");
    const xcb_atom_t empty = Atom(c_, "_LORVANE_TEST_HAS_EMPTY");
    // Replacing a property that was never set with no items still creates it, with a length of
    // zero.
    SetCardinals(c_, window_, empty, XCB_ATOM_CARDINAL, {});
    const xcb_atom_t deleted = Atom(c_, "_LORVANE_TEST_HAS_DELETED");
    SetCardinals(c_, window_, deleted, XCB_ATOM_CARDINAL, sides);
    xcb_delete_property(c_, window_, deleted);

    struct Case {
        const char* name;
        xcb_window_t window;
        xcb_atom_t property;
        bool set;
    };
    const xcb_window_t gone = xcb_generate_id(c_); // never made
    const std::vector<Case> cases{
        {"32-bit values", window_, cardinals, true},
        {"8-bit text", window_, text, true},
        {"set empty", window_, empty, true},
        {"never set", window_, Atom(c_, "_LORVANE_TEST_HAS_UNSET"), false},
        {"deleted", window_, deleted, false},
        {"no such window", gone, cardinals, false},
    };
    // Asked twice: asking leaves the property as it was.
    for (const Case& row : cases) {
        EXPECT_EQ(HasProperty(c_, row.window, row.property), row.set) << row.name;
        // A property read can be asked to delete what it read; if it were, the rows that are set
        // would turn false here.
        EXPECT_EQ(HasProperty(c_, row.window, row.property), row.set) << row.name << ", again";
    }
}

// A checked send is refused for a window that is not there, with the server's Window error, and
// sent for one that is: then the event is on its way back, with no flush needed.
TEST_F(XcbRequests, CheckedSendTellsRefusal)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.type = Atom(c_, "_LORVANE_TEST_CHECKED");
    message.data.data32[0] = 0xfeedbeefU;

    message.window = xcb_generate_id(c_); // never made
    const auto refused = SendEventChecked(c_, message.window, XCB_EVENT_MASK_NO_EVENT, message);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(refused, nullptr) << "a window that is not there took the event";
    EXPECT_EQ(refused->error_code, XCB_WINDOW);

    message.window = window_;
    // Null is the success answer: the server has handled the request and raised no error.
    EXPECT_EQ(SendEventChecked(c_, window_, XCB_EVENT_MASK_NO_EVENT, message), nullptr);
    for (;;) {
        const std::optional<std::vector<char>> next = NextEvent(c_, std::chrono::seconds(10));
        ASSERT_TRUE(next) << "the event sent did not come back";
        const auto generic = Read<xcb_generic_event_t>(next->data());
        // The server sets the top bit of the type of a sent event, so a client message, 33,
        // arrives as 161; masking with 0x7f gives 33 again.
        if ((generic.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto back = Read<xcb_client_message_event_t>(next->data());
        EXPECT_EQ(back.window, window_);
        EXPECT_EQ(back.type, message.type);
        EXPECT_EQ(back.data.data32[0], 0xfeedbeefU);
        break;
    }
}

// An event sent as its bytes comes back from the server as it was made, marked as sent.
TEST_F(XcbRequests, EventsSentComeBackWhole)
{
    xcb_configure_notify_event_t told{};
    told.response_type = XCB_CONFIGURE_NOTIFY;
    told.event = window_;
    told.window = window_;
    // Negative, to show that the coordinate keeps its sign; the width and height below each need
    // more than one byte.
    told.x = -5;
    told.y = 7;
    told.width = 1280;
    told.height = 750;
    told.border_width = 2;
    told.override_redirect = 1;
    SendEvent(c_, window_, XCB_EVENT_MASK_STRUCTURE_NOTIFY, told);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = Atom(c_, "_LORVANE_TEST_MESSAGE");
    // The items run 0x01020304, 0x02040608 up to 0x050a0f14, so swapped bytes or items would not
    // compare equal.
    for (std::uint32_t i = 0; i < 5; ++i)
        message.data.data32[i] = 0x01020304U * (i + 1);
    // With no mask, to the window's own client: this one.
    SendEvent(c_, window_, XCB_EVENT_MASK_NO_EVENT, message);
    // NextEvent reads but does not flush, so requests still queued here would never leave and the
    // wait would time out.
    xcb_flush(c_);

    std::optional<xcb_configure_notify_event_t> configure;
    std::optional<xcb_client_message_event_t> client;
    // Ends once both have come, in whichever order.
    while (!configure || !client) {
        const std::optional<std::vector<char>> next = NextEvent(c_, std::chrono::seconds(10));
        ASSERT_TRUE(next) << "the events sent did not come back";
        const auto generic = Read<xcb_generic_event_t>(next->data());
        // Holds for whatever arrives, so an event the server raised itself, or an error, whose
        // type is 0, fails here.
        EXPECT_EQ(generic.response_type & 0x80, 0x80) << "not marked as sent";
        switch (generic.response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            configure = Read<xcb_configure_notify_event_t>(next->data());
            break;
        case XCB_CLIENT_MESSAGE:
            client = Read<xcb_client_message_event_t>(next->data());
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(configure->window, window_);
    EXPECT_EQ(configure->x, -5);
    EXPECT_EQ(configure->y, 7);
    EXPECT_EQ(configure->width, 1280);
    EXPECT_EQ(configure->height, 750);
    EXPECT_EQ(configure->border_width, 2);
    EXPECT_EQ(configure->override_redirect, 1);
    EXPECT_EQ(client->window, window_);
    EXPECT_EQ(client->format, 32);
    EXPECT_EQ(client->type, message.type);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(client->data.data32[i], 0x01020304U * (i + 1)) << "item " << i;
}

} // namespace
