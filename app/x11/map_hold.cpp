// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "x11/map_hold.h"

#include "frame_fitting.h"

#include <QGuiApplication>

#ifdef LORVANE_X11
#include "x11/qt_connection.h"
#include "x11/xcb_requests.h"
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace lorvane {

#ifdef LORVANE_X11
namespace {

using x11::Atom;
using x11::Cardinals;
using x11::Connection;
using x11::Owned;
using x11::Read;
using x11::Screen;

// The pixel of `colour` in the window's visual, where that is a true-colour one.
std::optional<std::uint32_t> Pixel(xcb_connection_t* connection, xcb_window_t window, QColor colour)
{
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes)
        return std::nullopt;
    // Each 8-bit channel spread over its mask's bits.
    const auto channel = [](std::uint32_t mask, int value) -> std::uint32_t {
        if (mask == 0)
            return 0;
        const int shift = std::countr_zero(mask);
        return ((static_cast<std::uint32_t>(value) * (mask >> shift) + 127) / 255) << shift;
    };
    for (auto depths = xcb_screen_allowed_depths_iterator(Screen(connection)); depths.rem != 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0;
             xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t& v = *visuals.data;
            if (v.visual_id != attributes->visual)
                continue;
            if (v._class != XCB_VISUAL_CLASS_TRUE_COLOR)
                return std::nullopt;
            std::uint32_t pixel = channel(v.red_mask, colour.red()) |
                                  channel(v.green_mask, colour.green()) |
                                  channel(v.blue_mask, colour.blue());
            // In a 32-bit visual the bits no colour takes are alpha: opaque.
            if (depths.data->depth == 32)
                pixel |= ~(v.red_mask | v.green_mask | v.blue_mask);
            return pixel;
        }
    }
    return std::nullopt;
}

// Whether the window and all its ancestors are mapped. A window manager that frames a window maps
// its frame once it has framed it; until then the window is mapped but not viewable.
bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Whether a window manager runs and lists _NET_FRAME_EXTENTS as a property it sets. One that
// ended leaves its list on the root window; a running one names its own window there, and that
// window, while it exists, names itself.
bool WindowManagerTellsFrames(xcb_connection_t* connection, xcb_atom_t extents)
{
    const xcb_window_t root = Screen(connection)->root;
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> named = Cardinals(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named.size() != 1 || Cardinals(connection, named[0], check, XCB_ATOM_WINDOW, 1) != named)
        return false;
    const std::vector<std::uint32_t> supported =
        Cardinals(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    return std::ranges::find(supported, extents) != supported.end();
}

} // namespace
#endif

bool SameUpToRounding(QSize a, QSize b, qreal ratio)
{
    const int slack = std::floor(ratio) == ratio ? 0 : 1;
    return std::abs(a.width() - b.width()) <= slack && std::abs(a.height() - b.height()) <= slack;
}

X11MapHold::X11MapHold(QWidget& window, std::function<void(QSize frame)> refit)
    : window_(window), refit_(std::move(refit))
{
#ifdef LORVANE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb") && Connection() != nullptr) {
        framesAtom_ = Atom(Connection(), "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
        // Qt leaves the window without a background, so what it does not paint shows what the
        // screen showed: a tile larger than the window, forced by a window manager that does not
        // tell Qt, is left black. The server fills it with the panel's background instead.
        const std::optional<std::uint32_t> background =
            Pixel(Connection(), Id(), window_.palette().color(QPalette::Window));
        if (background)
            xcb_change_window_attributes(Connection(), Id(), XCB_CW_BACK_PIXEL, &*background);
    }
#endif
    // A live window manager answers each step within milliseconds: KWin, the slowest of the
    // desktops tested, tells the frame and resizes within 70 ms of the map, also on two cores
    // under the sanitizers. 200 ms of silence is well past that, and no longer than a plain Qt
    // window takes to start, so a window manager that never answers costs a moment, not a blank
    // window; each wait has its own bound, so the whole hold is a few of them at most.
    bound_.setSingleShot(true);
    bound_.setInterval(std::chrono::milliseconds(200));
    QObject::connect(&bound_, &QTimer::timeout, &bound_, [this] {
        const bool frameMayChange = state_ == State::AwaitingFrame || state_ == State::AwaitingView;
        Release(frameMayChange ? State::Shown : State::Done);
    });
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
    // Left, right, top, bottom, in the screen's pixels; any client can write them.
    const xcb_screen_t* screen = Screen(Connection());
    const std::optional<QMargins> frame = PossibleFrame(
        v[0], v[1], v[2], v[3], QSize(screen->width_in_pixels, screen->height_in_pixels));
    if (!frame)
        return std::nullopt;
    // Each side scaled as Qt scales the frame margins.
    const qreal ratio = window_.devicePixelRatioF();
    const auto side = [ratio](int pixels) { return qRound(pixels / ratio); };
    return QSize(side(frame->left()) + side(frame->right()),
                 side(frame->top()) + side(frame->bottom()));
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
    const qreal ratio = window_.devicePixelRatioF();
    fittedSize_ = (QSizeF(window_.size()) * ratio).toSize();
    return !SameUpToRounding(fittedSize_, heldSize_, ratio);
}

void X11MapHold::Await(State state)
{
    // A client that rewrites the frame again and again must not hold the map for ever.
    if (state_ != state)
        bound_.start();
    state_ = state;
}

void X11MapHold::AwaitView(bool viewable)
{
    if (viewable)
        Release();
    else
        Await(State::AwaitingView);
}

void X11MapHold::Release(State then)
{
    bound_.stop();
    state_ = then;
#ifdef LORVANE_X11
    // The map handed on through the server, behind what has come so far, so Qt reads it next.
    xcb_map_notify_event_t map{};
    map.response_type = XCB_MAP_NOTIFY;
    map.event = Id();
    map.window = Id();
    x11::SendEvent(Connection(), Id(), XCB_EVENT_MASK_STRUCTURE_NOTIFY, map);
    // Qt flushes after the events it handles, but not after a timer.
    xcb_flush(Connection());
#endif
}

void X11MapHold::AskAgain()
{
#ifdef LORVANE_X11
    const std::array<std::uint32_t, 2> size{static_cast<std::uint32_t>(fittedSize_.width()),
                                            static_cast<std::uint32_t>(fittedSize_.height())};
    askedAgain_ =
        xcb_configure_window(Connection(), Id(), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             size.data())
            .sequence;
#endif
}

bool X11MapHold::OnMap(const void* event)
{
#ifdef LORVANE_X11
    if (Read<xcb_map_notify_event_t>(event).window != Id())
        return true;
    // Asked before the frame is read: awesome tells a frame of none as it maps the window into
    // its frame, then the frame with its title bar, and shows its frame after that. Viewable
    // then, the frame read after is the one shown.
    const bool viewable = Viewable(Connection(), Id());
    if (FrameExtents()) {
        if (Refit())
            Await(State::AwaitingSize);
        else if (!viewable)
            Await(State::AwaitingView);
        else
            state_ = State::Done;
    } else if (WindowManagerTellsFrames(Connection(), framesAtom_)) {
        Await(State::AwaitingFrame); // framed, but not told yet
    } else {
        state_ = State::Done;
    }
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
    const bool viewable = Viewable(Connection(), Id()); // before the frame, as at the map
    if (state_ == State::Shown) {
        // Shown at the asked size already: the refit resizes what is on screen.
        state_ = State::Done;
        Refit();
    } else if (Refit()) {
        Await(State::AwaitingSize);
    } else {
        AwaitView(viewable);
    }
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
    // it chose, or the unchanged size: a refusal, or a move it sent before it read the resize
    // (KWin, in some runs). Asked again, it answers in order, after what it owes the first
    // request: the unchanged size told after that is a refusal.
    const QSize told(configure.width, configure.height);
    // The server's own at the old size is a move, such as awesome's placing the window in its
    // frame before it resizes it: the resize is still to come.
    if (!synthetic && told == heldSize_)
        return;
    const bool unchanged = synthetic && told == heldSize_;
    if (unchanged && !askedAgain_)
        AskAgain();
    else if (!unchanged || static_cast<std::int16_t>(configure.sequence - *askedAgain_) >= 0)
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
    const bool frameMayChange =
        state_ == State::AwaitingFrame || state_ == State::AwaitingView || state_ == State::Shown;
    if (frameMayChange && type == XCB_PROPERTY_NOTIFY)
        OnFrameTold(message);
    else if (state_ == State::AwaitingView && type == XCB_EXPOSE &&
             Read<xcb_expose_event_t>(message).window == Id())
        Release(); // the frame is shown, with the window fitted to what it told
    else if (state_ == State::AwaitingSize && type == XCB_CONFIGURE_NOTIFY)
        OnConfigure(message, synthetic);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace lorvane
