// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "x11/window_watch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#ifdef LORVANE_X11
#include "x11/qt_connection.h"
#include "x11/xcb_requests.h"
// The header names a member "explicit", which C++ does not allow.
#define explicit explicit_ // NOLINT
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <string_view>

#include <dlfcn.h>
#endif

#include <utility>

namespace lorvane {

#ifdef LORVANE_X11

namespace {

using x11::Owned;
using x11::Read;

xcb_connection_t* Connection(void* connection)
{
    return static_cast<xcb_connection_t*>(connection);
}

// The server sends an event to the program behind every event it queued before it; this name
// marks those the program sends itself.
constexpr std::string_view FenceName = "_LORVANE_INPUT_FENCE";

// Asks the server to send this connection a held key's repeats as presses without releases;
// true when it does. Xlib's and Qt's own guess, a release and a press of one key at one time
// stamp, is also what two quick taps give.
// The XKB calls, from the library Qt's X11 platform has loaded already: linked in, it would be
// mapped and bound on every other platform too, offscreen among them.
struct XkbCalls {
    xcb_extension_t* id = nullptr;
    decltype(&xcb_xkb_use_extension) useExtension = nullptr;
    decltype(&xcb_xkb_use_extension_reply) useExtensionReply = nullptr;
    decltype(&xcb_xkb_per_client_flags) perClientFlags = nullptr;
    decltype(&xcb_xkb_per_client_flags_reply) perClientFlagsReply = nullptr;
};

template <typename T> bool Find(void* library, const char* name, T& to)
{
    // POSIX gives functions through dlsym's data pointer.
    to = reinterpret_cast<T>(dlsym(library, name)); // NOLINT(*-reinterpret-cast)
    return to != nullptr;
}

// Loaded for good: libxcb keeps the extension's record by its address.
bool LoadXkb(XkbCalls& x)
{
    void* const library = dlopen("libxcb-xkb.so.1", RTLD_NOW | RTLD_LOCAL);
    return library != nullptr && Find(library, "xcb_xkb_id", x.id) &&
           Find(library, "xcb_xkb_use_extension", x.useExtension) &&
           Find(library, "xcb_xkb_use_extension_reply", x.useExtensionReply) &&
           Find(library, "xcb_xkb_per_client_flags", x.perClientFlags) &&
           Find(library, "xcb_xkb_per_client_flags_reply", x.perClientFlagsReply);
}

bool DetectableAutoRepeat(xcb_connection_t* c)
{
    XkbCalls x;
    if (!LoadXkb(x))
        return false;
    // A request to an extension the server lacks would close the connection.
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, x.id);
    if (xkb == nullptr || xkb->present == 0)
        return false;
    const auto use = Owned(x.useExtensionReply(c, x.useExtension(c, 1, 0), nullptr));
    if (use == nullptr || use->supported == 0)
        return false;
    constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto flags = Owned(x.perClientFlagsReply(
        c, x.perClientFlags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    return flags != nullptr && (flags->supported & flag) != 0 && (flags->value & flag) != 0;
}

} // namespace

X11Watch::X11Watch()
{
    xcb_connection_t* c = x11::Connection();
    if (c == nullptr)
        return;
    const xcb_atom_t fence = x11::Atom(c, FenceName);
    if (fence == XCB_ATOM_NONE)
        return;
    connection_ = c;
    fenceAtom_ = fence;
    repeatsAsPresses_ = DetectableAutoRepeat(c);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Watch::~X11Watch()
{
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11Watch::DeliverGivenInput(WId window)
{
    if (connection_ == nullptr || window == 0)
        return;
    xcb_client_message_event_t fence{};
    fence.response_type = XCB_CLIENT_MESSAGE;
    fence.format = 32;
    fence.window = static_cast<xcb_window_t>(window);
    fence.type = fenceAtom_;
    fence.data.data32[0] = ++fenceSerial_;
    // With no event mask, the event goes to the window's own client only. Checked, which sends
    // it at once and tells when the window is gone: then no fence comes back, and the input has
    // nowhere to go. Another client destroyed it, whose DestroyNotify is still on its way: the
    // window learns it now, before anything else is shown.
    const auto refused = x11::SendEventChecked(Connection(connection_), fence.window,
                                               XCB_EVENT_MASK_NO_EVENT, fence);
    if (refused != nullptr) {
        if (refused->error_code == XCB_WINDOW && window == watched_)
            Destroyed();
        return;
    }
    // Timers wait, as they would for the handler; the deadline only guards against a fence
    // that never comes, since the server has sent it by now. Each pass reads the events Qt
    // has taken from the server and hands their input to the widgets, so once the fence is
    // back, everything ahead of it has been delivered.
    fenceBack_ = false;
    const QDeadlineTimer guard(2000);
    while (!fenceBack_) {
        if (guard.hasExpired()) {
            qWarning("lorvane: the input fence did not come back from the X server; input "
                     "given from now until the message shows may be taken as given before it");
            break;
        }
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    }
}

void X11Watch::WatchDestroy(WId window, std::function<void()> destroyed)
{
    watched_ = window;
    destroyed_ = std::move(destroyed);
}

bool X11Watch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto type =
        static_cast<std::uint8_t>(Read<xcb_generic_event_t>(message).response_type & 0x7F);
    if (type == XCB_CLIENT_MESSAGE) {
        const auto client = Read<xcb_client_message_event_t>(message);
        if (client.type != fenceAtom_)
            return false;
        if (client.data.data32[0] == fenceSerial_)
            fenceBack_ = true;
        return true;
    }
    if (type == XCB_KEY_PRESS && repeatsAsPresses_) {
        const auto key = Read<xcb_key_press_event_t>(message);
        if (keysDown_.test(key.detail)) {
            // Enough for the presses Qt has read and not yet delivered.
            constexpr std::size_t kept = 256;
            if (repeats_.size() == kept)
                repeats_.pop_front();
            repeats_.emplace_back(key.detail, key.time);
        }
        keysDown_.set(key.detail);
    }
    if (type == XCB_KEY_RELEASE)
        keysDown_.reset(Read<xcb_key_release_event_t>(message).detail);
    if (type == XCB_DESTROY_NOTIFY && watched_ != 0) {
        if (Read<xcb_destroy_notify_event_t>(message).window == watched_)
            Destroyed();
    }
    return false;
}

bool X11Watch::PressRepeated(std::uint32_t keycode, std::uint64_t time) const
{
    const std::pair<std::uint32_t, std::uint32_t> press{keycode, static_cast<std::uint32_t>(time)};
    return std::find(repeats_.rbegin(), repeats_.rend(), press) != repeats_.rend();
}

void X11Watch::Destroyed()
{
    watched_ = 0;
    if (!destroyed_)
        return;
    const std::function<void()> destroyed = std::move(destroyed_);
    destroyed();
}

#else

X11Watch::X11Watch() = default;
X11Watch::~X11Watch() = default;

void X11Watch::DeliverGivenInput(WId /*window*/)
{
}

void X11Watch::WatchDestroy(WId window, std::function<void()> destroyed)
{
    watched_ = window;
    destroyed_ = std::move(destroyed);
}

bool X11Watch::nativeEventFilter(const QByteArray& /*eventType*/, void* /*message*/,
                                 qintptr* /*result*/)
{
    return false;
}

bool X11Watch::PressRepeated(std::uint32_t /*keycode*/, std::uint64_t /*time*/) const
{
    return false;
}

#endif

} // namespace lorvane
