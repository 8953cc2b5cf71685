// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The real window under X11 with a window manager, driven by real X input (xdotool through the
// XTEST extension), as a user drives it: every action runs in the order it was given. An access
// key clicks at once, each tap once however quick and a held key once; a key given while a
// handler runs and before it opens the message box runs after the box is answered, in order;
// what is given while the box is shown is dropped. A close given while a handler runs waits its
// turn as that input does and then ends the program; a close while the box is shown is refused;
// a window destroyed from outside ends it at any moment, with no box left. Run by
// desktop-session.

#include "gui_fixture.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <ctime>
#include <functional>
#include <set>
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
    // The time stamps of the access key presses that reached the window, a held key's repeats
    // included (each once, wherever Qt sent it on the way up to the window).
    std::set<qint64> pressStamps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::AltModifier && key->key() != Qt::Key_Alt)
                pressStamps.insert(static_cast<qint64>(key->timestamp()));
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

// Runs xdotool and waits for it without the event loop, as a held handler waits; the last
// command's reply means the server has taken everything before it.
bool GivenMeanwhile(QObject* parent, const QStringList& commands)
{
    QProcess* process = Xdotool(parent, commands + QStringList{"getmouselocation"});
    return process->waitForFinished(15000) && process->exitCode() == 0;
}

// Asks the window to close `count` times as its title bar's button does (the window manager's
// WM_DELETE_WINDOW), and waits, without the event loop, until the server has queued the request.
bool TitleBarClose(const QWidget& window, int count = 1)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(LORVANE_WM_DELETE, {QString::number(window.winId()), QString::number(count)});
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Runs the application's event loop as the program does, until the program ends; 1 when it has
// not ended within a bound, a guard against a hang, not a timing.
int RunUntilTheProgramEnds(const std::function<void()>& start)
{
    QTimer::singleShot(0, qApp, start);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(30000);
    return QApplication::exec();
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
    void eachTapClicksAndAHeldKeyOnce_data();
    void eachTapClicksAndAHeldKeyOnce();
    void aCloseEndsTheProgramAfterTheHandler_data();
    void aCloseEndsTheProgramAfterTheHandler();
    void aCloseWhileTheBoxIsShownIsRefused();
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

void RealInputTest::eachTapClicksAndAHeldKeyOnce_data()
{
    // What xdotool sends, which button the key clicks, how many clicks the user gave.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Alt+O three times, 10 ms apart")
        << QStringList{"key", "--delay", "10", "alt+o", "alt+o", "alt+o"} << 2 << 3;
    // Alt held, R tapped ten times: at 0 ms a tap's release and the next press share a time
    // stamp, as a held key's repeat does without detectable auto-repeat.
    for (const char* delay : {"0", "1", "2", "10"}) {
        QTest::addRow("Alt held, R tapped ten times, %s ms apart", delay)
            << (QStringList{"keydown", "alt", "key", "--delay", delay} + QStringList(10, "r") +
                QStringList{"keyup", "alt"})
            << 6 << 10;
    }
    // Held until a few of its repeats have reached the window (no commands: see below).
    QTest::newRow("Alt+R held") << QStringList{} << 6 << 1;
}

void RealInputTest::eachTapClicksAndAHeldKeyOnce()
{
    QFETCH(QStringList, commands);
    QFETCH(int, button);
    QFETCH(int, clicks);
    Desktop desktop;
    Form1Window& w = desktop.w();
    Trace trace(w);
    if (commands.isEmpty()) {
        // The server repeating soon and fast for this session: the key is let go once a few of
        // its repeats have come, which click nothing.
        QCOMPARE(QProcess::execute("xset", {"r", "rate", "100", "50"}), 0);
        QVERIFY(XdotoolAndWait(&w, {"keydown", "alt+r"}));
        const bool repeated =
            QTest::qWaitFor([&trace] { return trace.pressStamps.size() >= 4; }, 15000);
        QVERIFY(XdotoolAndWait(&w, {"keyup", "alt+r"}));
        QVERIFY2(repeated, "the held key did not repeat");
    } else {
        QVERIFY(XdotoolAndWait(&w, commands));
    }
    // Everything the server took from xdotool has reached the window once its reply comes.
    QVERIFY(XdotoolAndWait(&w, {"getmouselocation"}));
    QVERIFY2(Settle(trace, clicks), qPrintable(trace.Outer().join(' ')));
    QCOMPARE(trace.Outer(), QStringList(clicks, QString("BTN_Click(%1)").arg(button)));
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

void RealInputTest::aCloseEndsTheProgramAfterTheHandler_data()
{
    // Alt+O with f = abc opens the message box, and its handler is held until the user has
    // pressed Alt+C, closed the window (before the box) and pressed Alt+L. A close by the title
    // bar is input as the keys are: Alt+C before it runs after the box, the close ends the
    // program, and Alt+L after it never runs. A window destroyed from outside is no input: it
    // ends the program at once, before the box or while it is shown, and nothing waiting runs.
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("beforeTheBox");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QStringList>("outer");
    QTest::newRow("title bar's close before the box")
        << "title bar" << true << 1 << QStringList{"BTN_Click(2)", "BTN_Click(11)"};
    QTest::newRow("destroyed before the box")
        << "destroy" << true << 0 << QStringList{"BTN_Click(2)"};
    QTest::newRow("destroyed while the box is shown")
        << "destroy" << false << 1 << QStringList{"BTN_Click(2)"};
}

void RealInputTest::aCloseEndsTheProgramAfterTheHandler()
{
    QFETCH(QString, close);
    QFETCH(bool, beforeTheBox);
    QFETCH(int, boxes);
    QFETCH(QStringList, outer);
    Desktop desktop;
    Form1Window& w = desktop.w();
    desktop.gui->Type(1, "abc");
    Trace trace(w);
    qint64 closedMs = 0;
    const auto closeNow = [&] {
        closedMs = ServerClockMs();
        return close == "destroy" ? GivenMeanwhile(&w, {"windowclose", QString::number(w.winId())})
                                  : TitleBarClose(w);
    };
    bool given = false;
    trace.onOuterStart = [&](const Started& s) {
        if (s.name == "BTN_Click" && s.index == 2)
            given = GivenMeanwhile(&w, {"key", "alt+c"}) && (!beforeTheBox || closeNow()) &&
                    GivenMeanwhile(&w, {"key", "alt+l"});
    };
    bool shownWithTheWindow = false;
    bool answered = false;
    QTimer watch;
    trace.onBoxShown = [&](QMessageBox& box) {
        shownWithTheWindow = w.isVisible();
        QObject::connect(&watch, &QTimer::timeout, &box, [&, box = &box] {
            if (answered || !box->isActiveWindow())
                return;
            answered = true;
            if (beforeTheBox) {
                closedMs = ServerClockMs();
                Xdotool(&w, {"key", "Return"});
            } else {
                given = closeNow();
            }
        });
        watch.start(10);
    };
    const int status = RunUntilTheProgramEnds([&] { Xdotool(&w, {"key", "alt+o"}); });
    const qint64 endedMs = ServerClockMs();
    watch.stop();
    // Killed halfway, xdotool would leave a key down for the next test.
    for (QProcess* process : w.findChildren<QProcess*>())
        QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(15000));
    QCOMPARE(status, 0);
    qInfo("ended %lld ms after the %s", static_cast<long long>(endedMs - closedMs),
          beforeTheBox && boxes > 0 ? "box was answered" : "close was given");
    QVERIFY(given);
    QCOMPARE(trace.boxes, boxes);
    if (boxes > 0 && beforeTheBox)
        QVERIFY2(shownWithTheWindow, "the box was shown with the window closed");
    QVERIFY(!w.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(trace.Outer(), outer);
}

void RealInputTest::aCloseWhileTheBoxIsShownIsRefused()
{
    // Twice in a row: f = abc and Alt+O open the box; while it is shown, the title bar's
    // close is given twice, and Return answers the box. The close is refused as any input to
    // the window then is: the window stays and takes what comes next. A close once the box is
    // answered ends the program.
    Desktop desktop;
    Form1Window& w = desktop.w();
    Trace trace(w);
    bool closesGiven = true;
    QProcess* answer = nullptr;
    QTimer watch;
    trace.onBoxShown = [&](QMessageBox& box) {
        QObject::connect(&watch, &QTimer::timeout, &box, [&, box = &box] {
            if (answer != nullptr || !box->isActiveWindow())
                return;
            closesGiven = TitleBarClose(w, 2) && closesGiven;
            answer = Xdotool(&w, {"key", "Return"});
        });
        watch.start(10);
    };
    for (int entry = 1; entry <= 2; ++entry) {
        // The refusal puts a value of its own in f.
        desktop.gui->Type(1, "abc");
        answer = nullptr;
        QVERIFY(XdotoolAndWait(&w, {"key", "alt+o"}));
        QVERIFY2(QTest::qWaitFor(
                     [&] { return answer != nullptr && answer->state() == QProcess::NotRunning; },
                     20000),
                 qPrintable(QString("%1 boxes; %2").arg(trace.boxes).arg(trace.Outer().join(' '))));
        watch.stop();
        QVERIFY2(Settle(trace, entry), qPrintable(trace.Outer().join(' ')));
        QVERIFY(closesGiven);
        QCOMPARE(trace.boxes, entry);
        QVERIFY(w.isVisible());
        QCOMPARE(trace.Outer(), QStringList(entry, "BTN_Click(2)"));
    }
    QCOMPARE(RunUntilTheProgramEnds([&] { QVERIFY(TitleBarClose(w)); }), 0);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(RealInputTest)
#include "real_input_test.moc"
