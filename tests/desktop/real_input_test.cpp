// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The real window under X11 with a window manager, driven by real X input (xdotool through the
// XTEST extension), as a user drives it: every action runs in the order it was given. An access
// key clicks at once, each press once and a held key once; a key given while a handler runs and
// before it opens the message box runs after the box is answered, in order; what is given while
// the box is shown is dropped. Run by desktop-session.

#include "gui_fixture.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <ctime>
#include <string>
#include <vector>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The X server's clock on this machine: milliseconds of the monotonic clock, as the server
// stamps its events.
qint64 ServerClockMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What ran: the window's handlers as they started, with the loop level they started on.
struct Started {
    std::string name;
    int index = -1;
    int depth = 0;
    int loopLevel = 0;
    qint64 ms = 0; // on the server's clock
};

class Trace final : public QObject {
public:
    explicit Trace(Form1Window& w) : w_(w)
    {
        w.SetMessagePresenter({}); // the real, modal box
        w.SetHandlerObserver([this](const EventGate::Call& call, bool entering) {
            if (!entering) {
                --depth_;
                return;
            }
            started.push_back({std::string(call.name), call.index, depth_,
                               QThread::currentThread()->loopLevel(), ServerClockMs()});
            ++depth_;
            if (onOuterStart && depth_ == 1)
                onOuterStart(started.back());
        });
        qApp->installEventFilter(this);
    }
    ~Trace() override { w_.SetHandlerObserver({}); }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    Trace(Trace&&) = delete;
    Trace& operator=(Trace&&) = delete;

    // The outermost handlers, as "BTN_Click(2)", in order; mouse moves left out.
    [[nodiscard]] QStringList Outer() const
    {
        QStringList out;
        for (const Started& s : started)
            if (s.depth == 0 && s.name != "Picture1_MouseMove")
                out << QString("%1(%2)").arg(s.name.c_str()).arg(s.index);
        return out;
    }

    // Empty when every handler that did not come from the running one's own statements started
    // as an outermost one, outside any box.
    [[nodiscard]] QString Violation() const
    {
        int outerLoop = 0;
        for (const Started& s : started) {
            if (s.depth == 0)
                outerLoop = s.loopLevel;
            else if (s.name != "vsb_change")
                return QString("%1(%2) started inside another handler")
                    .arg(s.name.c_str())
                    .arg(s.index);
            else if (s.loopLevel != outerLoop)
                return QString("%1 ran inside the message box").arg(s.name.c_str());
        }
        return {};
    }

    [[nodiscard]] bool Idle() const
    {
        return depth_ == 0 && QApplication::activeModalWidget() == nullptr;
    }

    std::vector<Started> started;
    std::vector<qint64> keyMs;         // server time stamps of the access keys pressed
    std::vector<qint64> keyReceivedMs; // and when the window received them
    std::function<void(const Started&)> onOuterStart;
    std::function<void(QMessageBox&)> onBoxShown;
    int boxes = 0;
    int repeats = 0; // a held access key's repeats that reached the window

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::AltModifier && key->key() != Qt::Key_Alt &&
                key->isAutoRepeat())
                ++repeats;
            if (key->modifiers() == Qt::AltModifier && key->key() != Qt::Key_Alt &&
                !key->isAutoRepeat()) {
                keyMs.push_back(static_cast<qint64>(key->timestamp()));
                keyReceivedMs.push_back(ServerClockMs());
            }
        }
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++boxes;
                if (onBoxShown)
                    onBoxShown(*box);
            }
        }
        return false;
    }

private:
    Form1Window& w_;
    int depth_ = 0;
};

// Runs xdotool with these commands, without waiting for it.
QProcess* Xdotool(QObject* parent, const QStringList& commands)
{
    auto* process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start("xdotool", commands);
    if (!process->waitForStarted())
        qFatal("xdotool did not start");
    return process;
}

// Runs xdotool and waits for it, the window's event loop running meanwhile.
bool XdotoolAndWait(QObject* parent, const QStringList& commands)
{
    QProcess* process = Xdotool(parent, commands);
    const bool finished =
        QTest::qWaitFor([process] { return process->state() == QProcess::NotRunning; }, 20000);
    return finished && process->exitCode() == 0;
}

// Where the pointer goes to click `widget`, on the screen.
QStringList At(QWidget* widget, QPoint inside = {-1, -1})
{
    if (inside.x() < 0)
        inside = widget->rect().center();
    const QPoint global = widget->mapToGlobal(inside);
    return {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())};
}

QStringList ClickOn(QWidget* widget)
{
    return At(widget) + QStringList{"click", "1"};
}

// Until `count` outermost handlers (mouse moves aside) have started and none is open, as the
// handlers report it; a guard against a hang, not a timing.
bool Settle(const Trace& trace, qsizetype count)
{
    return QTest::qWaitFor(
        [&trace, count] { return trace.Outer().size() >= count && trace.Idle(); }, 15000);
}

// A window as the user finds it, shown and active on the desktop, with the pointer off it.
struct Desktop {
    Desktop()
    {
        QProcess::execute("xdotool", {"mousemove", "0", "0"});
        gui = std::make_unique<Gui>();
    }
    Form1Window& w() { return gui->w(); }
    std::unique_ptr<Gui> gui;
};

} // namespace

class RealInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void accessKeysKeepTheUsersOrder_data();
    void accessKeysKeepTheUsersOrder();
    void inputBeforeTheBoxRunsAfterItAndInputDuringItIsDropped();
    void aClickBeforeTheBoxRunsAfterItInOrderWithKeys();
    void eachPressClicksAndAHeldKeyOnce();
    void destroyedFromOutsideClosesAndRunsNothingWaiting();
};

void RealInputTest::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs xdotool");
}

void RealInputTest::init()
{
    // The window's own fence must come back to it and to nothing else, and nothing the program
    // sends the server may be refused.
    QTest::failOnWarning(QRegularExpression("input fence|Unhandled client message|XCB error"));
}

void RealInputTest::accessKeysKeepTheUsersOrder_data()
{
    // What xdotool sends, in one run, 20 ms apart: kL is Alt+L, bN a click on BTN(N), oN a
    // click on OPT(N).
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("outer");
    QTest::newRow("Alt+O, then a click on Clear")
        << "kO b10" << QStringList{"BTN_Click(2)", "BTN_Click(10)"};
    QTest::newRow("Alt+O, then a click on green")
        << "kO o3" << QStringList{"BTN_Click(2)", "OPT_Click(3)"};
    QTest::newRow("Alt+X, then a click on go oval") << "kX b2" << QStringList{"BTN_Click(7)"};
    QTest::newRow("a click on go reminis, then Alt+L")
        << "b6 kL" << QStringList{"BTN_Click(6)", "BTN_Click(10)"};
}

void RealInputTest::accessKeysKeepTheUsersOrder()
{
    QFETCH(QString, input);
    QFETCH(QStringList, outer);
    Desktop desktop;
    Form1Window& w = desktop.w();
    Trace trace(w);
    QStringList commands;
    for (const QString& item : input.split(' ')) {
        const int n = item.mid(1).toInt();
        if (item[0] == 'k')
            commands << "key" << QString("alt+%1").arg(item[1].toLower());
        else
            commands << ClickOn(item[0] == 'b' ? static_cast<QWidget*>(w.BTN(n)) : w.OPT(n));
        commands << "sleep"
                 << "0.02";
    }
    QVERIFY(XdotoolAndWait(&w, commands));
    QVERIFY2(Settle(trace, outer.size()), qPrintable(trace.Outer().join(' ')));
    // The first key to its own button's handler start, on the server's clock; for the record,
    // not a check.
    if (input.startsWith('k') && !trace.keyMs.empty()) {
        const int button = input[1] == 'O' ? 2 : input[1] == 'X' ? 7 : 10;
        for (const Started& s : trace.started) {
            if (s.depth == 0 && s.name == "BTN_Click" && s.index == button) {
                qInfo("access key to handler start: %lld ms from its time stamp, %lld ms from "
                      "its receipt",
                      static_cast<long long>(s.ms - trace.keyMs.front()),
                      static_cast<long long>(s.ms - trace.keyReceivedMs.front()));
                break;
            }
        }
    }
    QCOMPARE(trace.Violation(), QString());
    QCOMPARE(trace.Outer(), outer);

    const QImage picture = desktop.gui->Picture();
    if (outer.contains("BTN_Click(10)") && outer.last() == "BTN_Click(10)")
        QCOMPARE(CountNotBlack(picture), 0);
    if (outer.contains("OPT_Click(3)")) {
        // Drawn in the pen of the moment the key was pressed: white, and nothing green.
        QVERIFY(CountColour(picture, Qt::white) > 0);
        QCOMPARE(CountColour(picture, QColor(0, 255, 0)), 0);
    }
    if (outer.last() == "BTN_Click(7)")
        QVERIFY(!w.isVisible());
}

void RealInputTest::eachPressClicksAndAHeldKeyOnce()
{
    Desktop desktop;
    Form1Window& w = desktop.w();
    Trace trace(w);
    QVERIFY(XdotoolAndWait(&w, {"key", "--delay", "10", "alt+o", "alt+o", "alt+o"}));
    QVERIFY(Settle(trace, 3));
    QCOMPARE(trace.Outer(), QStringList(3, "BTN_Click(2)"));

    // Held until a few of its repeats have reached the window, the server repeating soon and
    // fast for this session: its repeats click nothing.
    QCOMPARE(QProcess::execute("xset", {"r", "rate", "100", "50"}), 0);
    trace.started.clear();
    QVERIFY(XdotoolAndWait(&w, {"keydown", "alt+r"}));
    const bool repeated = QTest::qWaitFor([&trace] { return trace.repeats >= 3; }, 15000);
    QVERIFY(XdotoolAndWait(&w, {"keyup", "alt+r"}));
    QVERIFY(repeated);
    // Alt's release, the last of the keys let go, tells that the window has had all of them.
    QVERIFY(QTest::qWaitFor([] { return QGuiApplication::keyboardModifiers() == Qt::NoModifier; },
                            15000));
    QVERIFY(Settle(trace, 1));
    QCOMPARE(trace.Outer(), QStringList{"BTN_Click(6)"});
}

void RealInputTest::inputBeforeTheBoxRunsAfterItAndInputDuringItIsDropped()
{
    // Alt+O with a = 2 and f = abc draws a conic (the validation moves a's bar) and then shows
    // the message. Its handler is held, as a long drawing would hold it, until the user has
    // pressed Alt+C. Once the box is shown and active, the user clicks go reminis and presses
    // Alt+L, then answers the box with Return.
    Desktop desktop;
    Form1Window& w = desktop.w();
    desktop.gui->Type(0, "2");
    desktop.gui->Type(1, "abc");
    Trace trace(w);
    bool heldUntilGiven = false;
    trace.onOuterStart = [&](const Started& s) {
        if (s.name != "BTN_Click" || s.index != 2)
            return;
        // Waits without the event loop, as a handler does; the last command's reply means the
        // server has taken everything before it.
        QProcess* meanwhile = Xdotool(&w, {"key", "alt+c", "getmouselocation"});
        heldUntilGiven = meanwhile->waitForFinished(15000) && meanwhile->exitCode() == 0;
    };
    QProcess* during = nullptr;
    QTimer watch;
    trace.onBoxShown = [&](QMessageBox& box) {
        QObject::connect(&watch, &QTimer::timeout, &box, [&, box = &box] {
            if (during == nullptr && box->isActiveWindow())
                during =
                    Xdotool(&w, ClickOn(w.BTN(6)) + QStringList{"key", "alt+l", "key", "Return"});
        });
        watch.start(10);
    };
    QVERIFY(XdotoolAndWait(&w, {"key", "alt+o"}));
    QVERIFY(QTest::qWaitFor(
        [&] { return during != nullptr && during->state() == QProcess::NotRunning; }, 20000));
    watch.stop();
    QVERIFY(heldUntilGiven);
    QVERIFY2(Settle(trace, 2), qPrintable(trace.Outer().join(' ')));
    QCOMPARE(trace.Violation(), QString());
    QCOMPARE(trace.Outer(), (QStringList{"BTN_Click(2)", "BTN_Click(11)"}));
    QCOMPARE(trace.boxes, 1);
    QCOMPARE(w.State().CurveType, CurveProductOval);
}

void RealInputTest::aClickBeforeTheBoxRunsAfterItInOrderWithKeys()
{
    // While Alt+O's handler is held, before it opens the message, the user presses Alt+C, clicks
    // go reminis and presses Alt+L. All three run after the box is answered, in that order.
    Desktop desktop;
    Form1Window& w = desktop.w();
    desktop.gui->Type(1, "abc");
    Trace trace(w);
    QProcess* altO = nullptr;
    bool heldUntilGiven = false;
    trace.onOuterStart = [&](const Started& s) {
        if (s.name != "BTN_Click" || s.index != 2)
            return;
        // The handler starts on O's press, while Alt is still down: a click then is Alt+click,
        // which the window manager takes for a window move. The user's hand leaves Alt first.
        const bool released = altO->state() == QProcess::NotRunning || altO->waitForFinished(15000);
        QProcess* meanwhile = Xdotool(&w, QStringList{"key", "alt+c"} + ClickOn(w.BTN(6)) +
                                              QStringList{"key", "alt+l", "getmouselocation"});
        heldUntilGiven =
            released && meanwhile->waitForFinished(15000) && meanwhile->exitCode() == 0;
    };
    QProcess* answer = nullptr;
    QTimer watch;
    trace.onBoxShown = [&](QMessageBox& box) {
        QObject::connect(&watch, &QTimer::timeout, &box, [&, box = &box] {
            if (answer == nullptr && box->isActiveWindow())
                answer = Xdotool(&w, {"key", "Return"});
        });
        watch.start(10);
    };
    altO = Xdotool(&w, {"key", "alt+o"});
    QVERIFY(QTest::qWaitFor(
        [&] { return answer != nullptr && answer->state() == QProcess::NotRunning; }, 20000));
    watch.stop();
    QVERIFY(heldUntilGiven);
    QVERIFY2(Settle(trace, 4), qPrintable(trace.Outer().join(' ')));
    QCOMPARE(trace.Violation(), QString());
    QCOMPARE(trace.Outer(),
             (QStringList{"BTN_Click(2)", "BTN_Click(11)", "BTN_Click(6)", "BTN_Click(10)"}));
    QCOMPARE(trace.boxes, 1);
}

void RealInputTest::destroyedFromOutsideClosesAndRunsNothingWaiting()
{
    // Alt+O opens the box, with Alt+C given while its handler ran, waiting behind it. While the
    // box is shown, another client destroys the window: the box goes, the window closes as a
    // close closes it, and the waiting Alt+C never runs.
    Desktop desktop;
    Form1Window& w = desktop.w();
    desktop.gui->Type(1, "abc");
    Trace trace(w);
    trace.onOuterStart = [&](const Started& s) {
        if (s.name == "BTN_Click" && s.index == 2) {
            QProcess* meanwhile = Xdotool(&w, {"key", "alt+c", "getmouselocation"});
            QVERIFY(meanwhile->waitForFinished(15000));
        }
    };
    QProcess* destroyer = nullptr;
    QTimer watch;
    trace.onBoxShown = [&](QMessageBox& box) {
        QObject::connect(&watch, &QTimer::timeout, &box, [&, box = &box] {
            if (destroyer == nullptr && box->isActiveWindow())
                destroyer = Xdotool(&w, {"windowclose", QString::number(w.winId())});
        });
        watch.start(10);
    };
    QVERIFY(XdotoolAndWait(&w, {"key", "alt+o"}));
    QVERIFY(QTest::qWaitFor([&] { return !w.isVisible() && trace.Idle(); }, 15000));
    watch.stop();
    QVERIFY(destroyer != nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(trace.Outer(), QStringList{"BTN_Click(2)"});
}

QTEST_MAIN(RealInputTest)
#include "real_input_test.moc"
