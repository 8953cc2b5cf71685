// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "x11_map_hold.h"

#include <QGuiApplication>

#ifdef LORVANE_X11
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace lorvane {

#ifdef LORVANE_X11
namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb's replies are the caller's to free.
template <class Reply> std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return {reply, &std::free};
}

// Events come as 32 bytes; each kind is read whole into its own type.
template <class Event> Event Read(const void* event)
{
    Event out{};
    std::memcpy(&out, event, sizeof(out));
    return out;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = Owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a property, empty when it is not set.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->format != 32)
        return {};
    // value_len counts the property's items, here 32-bit ones.
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {first, first + reply->value_len};
}

// Whether the window manager lists _NET_FRAME_EXTENTS as a property it sets.
bool WindowManagerTellsFrames(xcb_connection_t* connection, xcb_atom_t extents)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<std::uint32_t> supported =
        Cardinals(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    return std::ranges::find(supported, extents) != supported.end();
}

} // namespace
#endif

bool SameUpToRounding(QSize a, QSize b)
{
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

X11MapHold::X11MapHold(QWidget& window, std::function<void(QSize frame)> refit)
    : window_(window), refit_(std::move(refit))
{
#ifdef LORVANE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb") && Connection() != nullptr) {
        framesAtom_ = Atom(Connection(), "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
#endif
}

X11MapHold::~X11MapHold()
{
    if (installed_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

unsigned int X11MapHold::Id() const
{
    return static_cast<unsigned int>(window_.internalWinId());
}

std::optional<QSize> X11MapHold::FrameExtents() const
{
#ifdef LORVANE_X11
    const std::vector<std::uint32_t> v =
        Cardinals(Connection(), Id(), framesAtom_, XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom, each side scaled as Qt scales the frame margins.
    const qreal ratio = window_.devicePixelRatioF();
    const auto side = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
    return QSize(side(v[0]) + side(v[1]), side(v[2]) + side(v[3]));
#else
    return std::nullopt;
#endif
}

QSize X11MapHold::ServerSize() const
{
#ifdef LORVANE_X11
    const auto reply =
        Owned(xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), Id()), nullptr));
    if (reply)
        return {reply->width, reply->height};
#endif
    // No reply only when the window is gone.
    return {};
}

bool X11MapHold::Refit()
{
    const std::optional<QSize> frame = FrameExtents();
    if (!frame)
        return false;
    // The server's size, not Qt's: a window manager that redirects the window's configure
    // requests may not have carried out the fit asked for before the map.
    heldSize_ = ServerSize();
    refit_(*frame);
    const QSize asked = (QSizeF(window_.size()) * window_.devicePixelRatioF()).toSize();
    return !SameUpToRounding(asked, heldSize_);
}

void X11MapHold::Release()
{
    state_ = State::Done;
#ifdef LORVANE_X11
    // The map handed on through the server, behind what has come so far, so Qt reads it next.
    xcb_map_notify_event_t map{};
    map.response_type = XCB_MAP_NOTIFY;
    map.event = Id();
    map.window = Id();
    std::array<char, 32> bytes{};
    static_assert(sizeof(map) <= sizeof(bytes));
    std::memcpy(bytes.data(), &map, sizeof(map));
    // Run while Qt handles the events it read, after which it flushes the connection.
    xcb_send_event(Connection(), 0, Id(), XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
#endif
}

bool X11MapHold::OnMap(const void* event)
{
#ifdef LORVANE_X11
    if (Read<xcb_map_notify_event_t>(event).window != Id())
        return true;
    if (FrameExtents())
        state_ = Refit() ? State::AwaitingSize : State::Done;
    else if (WindowManagerTellsFrames(Connection(), framesAtom_))
        state_ = State::AwaitingFrame; // framed, but not told yet
    else
        state_ = State::Done;
#else
    Q_UNUSED(event);
#endif
    return state_ == State::Done;
}

void X11MapHold::OnFrameTold(const void* event)
{
#ifdef LORVANE_X11
    const auto property = Read<xcb_property_notify_event_t>(event);
    if (property.window != Id() || property.atom != framesAtom_)
        return;
    if (Refit())
        state_ = State::AwaitingSize;
    else
        Release();
#else
    Q_UNUSED(event);
#endif
}

void X11MapHold::OnConfigure(const void* event, bool synthetic)
{
#ifdef LORVANE_X11
    const auto configure = Read<xcb_configure_notify_event_t>(event);
    if (configure.window != Id())
        return;
    // The server's own notification is a resize done; one the window manager sends tells a size
    // it chose, or the same size twice: a move sent before it read the resize, then its answer.
    const QSize told(configure.width, configure.height);
    if (!synthetic || told != heldSize_ || ++unchangedAnswers_ == 2)
        Release();
#else
    Q_UNUSED(event);
    Q_UNUSED(synthetic);
#endif
}

bool X11MapHold::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
#ifdef LORVANE_X11
    if (state_ == State::Done || eventType != "xcb_generic_event_t")
        return false;
    const auto generic = Read<xcb_generic_event_t>(message);
    const int type = generic.response_type & 0x7f;
    const bool synthetic = (generic.response_type & 0x80) != 0;
    if (state_ == State::BeforeMap && type == XCB_MAP_NOTIFY)
        return !OnMap(message);
    if (state_ == State::AwaitingFrame && type == XCB_PROPERTY_NOTIFY)
        OnFrameTold(message);
    else if (state_ == State::AwaitingSize && type == XCB_CONFIGURE_NOTIFY)
        OnConfigure(message, synthetic);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace lorvane
