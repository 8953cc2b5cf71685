// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The real window on a real desktop, run by desktop-session under X11 window managers and
// Wayland compositors: whatever the frame, none included, the grid keeps its units, the client
// area holds the picture and every control from the first expose on, and no resize, maximise or
// fullscreen request changes what the window shows; a selector button brings a size the desktop
// forced back to the fitted one. Each step waits for the desktop's answer to what it asked,
// never for a time.

#include "toolkit_boundary.h"
#include "try_wait.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace lorvane;

namespace {

// Long enough for any desktop under load and the sanitizers; the steps end at the answer.
constexpr int answerLimit = 30000;

// The client sizes at which the native window was exposed, from the first expose on, as Qt has
// them and, on X11, as the server held them then, and the window states the platform reported (on
// Wayland one for each configure the compositor sent).
class WindowRecorder final : public QObject {
public:
    // The client's size on the server, in the window's own pixels; unset off X11.
    std::function<QSize()> serverSize;
    std::vector<QSize> exposedSizes;
    std::vector<QSize> exposedServerSizes;
    int stateReports = 0;
    Qt::WindowStates lastReported;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr)
            return false;
        if (event->type() == QEvent::Expose && window->isExposed()) {
            exposedSizes.push_back(window->size());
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
// request of this connection that the server had dealt with when the event arose.
class ConfigureRecorder final : public QAbstractNativeEventFilter {
public:
    xcb_window_t window = XCB_WINDOW_NONE;
    int configures = 0;
    std::uint16_t lastSequence = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
            reinterpret_cast<xcb_configure_notify_event_t*>(event)->window == window) {
            ++configures;
            lastSequence = event->sequence;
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

QSize Frame(const QWidget& w)
{
    return w.frameGeometry().size() - w.size();
}

bool OnX11()
{
    return QGuiApplication::platformName() == "xcb";
}

xcb_connection_t* X()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
}

xcb_atom_t Atom(const char* name)
{
    const auto cookie = xcb_intern_atom(X(), 0, static_cast<std::uint16_t>(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(X(), cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A property of 32-bit values as the X server holds it; none when the window has no such.
std::optional<std::vector<std::uint32_t>> Property(xcb_window_t window, const char* name)
{
    const auto cookie =
        xcb_get_property(X(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(X(), cookie, nullptr), &free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<std::uint32_t>(values, values + count);
}

// The window's geometry on the server, in the screen's pixels.
QRect ServerGeometry(xcb_window_t window)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(
        xcb_get_geometry_reply(X(), xcb_get_geometry(X(), window), nullptr), &free);
    return reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
}

bool Supported(const char* name)
{
    const auto atoms = Property(Root(), "_NET_SUPPORTED");
    return atoms && std::find(atoms->begin(), atoms->end(), Atom(name)) != atoms->end();
}

// What the window manager's frame adds to the client, as the server holds it: the window
// manager's own account (_NET_FRAME_EXTENTS) where it gives one, which leaves out invisible
// borders, else the outermost window below the root that contains the client; in the window's
// own pixels, rounded side by side as Qt scales margins. None before the window manager has
// framed the window.
std::optional<QSize> ServerFrame(xcb_window_t client, qreal ratio)
{
    const auto scaled = [ratio](std::int64_t pixels) { return qRound(double(pixels) / ratio); };
    if (Supported("_NET_FRAME_EXTENTS")) {
        // Left, right, top, bottom.
        const auto extents = Property(client, "_NET_FRAME_EXTENTS");
        if (!extents || extents->size() != 4)
            return std::nullopt;
        const auto& e = *extents;
        return QSize(scaled(e[0]) + scaled(e[1]), scaled(e[2]) + scaled(e[3]));
    }
    xcb_window_t outer = client;
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(X(), xcb_query_tree(X(), outer), nullptr), &free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        outer = tree->parent;
    }
    if (outer == client)
        return QSize(0, 0);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
        xcb_translate_coordinates_reply(X(), xcb_translate_coordinates(X(), client, outer, 0, 0),
                                        nullptr),
        &free);
    if (!at)
        return std::nullopt;
    const QRect outerRect = ServerGeometry(outer);
    const QRect clientRect = ServerGeometry(client);
    const int left = at->dst_x;
    const int top = at->dst_y;
    const int right = outerRect.width() - clientRect.width() - left;
    const int bottom = outerRect.height() - clientRect.height() - top;
    return QSize(scaled(left) + scaled(right), scaled(top) + scaled(bottom));
}

bool HasWindowManager()
{
    return Property(Root(), "_NET_SUPPORTING_WM_CHECK").has_value();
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

private:
    QSize ExpectedClient(QSize frame) const;
    QSize ServerSize() const;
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
        qApp->installNativeEventFilter(&configures_);
        recorder_.serverSize = [this] { return ServerSize(); };
    }
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), answerLimit));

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
            return frame && Frame(*window_) == *frame &&
                   window_->size() == ExpectedClient(*frame) &&
                   ServerSize() == ExpectedClient(*frame);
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
    fittedOuter_ = window_->frameGeometry().size();
    fittedClient_ = window_->size();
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
    QCOMPARE(window_->size(), ExpectedClient(Frame(*window_)));
    QCOMPARE(window_->frameGeometry().size(), ExpectedClient(Frame(*window_)) + Frame(*window_));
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
    QVERIFY(!recorder_.exposedSizes.empty());
    for (const QSize& size : recorder_.exposedSizes)
        QCOMPARE(size, fittedClient_);
    for (const QSize& onServer : recorder_.exposedServerSizes)
        QCOMPARE(onServer, fittedClient_);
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
    const auto roundTrip = [] {
        free(xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr));
    };
    if (Sway()) {
        // sway answers no configure request that changes nothing; its control socket is served
        // by the same loop as its X connection, so two replies come after the requests the X
        // server passed on before them.
        roundTrip();
        for (int i = 0; i < 2; ++i)
            QCOMPARE(QProcess::execute(Swaymsg(), {"-q", "-t", "get_version"}), 0);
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
    QCoreApplication::processEvents();
}

// The desktop made the window another size, as Qt or the X server has it.
bool WindowFrameTest::Forced() const
{
    return window_->size() != fittedClient_ || (OnX11() && ServerSize() != fittedClient_);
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
    QCOMPARE(window_->size(), fittedClient_);
    QCOMPARE(window_->frameGeometry().size(), fittedOuter_);
    if (OnX11())
        QCOMPARE(ServerSize(), fittedClient_);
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
        LORVANE_TRY_VERIFY(QProcess::execute(Swaymsg(), {"-q", window, "nop"}) == 0, answerLimit);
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
    LORVANE_TRY_COMPARE(window_->frameGeometry().size(), fittedOuter_, answerLimit);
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
    native->setWindowStates(Qt::WindowMaximized);
    if (OnX11()) {
        AwaitWindowManagerAnswer();
        // sway keeps the state asked for, which it has no way to show.
        if (!Sway())
            QVERIFY2(!NetWmStateHas(static_cast<xcb_window_t>(window_->winId()),
                                    "_NET_WM_STATE_MAXIMIZED_VERT"),
                     "the window manager holds the window maximised");
    } else {
        // A Wayland compositor answers set_maximized with a configure.
        LORVANE_TRY_VERIFY(recorder_.stateReports > before, answerLimit);
        QCoreApplication::processEvents();
        QVERIFY2(!(native->windowStates() & Qt::WindowMaximized),
                 "the compositor holds the window maximised");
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
    // Where a desktop fills the screen past the limits, nothing in the window follows.
    if (Forced())
        CheckLayoutUnchanged();
    else
        CheckFitted();
    native->setWindowStates(Qt::WindowNoState);
    AwaitStateLeft(Qt::WindowFullScreen);
    CheckLayoutUnchanged();
}

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
