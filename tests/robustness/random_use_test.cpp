// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// A seeded run of random user actions on the real window, headless, with the invariants checked
// after every action. The run happens in a child process (this program with --replay, the
// actions on its standard input), so that a crash or a hang fails like a broken invariant, and
// the failing list can be shrunk by replaying candidates, each from a fresh window.
//
// LORVANE_RANDOM_SEED and LORVANE_RANDOM_ACTIONS choose the run. A printed sequence replays with
//     echo '<actions>' | random_use_test --replay

#include "hostile_texts.h"
#include "parameter_entry.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace lorvane;
using namespace lorvane::test;

namespace {

constexpr std::uint64_t DefaultSeed = 20261222;
constexpr std::uint64_t DefaultActions = 3000;
// Hang guards, not timing: an action must return within this, and a child that reports no
// progress for the second figure is taken as hung. A minute, as a loaded machine under the
// sanitizers took 12 s for an action that takes milliseconds.
constexpr qint64 ActionMs = 60000;
constexpr int SilentChildMs = 60000;
// Shrinking a failure starts no further run after this.
constexpr qint64 ShrinkBudgetMs = 150000;
// QtTest's own watchdog must outlast the longest test the count allows: the run, one more run
// begun within the shrinking budget, and the last run of the shortest list. An action takes
// about 11 ms under the sanitizers; each is allowed ten times that.
constexpr qint64 AllowedMsPerAction = 110;

qint64 WatchdogMs(std::uint64_t actions)
{
    const qint64 ms =
        300000 + ShrinkBudgetMs +
        3 * static_cast<qint64>(std::min<std::uint64_t>(actions, 1U << 24)) * AllowedMsPerAction;
    return std::min<qint64>(ms, std::numeric_limits<int>::max());
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    return std::strtoull(text, nullptr, 10);
}

// The actions, as short tokens that print and parse back
//  b<i>       click BTN(i)                  k<L>      Alt+L (O, R, C, L, X)
//  o<i>       click OPT(i)                  c<l|m|0|1|4>  click a check box
//  s<bar><p>  click arrow u/d or trough U/D of bar z (zoom), a or f
//  y<bar><k>  key on the focused bar: u/d arrows, U/D pages, h Home, e End
//  t<bar><n>  drag the thumb to n per mille of the groove and release
//  x<box>:<n> enter hostile text n into TXT(box); x<box>=<text> enter that text
//  m<x>,<y>   move the mouse over the picture, per mille of its size
//  B<e>+<e>.. a burst sent without waiting, its elements: k<L> Alt+L, b<i> click BTN(i),
//             q<i> a click on BTN(i) queued as the next handler starts, r<box> type the refused
//             text abc into TXT(box); an exit comes last. A message box stays open a while.

// A burst, mostly access keys and clicks sent without waiting, while a message box may open.
std::string RandomBurst(std::mt19937_64& rng)
{
    const auto pick = [&rng](std::uint64_t n) { return rng() % n; };
    std::string out = "B";
    const auto add = [&out](const std::string& e) { out += (out.size() > 1 ? "+" : "") + e; };
    if (pick(2) == 0)
        add("r" + std::to_string(pick(2)));
    const std::uint64_t n = 2 + pick(4);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t roll = pick(10);
        const int button = std::array{2, 6, 11, 10, 0, 3}[pick(roll < 8 ? 4 : 6)];
        if (roll < 6)
            add(std::string("k") + "ORCL"[pick(4)]);
        else if (roll < 8)
            add("q" + std::to_string(button));
        else
            add("b" + std::to_string(button));
    }
    if (pick(10) == 0)
        add(pick(2) == 0 ? "b7" : "kX");
    return out;
}

std::string RandomAction(std::mt19937_64& rng, std::size_t poolSize)
{
    const auto pick = [&rng](std::uint64_t n) { return rng() % n; };
    const auto bar = [&pick] { return std::string(1, "zaf"[pick(3)]); };
    const std::uint64_t roll = pick(1000);
    if (roll >= 990)
        return RandomBurst(rng);
    if (roll < 110)
        return "b" + std::to_string(std::array{2, 6, 11}[pick(3)]);
    if (roll < 140)
        return std::string("k") + "ORCL"[pick(4)];
    if (roll < 143)
        return pick(2) == 0 ? "b7" : "kX";
    if (roll < 230)
        return "b" + std::to_string(std::array{0, 1, 3, 4, 5}[pick(5)]);
    if (roll < 250)
        return "b10";
    if (roll < 310)
        return "o" + std::to_string(pick(7));
    if (roll < 370)
        return std::string("c") + "lm014"[pick(5)];
    if (roll < 560)
        return "s" + bar() + "udUD"[pick(4)];
    if (roll < 650)
        return "y" + bar() + "udUDhe"[pick(6)];
    if (roll < 730)
        return "t" + bar() + std::to_string(pick(1001));
    if (roll < 930) {
        const std::uint64_t box = pick(10) < 8 ? pick(2) : 4 + pick(2);
        if (pick(2) == 0)
            return "x" + std::to_string(box) + ":" + std::to_string(pick(poolSize));
        // A number around the accepted range, to as many digits as a person might type.
        const double value = std::pow(10.0, -1.3 + 2.5 * static_cast<double>(pick(100001)) / 1e5);
        std::array<char, 32> buf{};
        const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                       std::chars_format::general, static_cast<int>(1 + pick(6)))
                             .ptr;
        return "x" + std::to_string(box) + "=" + std::string(buf.data(), end);
    }
    return "m" + std::to_string(pick(1000)) + "," + std::to_string(pick(1000));
}

std::string Join(const std::vector<std::string>& tokens)
{
    std::string out;
    for (const std::string& t : tokens)
        out += (out.empty() ? "" : " ") + t;
    return out;
}

// The child: perform the actions and check after each

struct Failure {
    std::string kind;
    std::string detail;
};

bool inAction = false;
std::string firstWarning;
QtMessageHandler previousHandler = nullptr;

void CatchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The headless platform says so whenever a message box opens.
    const bool platformNote = message == "This plugin does not support propagateSizeHints()";
    if (inAction && type != QtDebugMsg && type != QtInfoMsg && !platformNote &&
        firstWarning.empty())
        firstWarning = message.toStdString();
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

// Forwards to the picture and counts every coordinate that is not a finite number.
class FiniteGuard final : public DrawingSurface {
public:
    explicit FiniteGuard(DrawingSurface& target) : target_(target) {}
    void Clear() override { target_.Clear(); }
    void SetPoint(float x, float y) override
    {
        Note({x, y});
        target_.SetPoint(x, y);
    }
    void Line(float x1, float y1, float x2, float y2) override
    {
        Note({x1, y1, x2, y2});
        target_.Line(x1, y1, x2, y2);
    }
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override
    {
        Note({x1, y1, x2, y2});
        target_.Line(x1, y1, x2, y2, colour);
    }
    [[nodiscard]] float Width() const override { return target_.Width(); }
    [[nodiscard]] float Height() const override { return target_.Height(); }
    [[nodiscard]] Rgb PenColour() const override { return target_.PenColour(); }
    void SetPenColour(Rgb colour) override { target_.SetPenColour(colour); }
    void SetBackColour(Rgb colour) override { target_.SetBackColour(colour); }

    long nonFinite = 0;

private:
    void Note(std::initializer_list<float> values)
    {
        for (const float v : values)
            nonFinite += std::isfinite(v) ? 0 : 1;
    }
    DrawingSurface& target_;
};

struct Shadow {
    QImage image;
    long nonFinite = 0;
};

// What a clear and a redraw of the current family with the window's present state and pen
// put on the picture, drawn outside the window through the guard.
Shadow DrawShadow(const Form1Window& w)
{
    PictureWidget picture(w.Scale(), nullptr);
    picture.SetBackColour({0, 0, 0});
    picture.SetPenColour(w.Picture1()->PenColour());
    PlotState state = w.State();
    picture.Move(0, 0, state.PlotSide, state.PlotSide);
    picture.Clear();
    FiniteGuard guard(picture);
    FixedCheck lines(w.LinePermitCHK()->isChecked() ? 1 : 0);
    FixedCheck imaginary(w.ImaginaryPermitCHK()->isChecked() ? 1 : 0);
    PlotContext ctx{state, guard, lines, imaginary};
    DrawCenterCross(guard);
    if (state.CurveType == CurveConic)
        genDraw(ctx, 0);
    else if (state.CurveType == CurveLemniscate)
        genDraw(ctx, 1);
    else if (state.CurveType == CurveProductOval)
        DrawProductOval(ctx);
    return {picture.Image(), guard.nonFinite};
}

bool Accepted(double v)
{
    return v > 0.0 && v <= 10.0;
}

double Read(const QString& text)
{
    return ValTrim(text.toStdString());
}

// The whole text is one finite number.
bool IsNumberText(const QString& text, double& value)
{
    const std::string s = text.toStdString();
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(value);
}

// Answers every real message box with Return from the box's own event loop, behind whatever was
// queued when it showed, and notes its text.
class BoxAnswerer final : public QObject {
public:
    explicit BoxAnswerer(std::vector<QString>& messages) : messages_(messages)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                messages_.push_back(box->text());
                QMetaObject::invokeMethod(
                    box, [box] { QTest::keyClick(box, Qt::Key_Return); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<QString>& messages_;
};

// The window's handlers as they start and return. Only a validation's bar moves are raised from
// code during use, so every other handler starts as an outermost one; and none runs inside an
// event loop that a handler opened.
struct HandlerTrace {
    void Note(const EventGate::Call& call, bool entering)
    {
        if (!entering) {
            --depth;
            return;
        }
        const int loop = QThread::currentThread()->loopLevel();
        if (depth == 0) {
            outerLoop = loop;
            if (call.name == "BTN_Click")
                outerClicks.push_back(call.index);
        } else if (violation.empty()) {
            const std::string what =
                std::string(call.name) + "(" + std::to_string(call.index) + ")";
            if (call.name != "vsb_change")
                violation = what + " started inside another handler";
            else if (loop != outerLoop)
                violation = what + " ran inside the message box";
        }
        ++depth;
    }
    int depth = 0;
    int outerLoop = 0;
    std::string violation;
    std::vector<int> outerClicks;
};

struct Snapshot {
    std::array<QString, 7> texts;
    std::array<int, 3> bars{}; // zoom, a, f
    PlotState state;
    std::size_t messages = 0;
};

class Runner {
public:
    Runner() { Open(); }

    std::optional<Failure> Do(const std::string& token)
    {
        const Snapshot before = Take();
        emitted_ = {};
        firstWarning.clear();
        inAction = true;
        QElapsedTimer clock;
        clock.start();
        trace_.violation.clear();
        trace_.outerClicks.clear();
        released_.clear();
        std::optional<Failure> failure = Perform(token);
        const qint64 ms = clock.elapsed();
        inAction = false;
        if (failure)
            return failure;
        if (!trace_.violation.empty())
            return Failure{"one at a time", trace_.violation};
        if (ms > ActionMs)
            return Failure{"slow", "the action took " + std::to_string(ms) + " ms"};
        if (!firstWarning.empty())
            return Failure{"warning", firstWarning};
        const bool exits = token.size() >= 2 && (token.substr(token.size() - 2) == "b7" ||
                                                 token.substr(token.size() - 2) == "kX");
        // Up to the exit: once the window has closed, later clicks run nothing.
        std::vector<int> clicked;
        for (const auto& [button, confirmed] : released_) {
            if (!confirmed)
                continue;
            clicked.push_back(button);
            if (button == 7)
                break;
        }
        if (token.at(0) == 'B' && clicked != trace_.outerClicks)
            return Failure{"burst",
                           "clicks " + Numbers(clicked) + " ran as " + Numbers(trace_.outerClicks)};
        if (exits) {
            if (gui_->w().isVisible())
                return Failure{"exit", "the window is still open"};
            Open(); // the person starts the program again
            return {};
        }
        return Check(token, before);
    }

private:
    static std::string Numbers(const std::vector<int>& list)
    {
        std::string out;
        for (const int n : list)
            out += (out.empty() ? "" : ",") + std::to_string(n);
        return "[" + out + "]";
    }

    void Open()
    {
        spyContext_.reset();
        answerer_.reset();
        gui_.reset();
        gui_ = std::make_unique<Gui>();
        spyContext_ = std::make_unique<QObject>();
        // The real, modal box, answered by a key.
        gui_->w().SetMessagePresenter({});
        answerer_ = std::make_unique<BoxAnswerer>(gui_->messages);
        trace_ = {};
        gui_->w().SetHandlerObserver([this](const EventGate::Call& call, bool entering) {
            if (entering && trace_.depth == 0)
                PostQueued();
            trace_.Note(call, entering);
        });
        // A click releases its button just before it clicks, and the window's own handler,
        // connected first, runs before this sees the click: the release marks a click's place
        // in the order, the click confirms it (a button also releases without a click).
        for (int i = 0; i < 12; ++i) {
            QPushButton* button = gui_->w().BTN(i);
            QObject::connect(button, &QAbstractButton::released, spyContext_.get(), [this, i] {
                released_.push_back({i, false});
            });
            QObject::connect(button, &QAbstractButton::clicked, spyContext_.get(), [this, i] {
                for (auto r = released_.rbegin(); r != released_.rend(); ++r) {
                    if (r->first == i && !r->second) {
                        r->second = true;
                        break;
                    }
                }
            });
        }
        // Connected after the window's own handlers, so these only count.
        for (int i = 0; i < 3; ++i)
            QObject::connect(Bar("zaf"[i]), &QAbstractSlider::valueChanged, spyContext_.get(),
                             [this, i] { ++emitted_[static_cast<std::size_t>(i)]; });
    }

    PanelScrollBar* Bar(char c) const
    {
        Form1Window& w = gui_->w();
        return c == 'z' ? w.ZoomVSB() : w.vsb(c == 'a' ? 0 : 1);
    }

    Snapshot Take() const
    {
        Snapshot s;
        for (int i = 0; i < 7; ++i)
            s.texts[static_cast<std::size_t>(i)] = gui_->Text(i);
        for (int i = 0; i < 3; ++i)
            s.bars[static_cast<std::size_t>(i)] = Bar("zaf"[i])->value();
        s.state = gui_->w().State();
        s.messages = gui_->messages.size();
        return s;
    }

    // Access keys need the window active. Headless, closing a message box leaves no window
    // active, where a desktop hands the activation back; the person clicks the window first.
    // A click still queued may open another box meanwhile.
    static void Activate(Form1Window& w)
    {
        const bool active = QTest::qWaitFor(
            [&w] {
                if (QApplication::activeWindow() == &w)
                    return true;
                if (QApplication::activeModalWidget() == nullptr)
                    w.activateWindow();
                return false;
            },
            static_cast<int>(ActionMs));
        if (!active)
            qWarning("the window did not become active again");
    }

    static std::optional<Failure> Clicked(Gui& gui, QWidget* widget)
    {
        if (!widget->isVisible())
            return Failure{"hidden", "the action's control is not shown"};
        gui.Click(widget);
        return {};
    }

    std::optional<Failure> Perform(const std::string& t)
    {
        Gui& gui = *gui_;
        Form1Window& w = gui.w();
        const std::string arg = t.substr(1);
        switch (t.at(0)) {
        case 'b':
            return Clicked(gui, w.BTN(std::stoi(arg)));
        case 'o':
            return Clicked(gui, w.OPT(std::stoi(arg)));
        case 'c': {
            const char c = arg.at(0);
            return Clicked(gui, c == 'l'   ? w.LinePermitCHK()
                                : c == 'm' ? w.ImaginaryPermitCHK()
                                           : w.chk(c - '0'));
        }
        case 'k': {
            // The access key clicks its button once, inside the key's own event.
            const char letter = arg.at(0);
            QPushButton* button = w.BTN(letter == 'O'   ? 2
                                        : letter == 'R' ? 6
                                        : letter == 'C' ? 11
                                        : letter == 'L' ? 10
                                                        : 7);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            Activate(w);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &w,
                            static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
            if (clicked.count() != 1)
                return Failure{"access key", "Alt+" + arg + " clicked " +
                                                 std::to_string(clicked.count()) +
                                                 " times as it was pressed"};
            return {};
        }
        case 's': {
            const char part = arg.at(1);
            gui.ClickPart(Bar(arg.at(0)), part == 'u'   ? QStyle::SC_ScrollBarSubLine
                                          : part == 'd' ? QStyle::SC_ScrollBarAddLine
                                          : part == 'U' ? QStyle::SC_ScrollBarSubPage
                                                        : QStyle::SC_ScrollBarAddPage);
            return {};
        }
        case 'y': {
            PanelScrollBar* bar = Bar(arg.at(0));
            const char k = arg.at(1);
            bar->setFocus();
            QTest::keyClick(bar, k == 'u'   ? Qt::Key_Up
                                 : k == 'd' ? Qt::Key_Down
                                 : k == 'U' ? Qt::Key_PageUp
                                 : k == 'D' ? Qt::Key_PageDown
                                 : k == 'h' ? Qt::Key_Home
                                            : Qt::Key_End);
            return {};
        }
        case 't': {
            PanelScrollBar* bar = Bar(arg.at(0));
            const QRect groove = bar->PartRect(QStyle::SC_ScrollBarGroove);
            const QPoint grab = bar->PartRect(QStyle::SC_ScrollBarSlider).center();
            const QPoint to(grab.x(),
                            groove.top() + std::stoi(arg.substr(1)) * groove.height() / 1000);
            QTest::mousePress(bar, Qt::LeftButton, {}, grab);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(bar->mapToGlobal(to)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
            return {};
        }
        case 'x': {
            const int box = arg.at(0) - '0';
            const QString text = arg.at(1) == ':' ? pool_.at(std::stoul(arg.substr(2))).text
                                                  : QString::fromStdString(arg.substr(2));
            Enter(gui, box, text);
            typed_ = text;
            return {};
        }
        case 'B':
            return Burst(arg);
        case 'm': {
            const std::size_t comma = arg.find(',');
            PictureWidget* picture = w.Picture1();
            const QPoint pixel(std::stoi(arg.substr(0, comma)) * picture->width() / 1000,
                               std::stoi(arg.substr(comma + 1)) * picture->height() / 1000);
            QTest::mouseMove(w.windowHandle(), picture->mapTo(&w, pixel));
            return {};
        }
        default:
            return Failure{"token", "unknown action " + t};
        }
    }

    // Sends the burst's elements one after the other, then waits until every click has run as
    // a handler of its own, or never will since the window has closed, and no box is open. A
    // box meanwhile stays open until the clicks queued before it have come.
    std::optional<Failure> Burst(const std::string& elements)
    {
        Gui& gui = *gui_;
        Form1Window& w = gui.w();
        std::stringstream in(elements);
        std::string e;
        // Each access key, click and queued click is one click; nothing after an exit runs.
        std::size_t clicks = 0;
        bool exited = false;
        while (std::getline(in, e, '+')) {
            const std::string arg = e.substr(1);
            if (e.at(0) != 'r' && !exited) {
                ++clicks;
                exited = e == "b7" || e == "kX";
            }
            if (e.at(0) == 'k') {
                Activate(w);
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : &w,
                                static_cast<Qt::Key>(Qt::Key_A + (arg.at(0) - 'A')),
                                Qt::AltModifier);
            } else if (e.at(0) == 'b') {
                if (std::optional<Failure> f = Clicked(gui, w.BTN(std::stoi(arg))))
                    return f;
            } else if (e.at(0) == 'q') {
                queued_.push_back(std::stoi(arg));
            } else {
                Enter(gui, std::stoi(arg), "abc");
            }
        }
        PostQueued();
        QCoreApplication::sendPostedEvents(); // the queued clicks, before the wait looks
        // Told by the handlers themselves, not by how the buttons look.
        const bool settled = QTest::qWaitFor(
            [this, &w, clicks] {
                const bool ran = trace_.outerClicks.size() >= clicks || !w.isVisible();
                return ran && trace_.depth == 0 && QApplication::activeModalWidget() == nullptr;
            },
            static_cast<int>(ActionMs));
        if (!settled)
            return Failure{"burst", "the clicks did not come to rest"};
        return {};
    }

    // Queued clicks wait for the next handler to start, so that they arrive while it runs.
    void PostQueued()
    {
        for (const int b : queued_) {
            QPushButton* button = gui_->w().BTN(b);
            const QPointF at = QRectF(button->rect()).center();
            const QPointF global = button->mapToGlobal(at);
            QCoreApplication::postEvent(button,
                                        new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
            QCoreApplication::postEvent(button,
                                        new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
        }
        queued_.clear();
    }

    // What an action left behind, as the checks of a single action read it.
    struct Acted {
        const std::string& token;
        char kind = ' ';
        const Snapshot& before;
        const Snapshot& after;
        std::size_t messages = 0; // shown during the action
        char barActed = ' ';      // the bar the person moved ('z', 'a' or 'f'), if any
        bool goLemniscate = false;
        bool barChanged = false;
        bool validated = false; // the validation ran
    };

    std::optional<Failure> Check(const std::string& token, const Snapshot& before) const
    {
        const Snapshot after = Take();
        if (std::optional<Failure> f = CheckAtRest(after))
            return f;
        if (std::optional<Failure> f = CheckMessageTexts(before, after))
            return f;
        // A burst is many actions; what each one leaves is checked where it acts alone.
        if (token.at(0) == 'B')
            return {};
        const Acted acted = Describe(token, before, after);
        if (acted.messages > 2)
            return Fail("message", std::to_string(acted.messages) + " messages for one action");
        for (const auto check : {&Runner::CheckBarChanges, &Runner::CheckParameters,
                                 &Runner::CheckTexts, &Runner::CheckPicture})
            if (std::optional<Failure> f = (this->*check)(acted))
                return f;
        return {};
    }

    static std::optional<Failure> Fail(const char* what, const std::string& detail)
    {
        return Failure{what, detail};
    }

    [[nodiscard]] Acted Describe(const std::string& token, const Snapshot& before,
                                 const Snapshot& after) const
    {
        Acted acted{token, token.at(0), before, after};
        acted.messages = after.messages - before.messages;
        if (acted.kind == 's' || acted.kind == 'y' || acted.kind == 't')
            acted.barActed = token.at(1);
        const bool goValidated = token == "b2" || token == "b11" || token == "kO" || token == "kC";
        acted.goLemniscate = token == "b6" || token == "kR";
        acted.barChanged = emitted_[0] + emitted_[1] + emitted_[2] > 0;
        acted.validated =
            goValidated || (acted.barChanged && after.state.CurveType != CurveLemniscate);
        return acted;
    }

    // Whatever the action: the selectors, the curve type and the redraw flag hold values they
    // can hold, and the zoom is its bar's.
    static std::optional<Failure> CheckAtRest(const Snapshot& after)
    {
        const PlotState& st = after.state;
        for (const std::int16_t s : {st.SignA, st.SignF, st.ThetaSel, st.Theta2Sel, st.RecipSel})
            if (s != 1 && s != -1)
                return Fail("selector", "a selector holds " + std::to_string(s));
        if (st.CurveType != CurveConic && st.CurveType != CurveLemniscate &&
            st.CurveType != CurveProductOval)
            return Fail("curve type", "CurveType is " + std::to_string(st.CurveType));
        if (st.BtnRedraw != False)
            return Fail("at rest", "BtnRedraw is still set");
        if (st.Zoom != ZoomMapping(static_cast<std::int16_t>(after.bars[0])))
            return Fail("agreement", "the zoom does not match its bar");
        return {};
    }

    [[nodiscard]] std::optional<Failure> CheckMessageTexts(const Snapshot& before,
                                                           const Snapshot& after) const
    {
        for (std::size_t i = before.messages; i < after.messages; ++i)
            if (gui_->messages[i] != QString::fromUtf8(ValidationMessage.data()))
                return Fail("message", "another message: " + gui_->messages[i].toStdString());
        return {};
    }

    // Bar changes: the zoom only from the person, the parameter bars also from a validation.
    // Each validation pass past the first is raised by a parameter bar change, so these bound
    // the nesting.
    [[nodiscard]] std::optional<Failure> CheckBarChanges(const Acted& acted) const
    {
        if (emitted_[0] > (acted.barActed == 'z' ? 1 : 0))
            return Fail("zoom", "the zoom bar changed " + std::to_string(emitted_[0]) + " times");
        int raised = emitted_[1] + emitted_[2];
        if ((acted.barActed == 'a' && emitted_[1] > 0) ||
            (acted.barActed == 'f' && emitted_[2] > 0))
            --raised;
        if (raised > 2)
            return Fail("nesting", "validation raised " + std::to_string(raised) +
                                       " bar changes, more than three passes deep");
        return {};
    }

    [[nodiscard]] std::optional<Failure> CheckParameters(const Acted& acted) const
    {
        return acted.validated ? CheckValidated(acted) : CheckUnvalidated(acted);
    }

    // After a validation: a message exactly when a text was refused, accepted texts that agree
    // with their bars and the drawing, and the conic's labels.
    [[nodiscard]] std::optional<Failure> CheckValidated(const Acted& acted) const
    {
        const PlotState& st = acted.after.state;
        // Refused is what the validation reads unchanged: both texts, except the one a moved
        // parameter bar has just rewritten.
        bool refusedBefore = false;
        for (int i = 0; i < 2; ++i) {
            const bool rewritten =
                acted.barActed == "af"[i] && emitted_[static_cast<std::size_t>(i + 1)] > 0;
            if (!rewritten && !Accepted(Read(acted.before.texts[static_cast<std::size_t>(i)])))
                refusedBefore = true;
        }
        if (refusedBefore && acted.messages == 0)
            return Fail("refusal", "a refused text brought no message");
        if (!refusedBefore && acted.messages > 0)
            return Fail("refusal", "a message without a refused text");
        for (int i = 0; i < 2; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const QString& text = acted.after.texts[at];
            const double v = Read(text);
            if (!Accepted(v))
                return Fail("agreement",
                            "the text " + text.toStdString() + " stays after a validation");
            if (ValueToPosition(st, v) != acted.after.bars[at + 1])
                return Fail("agreement", "the text " + text.toStdString() +
                                             " disagrees with its bar at " +
                                             std::to_string(acted.after.bars[at + 1]));
            const double param = i == 0 ? st.ParamA : st.ParamF;
            if (acted.messages == 0 && std::abs(param - v) > 1e-12 * v)
                return Fail("agreement", "drawn with " + GeneralText64(param) +
                                             " while the text reads " + GeneralText64(v));
        }
        if (acted.messages == 0 && st.CurveType == CurveConic) {
            const auto label = [](double v) {
                return QString::fromStdString(GeneralText64(Round3(v)));
            };
            if (gui_->Caption(4) != label(st.ParamA) || gui_->Caption(5) != label(st.ParamF) ||
                gui_->Caption(2) != label(st.ParamA * st.ParamA - st.ParamF * st.ParamF))
                return Fail("labels", "the conic's labels show other numbers");
        }
        return {};
    }

    // Without a validation: no message, a moved bar's text and value written unvalidated, and
    // every other parameter as it was.
    [[nodiscard]] std::optional<Failure> CheckUnvalidated(const Acted& acted) const
    {
        const PlotState& st = acted.after.state;
        if (acted.messages > 0)
            return Fail("refusal", "a message without a validation");
        for (int i = 0; i < 2; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const bool moved = emitted_[at + 1] > 0;
            const bool typedHere = acted.kind == 'x' && acted.token.at(1) == "01"[i];
            if (moved) {
                // The lemniscate's redraw: the bar writes its text and value, unvalidated.
                if (ValueToPosition(st, Read(acted.after.texts[at])) != acted.after.bars[at + 1] ||
                    (i == 0 ? st.ParamA : st.ParamF) !=
                        PositionToValue(st, static_cast<std::int16_t>(acted.after.bars[at + 1])))
                    return Fail("agreement", "a moved bar left its text or value behind");
            } else if ((!typedHere && acted.after.texts[at] != acted.before.texts[at]) ||
                       acted.after.bars[at + 1] != acted.before.bars[at + 1] ||
                       (i == 0 ? st.ParamA != acted.before.state.ParamA
                               : st.ParamF != acted.before.state.ParamF)) {
                return Fail("untouched",
                            "an action without a drawing changed parameter " + std::to_string(i));
            }
        }
        return {};
    }

    // The typed text reads back as typed; the readout changes with a mouse move alone, and then
    // shows a number within the picture.
    [[nodiscard]] std::optional<Failure> CheckTexts(const Acted& acted) const
    {
        const PlotState& st = acted.after.state;
        if (acted.kind == 'x') {
            const int box = acted.token.at(1) - '0';
            if (gui_->Text(box) != typed_)
                return Fail("read back", "TXT(" + std::to_string(box) + ") reads " +
                                             gui_->Text(box).toStdString());
        }
        for (const int box : {4, 5}) {
            const auto at = static_cast<std::size_t>(box);
            if (acted.kind == 'm') {
                double v = 0.0;
                const double bound = st.ViewHalf / st.Zoom * 1.001 + 0.05;
                if (!IsNumberText(acted.after.texts[at], v) || std::abs(v) > bound)
                    return Fail("readout",
                                "the readout shows " + acted.after.texts[at].toStdString());
            } else if (!(acted.kind == 'x' && acted.token.at(1) - '0' == box) &&
                       acted.after.texts[at] != acted.before.texts[at]) {
                return Fail("untouched", "the readout changed without a mouse move");
            }
        }
        return {};
    }

    // Clear leaves the picture black; a drawing reaches it with finite coordinates only, and a
    // bar change redraws the family from a cleared picture.
    [[nodiscard]] std::optional<Failure> CheckPicture(const Acted& acted) const
    {
        if (acted.token == "b10" || acted.token == "kL") {
            if (CountNotBlack(gui_->Picture()) != 0)
                return Fail("picture", "the picture is not clear");
        }
        if (acted.validated || acted.goLemniscate || acted.barChanged) {
            const Shadow shadow = DrawShadow(gui_->w());
            if (shadow.nonFinite > 0)
                return Fail("surface", std::to_string(shadow.nonFinite) +
                                           " coordinates that are no finite number");
            // With a message, what stays depends on where the refused text's bar stood.
            if (acted.barChanged && acted.messages == 0 && gui_->Picture() != shadow.image)
                return Fail("picture", "the picture is not the redrawn family");
        }
        return {};
    }

    std::unique_ptr<Gui> gui_;
    std::unique_ptr<QObject> spyContext_;
    std::unique_ptr<BoxAnswerer> answerer_;
    HandlerTrace trace_;
    // Buttons in the order they were released, and whether that release was a click.
    std::vector<std::pair<int, bool>> released_;
    std::vector<int> queued_;
    std::array<int, 3> emitted_{};
    QString typed_;
    std::vector<HostileText> pool_ = HostileTexts();
};

// Performs the actions read from `in`, printing each one's index when it passed, and stops at
// the first failure with a line "FAIL <index> <kind>: <detail>".
int Replay(std::istream& in)
{
    previousHandler = qInstallMessageHandler(CatchWarnings);
    const std::vector<std::string> tokens{std::istream_iterator<std::string>(in),
                                          std::istream_iterator<std::string>()};
    Runner runner;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (const std::optional<Failure> f = runner.Do(tokens[k])) {
            std::printf("FAIL %zu %s: %s\n", k, f->kind.c_str(), f->detail.c_str());
            std::fflush(stdout);
            return 1;
        }
        std::printf("%zu\n", k);
        std::fflush(stdout);
    }
    return 0;
}

// The parent: run the child, and shrink a failure

struct Outcome {
    bool failed = false;
    std::string kind;
    std::string detail;
    std::size_t at = 0; // index of the failing action
};

Outcome RunChild(const std::vector<std::string>& tokens, bool showErrors)
{
    QProcess child;
    child.setProcessChannelMode(showErrors ? QProcess::ForwardedErrorChannel
                                           : QProcess::SeparateChannels);
    if (!showErrors)
        child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {"--replay"});
    if (!child.waitForStarted())
        return {true, "start", "the child did not start", 0};
    const std::string all = Join(tokens) + "\n";
    child.write(all.data(), static_cast<qint64>(all.size()));
    child.closeWriteChannel();

    Outcome out;
    std::size_t done = 0;
    std::string pending;
    bool hung = false;
    const auto drain = [&] {
        pending += child.readAllStandardOutput().toStdString();
        std::size_t nl = 0;
        while ((nl = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("FAIL ", 0) == 0) {
                std::istringstream fields(line.substr(5));
                fields >> out.at;
                std::string rest;
                std::getline(fields, rest);
                const std::size_t colon = rest.find(':');
                out.failed = true;
                out.kind = rest.substr(1, colon - 1);
                out.detail = rest.substr(colon + 2);
            } else if (!line.empty()) {
                done = std::stoul(line) + 1;
            }
        }
    };
    while (child.state() != QProcess::NotRunning) {
        if (!child.waitForReadyRead(SilentChildMs) && child.state() != QProcess::NotRunning) {
            hung = true;
            child.kill();
            child.waitForFinished();
            break;
        }
        drain();
    }
    child.waitForFinished();
    drain();
    if (out.failed)
        return out;
    if (hung)
        return {true, "hang",
                "no action returned for " + std::to_string(SilentChildMs / 1000) + " s", done};
    if (child.exitStatus() != QProcess::NormalExit)
        return {true, "crash", "the child ended by a signal", done};
    if (child.exitCode() != 0)
        return {true, "crash", "the child ended with exit code " + std::to_string(child.exitCode()),
                done};
    return out;
}

// Delta debugging: the shortest list found that fails the same way, within a budget.
std::vector<std::string> Shrink(std::vector<std::string> failing, const std::string& kind)
{
    QElapsedTimer budget;
    budget.start();
    int runs = 0;
    const auto fails = [&](const std::vector<std::string>& candidate) {
        if (budget.elapsed() >= ShrinkBudgetMs)
            return false;
        ++runs;
        const Outcome o = RunChild(candidate, false);
        return o.failed && o.kind == kind;
    };
    std::size_t n = 2;
    while (failing.size() >= 2 && runs < 300 && budget.elapsed() < ShrinkBudgetMs) {
        const std::size_t chunk = (failing.size() + n - 1) / n;
        bool reduced = false;
        for (std::size_t start = 0; start < failing.size() && !reduced; start += chunk) {
            const auto first = failing.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = failing.begin() +
                              static_cast<std::ptrdiff_t>(std::min(start + chunk, failing.size()));
            const std::vector<std::string> piece(first, last);
            std::vector<std::string> rest(failing.begin(), first);
            rest.insert(rest.end(), last, failing.end());
            if (n > 2 && fails(piece)) {
                failing = piece;
                n = 2;
                reduced = true;
            } else if (fails(rest)) {
                failing = rest;
                n = std::max<std::size_t>(n - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            if (n >= failing.size())
                break;
            n = std::min(n * 2, failing.size());
        }
    }
    return failing;
}

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

private slots:
    void randomUse();
};

void RandomUseTest::randomUse()
{
    const std::uint64_t seed = EnvNumber("LORVANE_RANDOM_SEED", DefaultSeed);
    const std::uint64_t count = EnvNumber("LORVANE_RANDOM_ACTIONS", DefaultActions);
    std::mt19937_64 rng(seed);
    const std::size_t poolSize = HostileTexts().size();
    std::vector<std::string> tokens;
    for (std::uint64_t i = 0; i < count; ++i)
        tokens.push_back(RandomAction(rng, poolSize));
    const auto bursts = std::count_if(tokens.begin(), tokens.end(),
                                      [](const std::string& t) { return t.at(0) == 'B'; });
    qInfo("seed %llu, %llu actions, %lld of them bursts", static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(count), static_cast<long long>(bursts));

    const Outcome outcome = RunChild(tokens, true);
    if (!outcome.failed)
        return;
    const std::vector<std::string> prefix(
        tokens.begin(),
        tokens.begin() + static_cast<std::ptrdiff_t>(std::min(outcome.at + 1, tokens.size())));
    const std::vector<std::string> shortest = Shrink(prefix, outcome.kind);
    // Once more with the child's errors shown, for the sanitizer's report of the short run.
    RunChild(shortest, true);
    const std::string report = "seed " + std::to_string(seed) + ", action " +
                               std::to_string(outcome.at) + " of " + std::to_string(count) + ": " +
                               outcome.kind + ": " + outcome.detail + "\nshortest (" +
                               std::to_string(shortest.size()) + " actions): echo '" +
                               Join(shortest) + "' | random_use_test --replay";
    QFAIL(report.c_str());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The run opens a fresh window after each exit.
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc > 1 && std::string_view(argv[1]) == "--replay")
        return Replay(std::cin);
    // The length of the run is chosen when it starts, so its watchdog is too.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv(
            "QTEST_FUNCTION_TIMEOUT",
            QByteArray::number(WatchdogMs(EnvNumber("LORVANE_RANDOM_ACTIONS", DefaultActions))));
    RandomUseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "random_use_test.moc"
