// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Every user action runs to completion and in the order it was given: an access key clicks at
// once, and clicks queued before the real, modal message box opened run after the handler that
// opened it, in the order they came; input that the open box blocks is dropped. Bursts are sent
// without waiting, with Qt's own timers running, and the box is the real QMessageBox::exec,
// answered by a key from its own event loop, once what was queued before it has come.

#include "gui_fixture.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QThread>

#include <algorithm>

#include <string>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// What happened, in order: handler starts and returns, the box opening and being answered, the
// window closing.
struct Step {
    enum Kind { Enter, Exit, BoxShown, BoxAnswered, WindowClosed } kind;
    std::string name;
    int index = -1;
    int depth = 0;     // handlers open when it happened
    int loopLevel = 0; // event loops running when it happened
};

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// Records the window's handlers and answers every real message box with Return from the box's
// own event loop, behind whatever was queued when it showed.
class Recorder final : public QObject {
public:
    explicit Recorder(Form1Window& w) : w_(w)
    {
        w.SetMessagePresenter({}); // the real, modal box
        w.SetHandlerObserver([this](const EventGate::Call& call, bool entering) {
            if (!entering)
                --depth_;
            steps.push_back({entering ? Step::Enter : Step::Exit, std::string(call.name),
                             call.index, depth_, LoopLevel()});
            if (entering) {
                ++depth_;
                if (onEnter)
                    onEnter(steps.back());
            }
        });
        qApp->installEventFilter(this);
    }
    ~Recorder() override { w_.SetHandlerObserver({}); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    Recorder(Recorder&&) = delete;
    Recorder& operator=(Recorder&&) = delete;

    // The indices of the buttons whose handler ran as an outermost one, in order.
    [[nodiscard]] QList<int> OuterClicks() const
    {
        QList<int> out;
        for (const Step& s : steps)
            if (s.kind == Step::Enter && s.name == "BTN_Click" && s.depth == 0)
                out.push_back(s.index);
        return out;
    }

    // Empty when no button's handler started inside another handler and no handler at all ran
    // inside an event loop opened by a handler; otherwise what happened.
    [[nodiscard]] QString Violation() const
    {
        int outerLoop = 0;
        for (const Step& s : steps) {
            if (s.kind != Step::Enter)
                continue;
            if (s.depth == 0)
                outerLoop = s.loopLevel;
            else if (s.name == "BTN_Click")
                return QString("BTN_Click(%1) started inside another handler").arg(s.index);
            else if (s.loopLevel != outerLoop)
                return QString("%1 ran inside the message box").arg(s.name.c_str());
        }
        return {};
    }

    // No handler is open and no box is shown.
    [[nodiscard]] bool Idle() const
    {
        return depth_ == 0 && QApplication::activeModalWidget() == nullptr;
    }

    // Position of the first step of that kind (and name), or -1.
    [[nodiscard]] int First(Step::Kind kind, const std::string& name = {}, int index = -1) const
    {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].kind == kind && (name.empty() || steps[i].name == name) &&
                (index < 0 || steps[i].index == index))
                return static_cast<int>(i);
        return -1;
    }

    std::vector<Step> steps;
    std::vector<QString> messages;
    std::function<void(const Step&)> onEnter;
    std::function<void()> onBoxShown;
    // What the user does once the box is shown, before answering it, in the box's event loop.
    std::function<void()> whileShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &w_ && event->type() == QEvent::Close) {
            steps.push_back({Step::WindowClosed, {}, -1, depth_, LoopLevel()});
        } else if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                steps.push_back({Step::BoxShown, {}, -1, depth_, LoopLevel()});
                messages.push_back(box->text());
                if (onBoxShown)
                    onBoxShown();
                QMetaObject::invokeMethod(
                    box,
                    [this, box] {
                        if (whileShown)
                            whileShown();
                        steps.push_back({Step::BoxAnswered, {}, -1, depth_, LoopLevel()});
                        QTest::keyClick(box, Qt::Key_Return);
                    },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Form1Window& w_;
    int depth_ = 0;
};

void AltKey(Form1Window& w, char letter)
{
    // Headless, closing a box leaves no window active, where a desktop hands the activation back.
    if (w.isVisible() && QApplication::activeModalWidget() == nullptr &&
        QApplication::activeWindow() != &w) {
        w.activateWindow();
        if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 5000))
            qWarning("the window did not become active again");
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &w, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')),
                    Qt::AltModifier);
}

// A click the toolkit has queued and not yet delivered.
void PostClick(QWidget* button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

// Until `clicks` buttons have run their handlers as outermost ones, the box is closed and no
// handler is open: what the handlers themselves report, whatever the buttons look like.
bool Settle(const Recorder& rec, qsizetype clicks)
{
    return QTest::qWaitFor(
        [&rec, clicks] { return rec.OuterClicks().size() >= clicks && rec.Idle(); }, 10000);
}

std::int16_t CurveOf(int button)
{
    return button == 2 ? CurveConic : button == 6 ? CurveLemniscate : CurveProductOval;
}

} // namespace

class EventOrderTest : public QObject {
    Q_OBJECT

private slots:
    void burstsRunOneAtATime_data();
    void burstsRunOneAtATime();
    void blockedInputStaysDropped();
    void exitAmongThemEndsTheProgramAfterTheBox_data();
    void exitAmongThemEndsTheProgramAfterTheBox();
    void clickOutOfTheEventLoopNestsWhatItRaises();
    void dragInterruptedByTheBoxShowsTheThumbAtItsValue();
    void waitingActionThatClosesForgetsTheOthers();
    void heldAccessKeyClicksOnce();
};

void EventOrderTest::burstsRunOneAtATime_data()
{
    // A burst: kL presses Alt+L, bN clicks BTN(N) with the mouse, qN queues a click on BTN(N)
    // as the next button's handler starts. With a = 2 and f = abc the first validation
    // moves a's bar (a nested redraw, raised from code) and then opens the box.
    QTest::addColumn<QString>("burst");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("Alt+O Alt+C") << "kO kC" << QList<int>{2, 11};
    QTest::newRow("Alt+C Alt+O") << "kC kO" << QList<int>{11, 2};
    QTest::newRow("Alt+O Alt+L Alt+R") << "kO kL kR" << QList<int>{2, 10, 6};
    QTest::newRow("Alt+R, then a click on go oval") << "kR b2" << QList<int>{6, 2};
    QTest::newRow("a click on go reminis queued as Alt+O's handler starts")
        << "q6 kO" << QList<int>{2, 6};
    QTest::newRow("a click on go lorvane, clicks on go oval and go reminis queued behind it")
        << "q2 q6 b11" << QList<int>{11, 2, 6};
}

void EventOrderTest::burstsRunOneAtATime()
{
    QFETCH(QString, burst);
    QFETCH(QList<int>, order);
    Gui gui;
    Form1Window& w = gui.w();
    gui.Type(0, "2");
    gui.Type(1, "abc");
    Recorder rec(w);

    std::vector<int> queued;
    QList<int> ranBeforeBox;
    rec.onEnter = [&](const Step& s) {
        if (s.name == "BTN_Click" && s.depth == 0) {
            for (const int b : queued)
                PostClick(w.BTN(b));
            queued.clear();
        }
    };
    rec.onBoxShown = [&] { ranBeforeBox = rec.OuterClicks(); };
    for (const QString& item : burst.split(' ')) {
        const int n = item.mid(1).toInt();
        if (item[0] == 'k')
            AltKey(w, item[1].toLatin1());
        else if (item[0] == 'b')
            QTest::mouseClick(w.BTN(n), Qt::LeftButton);
        else
            queued.push_back(n);
    }
    for (const int b : queued)
        PostClick(w.BTN(b));
    // Each element of the burst is one click.
    QVERIFY(Settle(rec, order.size()));

    QCOMPARE(rec.Violation(), QString());
    QCOMPARE(rec.OuterClicks(), order);
    QCOMPARE(rec.messages.size(), 1U);
    QCOMPARE(rec.messages[0], QString("par are only 0<par<10 and not A=F"));
    // Behind the open box, what the user gave up to the first go button that validates had
    // run, and nothing after it.
    const auto opener =
        std::find_if(order.begin(), order.end(), [](int b) { return b == 2 || b == 11; });
    QCOMPARE(ranBeforeBox, QList<int>(order.begin(), opener + 1));
    // The box ran its own event loop, inside the first handler.
    const Step& answered = rec.steps[static_cast<std::size_t>(rec.First(Step::BoxAnswered))];
    QVERIFY(answered.loopLevel > rec.steps[0].loopLevel);
    QVERIFY(answered.depth >= 1);
    // Raised from code, still nested: the first validation moves a's bar from 0 to 30.
    const int nested = rec.First(Step::Enter, "vsb_change", 0);
    QVERIFY(nested >= 0);
    QCOMPARE(rec.steps[static_cast<std::size_t>(nested)].depth, 1);
    QCOMPARE(w.vsb(0)->value(), 30);

    // The last go button decides what is drawn and ticked, after the refused f became 1.
    int lastGo = -1;
    for (const int b : order)
        if (b == 2 || b == 6 || b == 11)
            lastGo = b;
    QCOMPARE(w.State().CurveType, CurveOf(lastGo));
    for (const int i : {0, 1, 4})
        QCOMPARE(w.chk(i)->isChecked(), i == CurveOf(lastGo));
    QCOMPARE(gui.Text(1), QString("1"));
    // What the last of them drew reached the screen too, not only the off-screen image.
    QCOMPARE(PictureOnScreen(w), w.Picture1()->Image().convertToFormat(QImage::Format_RGB32));
}

void EventOrderTest::blockedInputStaysDropped()
{
    // What the user sends while the box is open reaches the window through the window system,
    // which the box blocks: nothing of it runs, now or later.
    Gui gui;
    Form1Window& w = gui.w();
    gui.Type(1, "abc");
    Recorder rec(w);
    QWindow* window = w.windowHandle();
    bool sent = false;
    rec.whileShown = [&] {
        // From inside the box's own event loop, as the user's input would come.
        sent = QApplication::activeModalWidget() != nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          w.BTN(6)->mapTo(&w, w.BTN(6)->rect().center()));
        QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
        QTest::mouseMove(window, w.Picture1()->mapTo(&w, QPoint(10, 10)));
        sent = sent && QApplication::activeModalWidget() != nullptr;
    };
    QTest::mouseClick(w.BTN(2), Qt::LeftButton);
    QVERIFY(Settle(rec, 1));
    QVERIFY(sent);
    QCOMPARE(rec.Violation(), QString());
    QCOMPARE(rec.OuterClicks(), QList<int>{2});
    QCOMPARE(rec.First(Step::Enter, "Picture1_MouseMove"), -1);
    QCOMPARE(rec.messages.size(), 1U);
}

void EventOrderTest::exitAmongThemEndsTheProgramAfterTheBox_data()
{
    // Alt+O opens the box; the keys pressed after it, before the box opened, wait for it: the
    // program ends only once the box has been answered, and what came after Alt+X never runs.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("curve");
    QTest::newRow("Alt+O Alt+C Alt+X") << "OCX" << QList<int>{2, 11, 7} << int{CurveProductOval};
    QTest::newRow("Alt+O Alt+X Alt+C") << "OXC" << QList<int>{2, 7} << int{CurveConic};
}

void EventOrderTest::exitAmongThemEndsTheProgramAfterTheBox()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, order);
    QFETCH(int, curve);
    Gui gui;
    Form1Window& w = gui.w();
    gui.Type(0, "2");
    gui.Type(1, "abc");
    Recorder rec(w);
    QTimer::singleShot(0, &w, [&w, keys] {
        for (const QChar key : keys)
            AltKey(w, key.toLatin1());
    });
    // Only a guard against a hang: a program that does not end fails with 1.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(30000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(DeliverPosted()); // a click still pending would come now

    QVERIFY(!w.isVisible());
    QCOMPARE(rec.Violation(), QString());
    QCOMPARE(rec.OuterClicks(), order);
    const int answered = rec.First(Step::BoxAnswered);
    const int closed = rec.First(Step::WindowClosed);
    QVERIFY(answered >= 0);
    QVERIFY2(closed > answered, "the window closed while the box was open");
    for (auto i = static_cast<std::size_t>(closed); i < rec.steps.size(); ++i)
        QVERIFY2(rec.steps[i].kind != Step::Enter, "a handler ran after the window closed");
    QCOMPARE(int{w.State().CurveType}, curve);
}

// A real session's clicks come out of the event loop, one level above start-up's handlers. The
// first such click after start-up still runs what its handler raises from code nested: the go
// button's validation moves a's bar to the typed 2, and the bar's handler runs inside it.
void EventOrderTest::clickOutOfTheEventLoopNestsWhatItRaises()
{
    Gui gui;
    Form1Window& w = gui.w();
    w.TXT(0)->setText("2");
    Recorder rec(w);
    QEventLoop loop;
    QTimer::singleShot(0, &w, [&] {
        QTest::mouseClick(w.BTN(2), Qt::LeftButton);
        loop.quit();
    });
    loop.exec();

    const int click = rec.First(Step::Enter, "BTN_Click", 2);
    QVERIFY(click >= 0);
    QVERIFY(rec.steps[static_cast<std::size_t>(click)].loopLevel >= 1);
    const int nested = rec.First(Step::Enter, "vsb_change", 0);
    QVERIFY(nested > click);
    QCOMPARE(rec.steps[static_cast<std::size_t>(nested)].depth, 1);
    QCOMPARE(rec.Violation(), QString());
}

void EventOrderTest::dragInterruptedByTheBoxShowsTheThumbAtItsValue()
{
    // The user holds f's thumb and drags it, presses Alt+O, and releases over the box, which
    // takes the release; then answers the box. The bar notifies nothing, and shows its thumb
    // where its value puts it, as a bar of the same place and value that nobody dragged.
    Gui gui;
    Form1Window& w = gui.w();
    gui.Type(1, "abc");
    Recorder rec(w);
    PanelScrollBar* bar = w.vsb(1);
    const QRect groove = bar->PartRect(QStyle::SC_ScrollBarGroove);
    const QPoint grab = bar->PartRect(QStyle::SC_ScrollBarSlider).center();
    const QPoint to(grab.x(), groove.top() + groove.height() * 3 / 4);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(bar->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QVERIFY(bar->sliderPosition() != bar->value()); // dragged
    AltKey(w, 'O');
    QVERIFY(Settle(rec, 1));
    QCOMPARE(rec.messages.size(), 1U);
    QCOMPARE(rec.First(Step::Enter, "vsb_change", 1), -1);

    PanelScrollBar unmoved(&w);
    unmoved.setStyle(bar->style());
    unmoved.setGeometry(bar->geometry());
    unmoved.setRange(bar->minimum(), bar->maximum());
    unmoved.setPageStep(bar->pageStep());
    unmoved.setValue(bar->value());
    unmoved.show();
    QCOMPARE(bar->PartRect(QStyle::SC_ScrollBarSlider),
             unmoved.PartRect(QStyle::SC_ScrollBarSlider));
    // The pixels: where the thumb is drawn, rows 0 to the bar's height, across its middle.
    const auto thumbRows = [](QWidget& b) {
        const QImage image = b.grab().toImage();
        QList<QRgb> column;
        for (int y = 0; y < image.height(); ++y)
            column.push_back(image.pixel(image.width() / 2, y));
        return column;
    };
    QCOMPARE(thumbRows(*bar), thumbRows(unmoved));
}

// Two actions wait for a loop the outermost handler opened; the first closes the window. The
// second is forgotten, and the gate, opened again, runs what comes next as before.
void EventOrderTest::waitingActionThatClosesForgetsTheOthers()
{
    QStringList ran;
    EventGate gate([&ran] { ran << "after outermost"; });
    gate.Run({"opens a loop"}, [&] {
        QEventLoop loop; // as a modal box runs one
        QTimer::singleShot(0, &loop, [&] {
            gate.Run({"closes"}, [&] {
                ran << "closes";
                gate.SetOpen(false);
            });
            gate.Run({"forgotten"}, [&] { ran << "forgotten"; });
            loop.quit();
        });
        loop.exec();
        ran << "loop ended";
    });
    QCOMPARE(ran, (QStringList{"loop ended", "after outermost", "closes", "after outermost"}));
    gate.SetOpen(true);
    gate.Run({"next"}, [&] { ran << "next"; });
    QCOMPARE(ran.mid(4), (QStringList{"next", "after outermost"}));
}

// A held access key clicks its button once. Its repeats click nothing, whether Qt tells them as
// repeats or they come only as a release and a press of the key with one time stamp; a press at
// the time stamp of another key's release is a press of its own. Space on the focused button
// clicks it as it is released.
void EventOrderTest::heldAccessKeyClicksOnce()
{
    Gui gui;
    Form1Window& w = gui.w();
    int clicks = 0;
    w.SetHandlerObserver([&clicks](const EventGate::Call& call, bool entering) {
        if (entering && call.name == "BTN_Click" && call.index == 11)
            ++clicks;
    });
    // As Qt delivers an access key: the shortcut override to the focus widget, then the
    // shortcut to its button.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    const auto key = [focus, &w](QEvent::Type type, int code, quint64 stamp, bool repeat) {
        QKeyEvent event(type == QEvent::KeyPress ? QEvent::ShortcutOverride : type, code,
                        Qt::AltModifier, QString(), repeat);
        event.setTimestamp(stamp);
        QApplication::sendEvent(focus, &event);
        if (type == QEvent::KeyPress) {
            QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_C), 0);
            QApplication::sendEvent(w.BTN(11), &shortcut);
        }
    };
    key(QEvent::KeyPress, Qt::Key_C, 1000, false);
    QCOMPARE(clicks, 1);
    key(QEvent::KeyPress, Qt::Key_C, 1100, true); // told as a repeat
    QCOMPARE(clicks, 1);
    key(QEvent::KeyRelease, Qt::Key_C, 1200, false);
    key(QEvent::KeyPress, Qt::Key_C, 1200, false); // a repeat told only by its time stamp
    QCOMPARE(clicks, 1);
    key(QEvent::KeyRelease, Qt::Key_C, 1300, false);
    key(QEvent::KeyRelease, Qt::Key_M, 1400, false);
    key(QEvent::KeyPress, Qt::Key_C, 1400, false); // pressed as another key is released
    QCOMPARE(clicks, 2);
    key(QEvent::KeyRelease, Qt::Key_C, 1500, false);

    w.BTN(11)->setFocus();
    QTest::keyPress(w.BTN(11), Qt::Key_Space);
    QCOMPARE(clicks, 2);
    QTest::keyRelease(w.BTN(11), Qt::Key_Space);
    QCOMPARE(clicks, 3);
}

QTEST_MAIN(EventOrderTest)
#include "event_order_test.moc"
