// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The real window on a real desktop, run by desktop-session under X11 window managers and
// Wayland compositors: whatever the frame, none included, the grid keeps its units, the client
// area holds the picture and every control from the first expose on, and no resize, maximise or
// fullscreen request changes what the window shows; a selector button brings a size the desktop
// forced back to the fitted one. Each step waits for the desktop's answer to what it asked,
// never for a time. Under the tests' own window manager in each of the ways it fails the program
// (LORVANE_LATE_FRAME_MODE, see late_frame_wm.cpp), the window is shown before the frame is told
// and fitted once it is; a frame no screen can show counts as none; a tile forced on the window
// shows the panel's background beyond the layout, the layout unchanged.

#include "toolkit_boundary.h"
#include "try_wait.h"
#include "x11/xcb_requests.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace lorvane;

namespace {

// Long enough for any desktop under load and the sanitizers; the steps end at the answer.
constexpr int answerLimit = 30000;

// Since the test began, in milliseconds.
qint64 Now()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// The client sizes at which the native window was exposed, from the first expose on, as Qt has
// them and, on X11, as the server held them then, and the window states the platform reported (on
// Wayland one for each configure the compositor sent).
class WindowRecorder final : public QObject {
public:
    // The client's size on the server, in the window's own pixels; unset off X11.
    std::function<QSize()> serverSize;
    // Whether the window manager had told the frame by then; unset off X11.
    // How many frame values the window manager had told by then; unset off X11.
    std::function<std::size_t()> framesTold;
    std::vector<QSize> exposedSizes;
    std::vector<QSize> exposedServerSizes;
    std::vector<std::size_t> exposedFramesTold;
    std::optional<qint64> firstExposed;
    int stateReports = 0;
    Qt::WindowStates lastReported;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr)
            return false;
        if (event->type() == QEvent::Expose && window->isExposed()) {
            if (!firstExposed)
                firstExposed = Now();
            exposedSizes.push_back(window->size());
            exposedFramesTold.push_back(framesTold ? framesTold() : 0);
            // Qt takes a size it asked for as the window's at once; what it paints shows at the
            // size the server holds.
            if (serverSize)
                exposedServerSizes.push_back(serverSize());
        }
        if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            ++stateReports;
            lastReported = window->windowStates();
        }
        return false;
    }
};

// The ConfigureNotify events of one X window: the server's or the window manager's answer to
// every configure request, a refused one included. Each event carries the number of the last
// request of this connection that the server had dealt with when the event arose. Also when the
// server mapped the window and when the window manager first told its frame: installed after the
// program's map hold, it sees the map before the hold takes it.
class ConfigureRecorder final : public QAbstractNativeEventFilter {
public:
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    std::array<xcb_atom_t, 2> maximised{};
    xcb_atom_t mark = XCB_ATOM_NONE; // a property of the test's own, changed as a marker
    int marks = 0;
    int configures = 0;
    int maximisedDeclined = 0; // requests to the window manager to take the window out of it
    std::uint16_t lastSequence = 0;
    std::optional<qint64> mapped;
    std::optional<qint64> frameTold;
    std::function<void()> frameChanged; // at each value told, in the order of the events

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_CONFIGURE_NOTIFY &&
            reinterpret_cast<xcb_configure_notify_event_t*>(event)->window == window) {
            ++configures;
            lastSequence = event->sequence;
        }
        // The server's own, not the hold's.
        if (event->response_type == XCB_MAP_NOTIFY && !mapped &&
            reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window)
            mapped = Now();
        if (kind == XCB_CLIENT_MESSAGE) {
            const auto* request = reinterpret_cast<xcb_client_message_event_t*>(event);
            const auto& values = request->data.data32;
            const auto isMaximised = [&](std::uint32_t atom) {
                return atom != XCB_ATOM_NONE &&
                       std::find(maximised.begin(), maximised.end(), atom) != maximised.end();
            };
            if (request->window == window && request->type == state && request->format == 32 &&
                values[0] == 0 && (isMaximised(values[1]) || isMaximised(values[2])))
                ++maximisedDeclined;
        }
        if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (property->window == window && property->atom == mark && mark != XCB_ATOM_NONE)
                ++marks;
            if (property->window == window && property->atom == frameExtents &&
                property->state == XCB_PROPERTY_NEW_VALUE) {
                if (!frameTold)
                    frameTold = Now();
                if (frameChanged)
                    frameChanged();
            }
        }
        return false;
    }
};

// The contract's figures at 96 DPI: the outer size asked for, 12800 × 8000 twips, and the grid's
// units for a frame that fits. The grid ends at PlotSide + 24 × ColUnit = 12607 twips to the right
// and 30 × RowUnit = 7500 twips down.
constexpr std::int16_t plotSide = 7495;
constexpr std::int16_t colUnit = 213;
constexpr std::int16_t rowUnit = 250;

// The way the tests' own window manager fails the program, where it runs.
QByteArray LateFrameMode()
{
    return qgetenv("LORVANE_LATE_FRAME_MODE");
}

// The size the tests' own window manager forces on the window, where it does.
std::optional<QSize> Tile()
{
    const QList<QByteArray> words = LateFrameMode().split(' ');
    if (words.size() != 2 || words[0] != "tile")
        return std::nullopt;
    const QList<QByteArray> sides = words[1].split('x');
    return QSize(sides.value(0).toInt(), sides.value(1).toInt());
}

// A frame's sides, left, right, top and bottom, as a window manager or any other client wrote
// them, summed across and down: none where they do not fit on the screen, which no frame can be.
QSize FrameOnScreen(std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t bottom)
{
    const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
    const bool across = left >= 0 && right >= 0 && left + right <= screen.width();
    const bool down = top >= 0 && bottom >= 0 && top + bottom <= screen.height();
    if (!across || !down)
        return {0, 0};
    return {int(left + right), int(top + bottom)};
}

bool OnX11()
{
    return QGuiApplication::platformName() == "xcb";
}

// The frame as Qt has it: on X11 from the corners the widget holds, renewed at each move of the
// window manager's; on Wayland, where the window never moves, from the platform's own account,
// which follows the decoration (one without its shadows while the compositor holds the window
// maximised).
QSize Frame(const QWidget& w)
{
    if (!OnX11() && w.windowHandle() != nullptr) {
        const QMargins m = w.windowHandle()->frameMargins();
        return FrameOnScreen(m.left(), m.right(), m.top(), m.bottom());
    }
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return FrameOnScreen(
        std::int64_t{inner.left()} - outer.left(), std::int64_t{outer.right()} - inner.right(),
        std::int64_t{inner.top()} - outer.top(), std::int64_t{outer.bottom()} - inner.bottom());
}

QSize Outer(const QWidget& w)
{
    return w.size() + Frame(w);
}

xcb_connection_t* X()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root()
{
    return x11::Screen(X())->root;
}

xcb_atom_t Atom(const char* name)
{
    return x11::Atom(X(), name);
}

// A property of 32-bit values as the X server holds it; none when the window has no such, empty
// when its values are not 32-bit ones.
std::optional<std::vector<std::uint32_t>> Property(xcb_window_t window, const char* name)
{
    const xcb_atom_t property = Atom(name);
    if (!x11::HasProperty(X(), window, property))
        return std::nullopt;
    return x11::Cardinals(X(), window, property, XCB_GET_PROPERTY_TYPE_ANY, 1024);
}

// The window's geometry on the server, in the screen's pixels.
QRect ServerGeometry(xcb_window_t window)
{
    const auto reply =
        x11::Owned(xcb_get_geometry_reply(X(), xcb_get_geometry(X(), window), nullptr));
    return reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
}

// A window manager runs where the root names its window and that window names itself (EWMH);
// one that ended leaves the root's properties behind.
bool HasWindowManager()
{
    const auto named = Property(Root(), "_NET_SUPPORTING_WM_CHECK");
    return named && named->size() == 1 &&
           Property(named->front(), "_NET_SUPPORTING_WM_CHECK") == named;
}

bool Supported(const char* name)
{
    const auto atoms = Property(Root(), "_NET_SUPPORTED");
    return HasWindowManager() && atoms &&
           std::find(atoms->begin(), atoms->end(), Atom(name)) != atoms->end();
}

// What the window manager's frame adds to the client, as the server holds it: the window
// manager's own account (_NET_FRAME_EXTENTS) where it gives one, which leaves out invisible
// borders, else the outermost window below the root that contains the client; in the window's
// own pixels, rounded side by side as Qt scales margins. None before the window manager has
// framed the window, but for one that never tells it.
std::optional<QSize> ServerFrame(xcb_window_t client, qreal ratio)
{
    const auto scaled = [ratio](std::int64_t pixels) { return qRound64(double(pixels) / ratio); };
    if (Supported("_NET_FRAME_EXTENTS")) {
        // Left, right, top, bottom.
        const auto extents = Property(client, "_NET_FRAME_EXTENTS");
        if (LateFrameMode() == "never")
            return QSize(0, 0);
        if (!extents || extents->size() != 4)
            return std::nullopt;
        const auto& e = *extents;
        return FrameOnScreen(scaled(e[0]), scaled(e[1]), scaled(e[2]), scaled(e[3]));
    }
    xcb_window_t outer = client;
    for (;;) {
        const auto tree =
            x11::Owned(xcb_query_tree_reply(X(), xcb_query_tree(X(), outer), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        outer = tree->parent;
    }
    if (outer == client)
        return QSize(0, 0);
    const auto at = x11::Owned(xcb_translate_coordinates_reply(
        X(), xcb_translate_coordinates(X(), client, outer, 0, 0), nullptr));
    if (!at)
        return std::nullopt;
    const QRect outerRect = ServerGeometry(outer);
    const QRect clientRect = ServerGeometry(client);
    const int left = at->dst_x;
    const int top = at->dst_y;
    const int right = outerRect.width() - clientRect.width() - left;
    const int bottom = outerRect.height() - clientRect.height() - top;
    return FrameOnScreen(scaled(left), scaled(right), scaled(top), scaled(bottom));
}

bool NetWmStateHas(xcb_window_t window, const char* state)
{
    const auto states = Property(window, "_NET_WM_STATE");
    if (!states)
        return false;
    const xcb_atom_t atom = Atom(state);
    return std::find(states->begin(), states->end(), atom) != states->end();
}

QByteArray Desktop()
{
    return qgetenv("LORVANE_DESKTOP");
}

bool Sway()
{
    return !qEnvironmentVariableIsEmpty("SWAYSOCK");
}

QString Swaymsg()
{
    return QStandardPaths::findExecutable("swaymsg");
}

// The process ids of the windows sway holds, for a failure's message.
QString SwayPids()
{
    QProcess tree;
    tree.start(Swaymsg(), {"-t", "get_tree"});
    if (!tree.waitForFinished(answerLimit))
        return "none: swaymsg gave no tree";
    QStringList pids;
    static const QRegularExpression pid(R"("pid": (-?\d+))");
    for (auto match = pid.globalMatch(QString::fromUtf8(tree.readAllStandardOutput()));
         match.hasNext();)
        pids << match.next().captured(1);
    return pids.join(' ');
}

// A window manager that tiles every window to a size of its own choosing, as desktop-session
// tells; the size is known only once it has tiled the window.
bool Tiling()
{
    return qgetenv("LORVANE_TILING") == "1";
}

// An i3 that serves its control socket (named on the root, as i3-msg finds it).
QString I3msg()
{
    if (!Property(Root(), "I3_SOCKET_PATH"))
        return {};
    return QStandardPaths::findExecutable("i3-msg");
}

// Runs a window manager's control program to its end, its output read and dropped.
bool Ask(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(answerLimit) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString Describe(std::optional<QSize> size)
{
    if (!size)
        return "unknown";
    return QString("%1 x %2").arg(size->width()).arg(size->height());
}

} // namespace

class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gridKeepsTheUnitsOfAFrameThatFits();
    void clientAreaHoldsThePictureAndEveryControl();
    void exposedOnlyAtTheFittedSize();
    void sizeIsFixed();
    void selectorButtonKeepsSizeAndPlaces();
    void resizeRequestLeavesTheSizeOrTheLayout();
    void selectorButtonRestoresTheFittedSize();
    void maximiseRequestShowsNothing();
    void fullscreenRequestLeavesTheSizeOrTheLayout();
    void tileShowsThePanelBeyondTheLayout();

private:
    QSize ExpectedClient(QSize frame) const;
    QSize ServerSize() const;
    QRgb ServerPixel(QPoint at) const;
    void AwaitWindowManagerAnswer();
    void AwaitStateLeft(Qt::WindowState state);
    bool Forced() const;
    void CheckLayoutUnchanged();
    void CheckFitted();

    std::unique_ptr<Form1Window> window_;
    WindowRecorder recorder_;
    ConfigureRecorder configures_;
    QSize fittedOuter_;
    QSize fittedClient_;
    QSize fittedOnServer_;        // the client's size on the server: fitted, or a tile forced on it
    std::optional<QSize> tile_;   // a tile forced on the window
    std::vector<QSize> toldFits_; // the client fitted to each frame value told, in order
    QRect fittedBar_;
    QRect fittedPicture_;
    std::vector<int> fittedUnits_;
    bool forced_ = false;
};

QSize WindowFrameTest::ExpectedClient(QSize frame) const
{
    // The asked outer size less the frame, grown where that would cut the grid.
    const TwipsScale& s = window_->Scale();
    const QSize asked(s.PixelsX(12800), s.PixelsY(8000));
    const QSize grid(s.PixelsX(plotSide + 24 * colUnit), s.PixelsY(30 * rowUnit));
    return (asked - frame).expandedTo(grid);
}

// The client's size as the X server holds it, in the window's own pixels as Qt rounds them.
QSize WindowFrameTest::ServerSize() const
{
    const QSize native = ServerGeometry(static_cast<xcb_window_t>(window_->winId())).size();
    const qreal ratio = window_->windowHandle()->devicePixelRatio();
    return {qRound(native.width() / ratio), qRound(native.height() / ratio)};
}

// The colour the X server shows at a point of the client, in the screen's pixels.
QRgb WindowFrameTest::ServerPixel(QPoint at) const
{
    const auto client = static_cast<xcb_window_t>(window_->winId());
    const auto image = x11::Owned(xcb_get_image_reply(
        X(),
        xcb_get_image(X(), XCB_IMAGE_FORMAT_Z_PIXMAP, client, static_cast<std::int16_t>(at.x()),
                      static_cast<std::int16_t>(at.y()), 1, 1, ~0U),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return 0;
    // A true-colour pixel of 24 bits in 32, as Xvfb keeps it.
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof(pixel));
    return qRgb(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff));
}

void WindowFrameTest::initTestCase()
{
    qInfo("desktop %s, platform %s", Desktop().constData(),
          qPrintable(QGuiApplication::platformName()));
    window_ = std::make_unique<Form1Window>();
    QWindow* native = window_->windowHandle();
    QVERIFY(native != nullptr);
    native->installEventFilter(&recorder_);
    if (OnX11()) {
        configures_.window = static_cast<xcb_window_t>(window_->winId());
        configures_.frameExtents = Atom("_NET_FRAME_EXTENTS");
        configures_.state = Atom("_NET_WM_STATE");
        configures_.maximised = {Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                 Atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
        configures_.mark = Atom("LORVANE_TEST_MARK");
        qApp->installNativeEventFilter(&configures_);
        recorder_.serverSize = [this] { return ServerSize(); };
        // awesome tells a frame of none before the one with its title bar: the program fits
        // each value it reads, as read at the event, right after the program did.
        configures_.frameChanged = [this] {
            const auto client = static_cast<xcb_window_t>(window_->winId());
            const std::optional<QSize> frame =
                ServerFrame(client, window_->windowHandle()->devicePixelRatio());
            if (frame)
                toldFits_.push_back(ExpectedClient(*frame));
        };
        recorder_.framesTold = [this] { return toldFits_.size(); };
    }
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), answerLimit));
    if (configures_.mapped && recorder_.firstExposed) {
        qInfo("first expose %lld ms after the map", *recorder_.firstExposed - *configures_.mapped);
        if (configures_.frameTold)
            qInfo("frame told %lld ms after the map", *configures_.frameTold - *configures_.mapped);
    }
    // Told seconds after the map, the frame is not waited for: the window shows before it.
    if (LateFrameMode() == "late 3")
        QVERIFY2(recorder_.exposedFramesTold.front() == 0,
                 "the window was blank until the frame came");

    if (OnX11()) {
        const auto client = static_cast<xcb_window_t>(window_->winId());
        const qreal ratio = native->devicePixelRatio();
        // Managed once the window manager has set WM_STATE and told the frame, after framing
        // the window; then the program has fitted that frame, and the server has the fit.
        const bool manager = HasWindowManager();
        const auto fitted = [&] {
            if (manager && !Property(client, "WM_STATE"))
                return false;
            const std::optional<QSize> frame = ServerFrame(client, ratio);
            if (!frame)
                return false;
            // The frame of none told first is not the one the window manager shows.
            if (LateFrameMode() == "framed" && frame->isNull())
                return false;
            // A real tiling window manager tells its tile, and Qt takes it as the window's
            // size; the tests' own answers no resize and leaves Qt's size and frame as they were.
            tile_ = Tiling() ? std::optional<QSize>(ServerSize()) : Tile();
            const QSize inQt = Tiling() ? *tile_ : ExpectedClient(*frame);
            return (Frame(*window_) == *frame || tile_) && window_->size() == inQt &&
                   ServerSize() == tile_.value_or(ExpectedClient(*frame)) &&
                   window_->minimumSize() == ExpectedClient(*frame);
        };
        LORVANE_TRY_VERIFY2(
            fitted(),
            qPrintable(QString("frame %1 on the server, %2 in Qt; client %3, on the "
                               "server %4")
                           .arg(Describe(ServerFrame(client, ratio)), Describe(Frame(*window_)),
                                Describe(window_->size()), Describe(ServerSize()))),
            answerLimit);
    } else {
        // A Wayland client's frame is its own decoration, or none where the compositor draws
        // it; either is known by the first expose.
        LORVANE_TRY_COMPARE(window_->size(), ExpectedClient(Frame(*window_)), answerLimit);
    }
    qInfo("frame %s, client %s", qPrintable(Describe(Frame(*window_))),
          qPrintable(Describe(window_->size())));
    QStringList fits;
    for (const QSize fit : toldFits_)
        fits << Describe(fit);
    if (fits.size() > 1)
        qInfo("frames told, as fitted: %s", qPrintable(fits.join(", ")));
    fittedOuter_ = Outer(*window_);
    // Under a real tile, Qt has as the window's size whatever it last asked for or was told,
    // the tile or the fitted size: the server's shows what the user sees.
    fittedClient_ = window_->minimumSize();
    fittedOnServer_ = tile_.value_or(fittedClient_);
    fittedBar_ = window_->vsb(1)->geometry();
    fittedPicture_ = window_->Picture1()->geometry();
    const PlotState& st = window_->State();
    fittedUnits_ = {st.PlotSide, st.ColUnit, st.RowUnit};
}

void WindowFrameTest::gridKeepsTheUnitsOfAFrameThatFits()
{
    const TwipsScale& s = window_->Scale();
    if (s.PixelsX(1440) != 96 || s.PixelsY(1440) != 96)
        QSKIP("the contract's figures are for a screen of 96 DPI");
    const PlotState& st = window_->State();
    QCOMPARE(st.PlotSide, plotSide);
    QCOMPARE(st.ColUnit, colUnit);
    QCOMPARE(st.RowUnit, rowUnit);
    if (tile_)
        return; // Qt's frame is as it was before the window manager told it
    QCOMPARE(window_->size(), ExpectedClient(Frame(*window_)));
    QCOMPARE(Outer(*window_), ExpectedClient(Frame(*window_)) + Frame(*window_));
}

void WindowFrameTest::clientAreaHoldsThePictureAndEveryControl()
{
    const TwipsScale& s = window_->Scale();
    const PlotState& st = window_->State();
    QCOMPARE(window_->Picture1()->geometry(), s.Pixels(0, 0, st.PlotSide, st.PlotSide));
    QVERIFY(window_->rect().contains(window_->Picture1()->geometry()));
    int shown = 0;
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisible())
            continue;
        ++shown;
        if (!window_->rect().contains(child->geometry()))
            QFAIL(qPrintable(QString("%1 \"%2\" at %3,%4 %5 x %6 lies outside %7 x %8")
                                 .arg(child->metaObject()->className(), child->accessibleName())
                                 .arg(child->x())
                                 .arg(child->y())
                                 .arg(child->width())
                                 .arg(child->height())
                                 .arg(window_->width())
                                 .arg(window_->height())));
    }
    // 59 controls less the 12 that are always hidden.
    QCOMPARE(shown, 47);
}

void WindowFrameTest::exposedOnlyAtTheFittedSize()
{
    // Before a frame comes, the window shows at the size asked for with none.
    QVERIFY(!recorder_.exposedSizes.empty());
    // A frame of none told while the window is not yet viewable is not the last one: the first
    // expose is fitted to the frame told after it, as the window manager shows its frame.
    if (LateFrameMode() == "framed") {
        QCOMPARE(recorder_.exposedSizes.front(), fittedClient_);
        QVERIFY(!recorder_.exposedServerSizes.empty());
        QCOMPARE(recorder_.exposedServerSizes.front(), fittedOnServer_);
    }
    const QSize unframed = ExpectedClient(QSize(0, 0));
    // A window manager that does not tell its frame (_NET_FRAME_EXTENTS) lets the program know
    // it only from the window's parent once framed, after the first expose: from the asked size,
    // the window is refitted once, and never shown unfitted again.
    const bool tells = !OnX11() || !HasWindowManager() || Supported("_NET_FRAME_EXTENTS");
    // Under a real tile, Qt's own size says nothing; the server's is checked.
    const bool qtSizeShown = !Tiling();
    bool refitted = false;
    bool refittedOnServer = false;
    for (std::size_t i = 0; i < recorder_.exposedSizes.size(); ++i) {
        if (tells && OnX11() && recorder_.exposedFramesTold[i] > 0) {
            // Fitted to the frame told by then: the last one, or one told before it that the
            // window manager changed after (awesome's frame of none before its title bar).
            const auto toldBy = [&](QSize size, QSize fitted) {
                const auto end =
                    toldFits_.begin() +
                    std::ptrdiff_t(std::min(recorder_.exposedFramesTold[i], toldFits_.size()));
                return size == fitted || (!tile_ && std::find(toldFits_.begin(), end, size) != end);
            };
            if (qtSizeShown)
                QVERIFY2(toldBy(recorder_.exposedSizes[i], fittedClient_),
                         qPrintable(Describe(recorder_.exposedSizes[i])));
            if (i < recorder_.exposedServerSizes.size())
                QVERIFY2(toldBy(recorder_.exposedServerSizes[i], fittedOnServer_),
                         qPrintable(Describe(recorder_.exposedServerSizes[i])));
            continue;
        }
        if (tells) {
            const bool told = !OnX11();
            refitted = told;
            refittedOnServer = told;
        } else {
            refitted = refitted || recorder_.exposedSizes[i] != unframed;
            refittedOnServer = refittedOnServer || (i < recorder_.exposedServerSizes.size() &&
                                                    recorder_.exposedServerSizes[i] != unframed);
        }
        if (qtSizeShown)
            QCOMPARE(recorder_.exposedSizes[i], refitted ? fittedClient_ : unframed);
        if (i < recorder_.exposedServerSizes.size())
            QCOMPARE(recorder_.exposedServerSizes[i],
                     refittedOnServer ? fittedOnServer_ : unframed);
    }
}

void WindowFrameTest::sizeIsFixed()
{
    QCOMPARE(window_->minimumSize(), fittedClient_);
    QCOMPARE(window_->maximumSize(), fittedClient_);
    QCOMPARE(window_->windowHandle()->minimumSize(), fittedClient_);
    QCOMPARE(window_->windowHandle()->maximumSize(), fittedClient_);
    if (OnX11()) {
        // What the window manager reads.
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(window_->winId()), "WM_NORMAL_HINTS"});
        if (!xprop.waitForFinished(answerLimit))
            QSKIP("xprop is not installed");
        const QString hints = QString::fromUtf8(xprop.readAllStandardOutput());
        // In the screen's own pixels, which differ where Qt scales.
        const QSize native =
            (QSizeF(fittedClient_) * window_->windowHandle()->devicePixelRatio()).toSize();
        const QString size = QString("%1 by %2").arg(native.width()).arg(native.height());
        QVERIFY2(hints.contains("minimum size: " + size), qPrintable(hints));
        QVERIFY2(hints.contains("maximum size: " + size), qPrintable(hints));
    }
}

// On X11, once this returns the window manager has dealt with every request the window made
// before, and Qt with what came of it.
void WindowFrameTest::AwaitWindowManagerAnswer()
{
    if (!OnX11())
        return;
    const auto roundTrip = [] { x11::RoundTrip(X()); };
    const QString control = Sway() ? Swaymsg() : I3msg();
    if (!control.isEmpty()) {
        // sway and i3 answer no configure request that changes nothing; their control socket
        // is served by the same loop as their X connection, so two replies come after the
        // requests the X server passed on before them.
        roundTrip();
        for (int i = 0; i < 2; ++i)
            QVERIFY(Ask(control, {"-t", "get_version"}));
        roundTrip();
    } else if (HasWindowManager()) {
        // It answers a configure request that changes nothing with the unchanged geometry,
        // after those before it.
        const auto client = static_cast<xcb_window_t>(window_->winId());
        const QSize size = ServerGeometry(client).size();
        const std::uint32_t values[] = {static_cast<std::uint32_t>(size.width()),
                                        static_cast<std::uint32_t>(size.height())};
        const int before = configures_.configures;
        const auto request = static_cast<std::uint16_t>(
            xcb_configure_window(X(), client, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 values)
                .sequence);
        xcb_flush(X());
        // Only a configure that arose after the server had this request can answer it.
        const auto answered = [&] {
            return configures_.configures > before &&
                   static_cast<std::int16_t>(configures_.lastSequence - request) >= 0;
        };
        LORVANE_TRY_VERIFY(answered(), answerLimit);
        roundTrip();
    } else {
        // With no window manager, the server has done all that was asked once it replies.
        roundTrip();
    }
    // Qt reads the events before the reply on a thread of its own: a property changed now
    // comes back behind them, so once Qt has handled it, it has handled them.
    const int marks = configures_.marks;
    const std::uint32_t value = static_cast<std::uint32_t>(marks);
    xcb_change_property(X(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window_->winId()),
                        configures_.mark, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(X());
    LORVANE_TRY_VERIFY(configures_.marks > marks, answerLimit);
    QCoreApplication::processEvents();
}

// The desktop made the window another size, as Qt or the X server has it.
bool WindowFrameTest::Forced() const
{
    if (Tiling())
        return ServerSize() != fittedOnServer_;
    return window_->size() != fittedClient_ || (OnX11() && ServerSize() != fittedOnServer_);
}

void WindowFrameTest::CheckLayoutUnchanged()
{
    const PlotState& st = window_->State();
    QCOMPARE((std::vector<int>{st.PlotSide, st.ColUnit, st.RowUnit}), fittedUnits_);
    QCOMPARE(window_->vsb(1)->geometry(), fittedBar_);
    QCOMPARE(window_->Picture1()->geometry(), fittedPicture_);
}

void WindowFrameTest::CheckFitted()
{
    if (!Tiling()) {
        QCOMPARE(window_->size(), fittedClient_);
        QCOMPARE(Outer(*window_), fittedOuter_);
    }
    if (OnX11())
        QCOMPARE(ServerSize(), fittedOnServer_);
    CheckLayoutUnchanged();
}

void WindowFrameTest::selectorButtonKeepsSizeAndPlaces()
{
    // A selector button lays the panel out again and asks for the outer size once more.
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    QCOMPARE(window_->BTN(0)->text(), QString("-"));
    AwaitWindowManagerAnswer();
    CheckFitted();
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    AwaitWindowManagerAnswer();
    CheckFitted();
}

void WindowFrameTest::resizeRequestLeavesTheSizeOrTheLayout()
{
    // Within Qt, the limits hold.
    window_->resize(600, 400);
    QCOMPARE(window_->size(), fittedClient_);

    // Past Qt, as a user or another program would ask the desktop.
    if (Sway()) {
        const int before = OnX11() ? configures_.configures : recorder_.stateReports;
        const QString window = QString("[pid=%1]").arg(QCoreApplication::applicationPid());
        // sway holds the window once it has shown the first frame.
        LORVANE_TRY_VERIFY2(
            QProcess::execute(Swaymsg(), {"-q", window, "nop"}) == 0,
            qPrintable("sway holds no window " + window + ", only pids " + SwayPids()),
            answerLimit);
        QCOMPARE(QProcess::execute(Swaymsg(), {window, "resize", "set", "600", "400"}), 0);
        // sway answers with a configure of its own.
        LORVANE_TRY_VERIFY((OnX11() ? configures_.configures : recorder_.stateReports) > before,
                           answerLimit);
        AwaitWindowManagerAnswer();
    } else if (OnX11()) {
        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        if (xdotool.isEmpty())
            QSKIP("xdotool is not installed");
        QCOMPARE(QProcess::execute(xdotool,
                                   {"windowsize", QString::number(window_->winId()), "600", "400"}),
                 0);
        AwaitWindowManagerAnswer();
    } else {
        QSKIP("this compositor takes no resize request from outside");
    }
    // A desktop that keeps the limits keeps the size; one that ignores them may change it, and
    // then nothing in the window follows.
    forced_ = Forced();
    qInfo("after the request: client %s%s", qPrintable(Describe(window_->size())),
          forced_ ? ", forced past the limits" : "");
    if (forced_)
        CheckLayoutUnchanged();
    else
        CheckFitted();
}

void WindowFrameTest::selectorButtonRestoresTheFittedSize()
{
    if (!forced_)
        QSKIP("this desktop keeps the size limits: there is no changed size to restore");
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    QCOMPARE(window_->BTN(0)->text(), QString("-"));
    CheckLayoutUnchanged();
    // The desktop tells the window when it has the size back.
    if (OnX11())
        LORVANE_TRY_COMPARE(ServerSize(), fittedClient_, answerLimit);
    LORVANE_TRY_COMPARE(window_->size(), fittedClient_, answerLimit);
    LORVANE_TRY_COMPARE(Outer(*window_), fittedOuter_, answerLimit);
    CheckFitted();
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    AwaitWindowManagerAnswer();
    CheckFitted();
}

void WindowFrameTest::maximiseRequestShowsNothing()
{
    // What the title bar's maximise button asks for, Qt's own decoration's on Wayland included.
    if (Desktop() == "weston")
        QSKIP("Weston ends the connection of a window that keeps its fixed size when configured "
              "maximised, and Qt 6.4 keeps it: left to choose, the program runs through XWayland "
              "there");
    QWindow* native = window_->windowHandle();
    const int before = recorder_.stateReports;
    // The program's requests to the window manager go to the root, where this connection
    // then sees them too.
    const xcb_window_t root = OnX11() ? Root() : xcb_window_t{XCB_WINDOW_NONE};
    std::uint32_t rootMask = 0;
    if (OnX11()) {
        const auto attributes = x11::Owned(
            xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), root), nullptr));
        QVERIFY(attributes != nullptr);
        rootMask = attributes->your_event_mask;
        const std::uint32_t watching = rootMask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(X(), root, XCB_CW_EVENT_MASK, &watching);
    }
    const int declinedBefore = configures_.maximisedDeclined;
    native->setWindowStates(Qt::WindowMaximized);
    if (OnX11()) {
        AwaitWindowManagerAnswer();
        // By the answer the program has seen the state the window manager put on the window,
        // and asked to leave it; the second answer comes after that request.
        AwaitWindowManagerAnswer();
        const auto held = [this] {
            const auto client = static_cast<xcb_window_t>(window_->winId());
            return NetWmStateHas(client, "_NET_WM_STATE_MAXIMIZED_VERT") ||
                   NetWmStateHas(client, "_NET_WM_STATE_MAXIMIZED_HORZ");
        };
        // sway keeps the state asked for, which it has no way to show; awesome keeps it after
        // the program asked to leave it, and may put it on the window only after it answered
        // the requests above. Either way the window shows as it was (below).
        if (!Sway()) {
            // One reading each time: the state may come between two.
            bool declined = false;
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    declined = !held() || configures_.maximisedDeclined > declinedBefore;
                    return declined;
                },
                answerLimit));
            QVERIFY2(declined, "the window manager holds the window maximised, and the program "
                               "did not ask it to leave the state");
        }
        xcb_change_window_attributes(X(), root, XCB_CW_EVENT_MASK, &rootMask);
        qInfo("maximised: %s", !held()  ? "declined"
                               : Sway() ? "held"
                                        : "held after the program declined it");
    } else {
        // A Wayland compositor answers set_maximized with a configure; one that put the window
        // in the state (mutter 48) answers the program's request to leave it with another.
        LORVANE_TRY_VERIFY2(recorder_.stateReports > before &&
                                !(recorder_.lastReported & Qt::WindowMaximized),
                            "the compositor holds the window maximised", answerLimit);
        QCoreApplication::processEvents();
    }
    CheckFitted();
    native->setWindowStates(Qt::WindowNoState);
    AwaitStateLeft(Qt::WindowMaximized);
    CheckFitted();
}

// A compositor that reported the state answers its end with a configure without it; one that
// never held the window in it may answer nothing.
void WindowFrameTest::AwaitStateLeft(Qt::WindowState state)
{
    if (OnX11())
        AwaitWindowManagerAnswer();
    else
        LORVANE_TRY_VERIFY(!(recorder_.lastReported & state), answerLimit);
}

void WindowFrameTest::fullscreenRequestLeavesTheSizeOrTheLayout()
{
    QWindow* native = window_->windowHandle();
    const int before = recorder_.stateReports;
    native->setWindowStates(Qt::WindowFullScreen);
    if (OnX11())
        AwaitWindowManagerAnswer();
    else
        LORVANE_TRY_VERIFY(recorder_.stateReports > before, answerLimit);
    QCoreApplication::processEvents();
    qInfo("full screen: client %s", qPrintable(Describe(window_->size())));
    // Where a desktop fills the screen past the limits, nothing in the window follows. A
    // Wayland window held full screen keeps its size without its decoration (Qt's own hides).
    if (Forced()) {
        CheckLayoutUnchanged();
    } else if (!OnX11() && native->windowStates().testFlag(Qt::WindowFullScreen)) {
        QCOMPARE(window_->size(), fittedClient_);
        CheckLayoutUnchanged();
    } else {
        CheckFitted();
    }
    native->setWindowStates(Qt::WindowNoState);
    AwaitStateLeft(Qt::WindowFullScreen);
    CheckLayoutUnchanged();
}

void WindowFrameTest::tileShowsThePanelBeyondTheLayout()
{
    const std::optional<QSize> tile = tile_;
    if (!tile)
        QSKIP("no tile is forced on the window here");
    CheckLayoutUnchanged();
    // Past the layout, to the right, below, and in the tile's far corner: the panel's own
    // background, not what the screen showed before the window.
    const QRgb background = window_->palette().color(QPalette::Window).rgb();
    const qreal ratio = window_->windowHandle()->devicePixelRatio();
    const QSize laid = (QSizeF(fittedClient_) * ratio).toSize();
    for (const QPoint at : {QPoint(laid.width() + 4, 4), QPoint(4, laid.height() + 4),
                            QPoint(tile->width() - 2, tile->height() - 2)}) {
        const bool beyond = at.x() >= laid.width() || at.y() >= laid.height();
        if (!beyond || at.x() >= tile->width() || at.y() >= tile->height())
            continue; // a tile smaller than the layout shows none of it
        LORVANE_TRY_COMPARE(QColor(ServerPixel(at)), QColor(background), answerLimit);
    }
    // The controls still work: a selector button turns, and lays out nothing anew.
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    QCOMPARE(window_->BTN(0)->text(), QString("-"));
    CheckLayoutUnchanged();
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    QCOMPARE(window_->BTN(0)->text(), QString("+"));
    CheckLayoutUnchanged();
}

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
