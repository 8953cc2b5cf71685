// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The heaviest user events, end to end through the real window: the click or arrow press goes in
// as a mouse event, the handlers nest as they do for the user, and the repaint that follows is
// processed before the clock stops. Each is quoted beside two floors: the same drawings with the
// same visible change made to a plain Qt Widgets window of the same controls (NAME/floor), and
// the drawings alone (NAME/floor_drawings).

#include "bench_registry.h"
#include "drawing_floor.h"
#include "instructions.h"
#include "plain_window.h"
#include "program_window_table.h"
#include "toolkit_boundary.h"
#include "window_children.h"

#include <QApplication>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lorvane::bench {
namespace {

// The window as the user has it, shown headless, with any validation message answered at once.
struct Session {
    Form1Window window;
    int messages = 0;

    Session()
    {
        window.SetMessagePresenter([this](QMessageBox&) { ++messages; });
        window.show();
        QApplication::processEvents();
    }
    [[nodiscard]] long Points() const { return window.Picture1()->PointsSet(); }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }
    // One press of a bar's arrow: down, towards larger positions, or up.
    void Step(PanelScrollBar* bar, bool down)
    {
        const QStyle::SubControl part =
            down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(part).center());
        QApplication::processEvents();
    }
    void Type(int txt, const char* text) { window.TXT(txt)->setText(QString::fromLatin1(text)); }
    void TickImaginaryPermit()
    {
        if (!window.ImaginaryPermitCHK()->isChecked())
            Click(window.ImaginaryPermitCHK());
    }
};

// The floor of one event's drawings: its clears and centre crosses, and its drawings.
class EventFloor {
public:
    EventFloor(const PictureWidget& picture, int clears, int crosses)
        : image_(picture.Image().size(), QImage::Format_RGB32), clears_(clears), crosses_(crosses),
          picture_(picture)
    {
        image_.fill(Qt::black);
    }
    void Add(const DrawingParams& p, int times)
    {
        for (int i = 0; i < times; ++i)
            drawings_.push_back(std::make_unique<DrawingFloor>(
                p, picture_.Width(), picture_.Height(), picture_.Image().size()));
    }
    [[nodiscard]] long Points() const
    {
        long n = 0;
        for (const auto& d : drawings_)
            n += static_cast<long>(d->Points());
        return n;
    }
    // What the crosses and drawings can touch, in device pixels.
    [[nodiscard]] QRect Bounds() const
    {
        QRect r;
        if (crosses_ > 0) {
            const QPointF c(image_.width() / 2.0, image_.height() / 2.0);
            const QPointF arm(Arm(), Arm());
            r = QRectF(c - arm, c + arm).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
        for (const auto& d : drawings_)
            r |= d->Bounds();
        return r & image_.rect();
    }
    [[nodiscard]] const QImage& Image() const { return image_; }
    void Run()
    {
        for (int i = 0; i < clears_; ++i)
            image_.fill(Qt::black);
        {
            QPainter painter(&image_);
            painter.setPen(QColor(255, 255, 0));
            const double cx = image_.width() / 2.0;
            const double cy = image_.height() / 2.0;
            const double arm = Arm();
            for (int i = 0; i < crosses_; ++i) {
                painter.drawLine(QLineF(cx - arm, cy, cx + arm, cy));
                painter.drawLine(QLineF(cx, cy - arm, cx, cy + arm));
            }
        }
        for (const auto& d : drawings_)
            d->Run();
    }

private:
    [[nodiscard]] double Arm() const { return 50.0 * image_.width() / picture_.Width(); }

    QImage image_;
    int clears_;
    int crosses_;
    const PictureWidget& picture_;
    std::vector<std::unique_ptr<DrawingFloor>> drawings_;
};

// What a control shows that an event can change.
struct Shown {
    int value = 0;
    QString text;
    bool checked = false;
    double scale = 1.0;
    bool operator==(const Shown&) const = default;
};

// How much a label squeezes its caption across, in either window; 1 for other controls.
double ScaleOf(const QWidget* w)
{
    if (const auto* label = dynamic_cast<const PanelLabel*>(w))
        return label->CaptionScale();
    if (const auto* label = dynamic_cast<const PlainLabel*>(w))
        return label->Scale();
    return 1.0;
}

std::vector<Shown> TakeShown(const std::vector<QWidget*>& controls)
{
    std::vector<Shown> out;
    for (QWidget* w : controls) {
        Shown s;
        s.scale = ScaleOf(w);
        if (auto* bar = qobject_cast<QScrollBar*>(w))
            s.value = bar->value();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            s.text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            s.text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            s.text = button->text();
            s.checked = button->isChecked();
        }
        out.push_back(s);
    }
    return out;
}
// The style a control is drawn in beneath the program's own strokes over it: the plain window
// draws Fusion alone, which is no more than the program's panel style does.
QString BaseStyleName(const QStyle* style)
{
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        return proxy->baseStyle()->name();
    return style->name();
}

// Brings a plain window's controls from what one state shows to what another shows, calling
// the setter of each control that differs and no other.
class Changes {
public:
    Changes(const std::vector<QWidget*>& controls, const std::vector<Shown>& from,
            const std::vector<Shown>& to)
    {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (!(from[i] == to[i]))
                changes_.push_back({controls[i], to[i], from[i].scale != to[i].scale});
    }
    [[nodiscard]] bool Empty() const { return changes_.empty(); }
    void Apply() const
    {
        for (const Change& c : changes_) {
            if (c.scale)
                static_cast<PlainLabel*>(c.widget)->SetScale(c.to.scale);
            if (auto* bar = qobject_cast<QScrollBar*>(c.widget))
                bar->setValue(c.to.value);
            else if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
                edit->setText(c.to.text);
            else if (auto* label = qobject_cast<QLabel*>(c.widget))
                label->setText(c.to.text);
            else if (auto* button = qobject_cast<QAbstractButton*>(c.widget))
                button->setChecked(c.to.checked);
        }
    }

private:
    struct Change {
        QWidget* widget;
        Shown to;
        bool scale;
    };
    std::vector<Change> changes_;
};

// The pixels each widget's paint events cover while it is installed.
class PaintCount final : public QObject {
public:
    PaintCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    PaintCount(PaintCount&&) = delete;
    PaintCount& operator=(PaintCount&&) = delete;

    // The window itself and then each control, in the table's order.
    [[nodiscard]] std::vector<long> Of(QWidget& window, const std::vector<QWidget*>& controls) const
    {
        std::vector<long> out{At(&window)};
        for (QWidget* w : controls)
            out.push_back(At(w));
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            long n = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                n += static_cast<long>(r.width()) * r.height();
            area_[watched] += n;
        }
        return false;
    }

private:
    [[nodiscard]] long At(QObject* o) const
    {
        const auto found = area_.find(o);
        return found == area_.end() ? 0 : found->second;
    }
    std::map<const QObject*, long> area_;
};

// Where the plain window does not show what the program's shows: a control's kind, place,
// visibility, caption, font or squeeze; empty when it shows the same.
std::string Differences(const std::vector<QWidget*>& program, const std::vector<QWidget*>& plain)
{
    if (program.size() != plain.size())
        return "the plain window has " + std::to_string(plain.size()) + " controls, not " +
               std::to_string(program.size());
    const auto caption = [](const QWidget* w) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            return e->text();
        if (const auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        return QString();
    };
    for (std::size_t i = 0; i < program.size(); ++i) {
        const QWidget* p = program[i];
        const QWidget* f = plain[i];
        const QFont pf = p->font();
        const QFont ff = f->font();
        const char* kind = nullptr;
        for (const char* k :
             {"QPushButton", "QLineEdit", "QLabel", "QRadioButton", "QCheckBox", "QScrollBar"})
            if (p->inherits(k) != f->inherits(k))
                kind = k;
        if (kind != nullptr || p->geometry() != f->geometry() ||
            p->isVisibleTo(p->window()) != f->isVisibleTo(f->window()) ||
            caption(p) != caption(f) || pf.family() != ff.family() ||
            pf.pointSize() != ff.pointSize() || ScaleOf(p) != ScaleOf(f) ||
            BaseStyleName(p->style()) != BaseStyleName(f->style()))
            return "control " + std::to_string(i) +
                   " of the plain window differs from the program's";
    }
    return {};
}

// The plain window beside the program's, showing what the program's window shows now, with its
// picture showing the floor's image.
class PlainSession {
public:
    PlainSession(Session& program, const EventFloor& drawings)
        : plain_(kProgramWindow, kProgramControls), program_(program)
    {
        for (QWidget* w : plain_.Controls())
            if (auto* p = dynamic_cast<PlainPicture*>(w))
                picture_ = p;
        // As the window starts: the table must give what the program's window shows.
        {
            Session fresh;
            unlike_ = Differences(WindowChildren(fresh.window), Plain());
        }
        picture_->SetImage(&drawings.Image());
        plain_.Window().show();
        QApplication::processEvents();
        Changes(Plain(), TakeShown(Plain()), ProgramShown()).Apply();
        // The focus where the program's event leaves it, so that no caret blinks in one window
        // and not in the other.
        const std::vector<QWidget*> programControls = WindowChildren(program_.window);
        for (std::size_t i = 0; i < programControls.size(); ++i)
            if (programControls[i] == program_.window.focusWidget())
                Plain()[i]->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    [[nodiscard]] const std::vector<QWidget*>& Plain() const { return plain_.Controls(); }
    [[nodiscard]] std::vector<Shown> ProgramShown() const
    {
        return TakeShown(WindowChildren(program_.window));
    }
    // The floor's event: the drawings, the same change to the controls, the changed part of the
    // picture shown, and the repaint processed.
    void Run(EventFloor& drawings, const Changes& changes, const QRect& picture)
    {
        drawings.Run();
        changes.Apply();
        picture_->Show(picture);
        QApplication::processEvents();
    }
    // Paints counted over `program` and over `floor`, in pixels; false when the floor repainted
    // more of any widget (the window is control -1) than the program did, and Excess() says where.
    template <class Program, class Floor>
    bool CompareRepaints(benchmark::State& s, Program program, Floor floor)
    {
        std::vector<long> byProgram;
        std::vector<long> byFloor;
        {
            const PaintCount count;
            program();
            byProgram = count.Of(program_.window, WindowChildren(program_.window));
        }
        {
            const PaintCount count;
            floor();
            byFloor = count.Of(plain_.Window(), Plain());
        }
        long p = 0;
        long f = 0;
        excess_.clear();
        for (std::size_t i = 0; i < byProgram.size(); ++i) {
            p += byProgram[i];
            f += byFloor[i];
            if (byFloor[i] > byProgram[i] && excess_.empty())
                excess_ = "the floor repainted more than the program: control " +
                          std::to_string(static_cast<long>(i) - 1) + ", " +
                          std::to_string(byFloor[i]) + " against " + std::to_string(byProgram[i]) +
                          " pixels";
        }
        s.counters["repaint_px"] = static_cast<double>(p);
        s.counters["repaint_px_floor"] = static_cast<double>(f);
        return excess_.empty();
    }

    [[nodiscard]] const char* Excess() const { return excess_.c_str(); }
    // Empty when the plain window started as the program's does; else where it did not.
    [[nodiscard]] const std::string& Unlike() const { return unlike_; }

private:
    std::string excess_;
    std::string unlike_;
    PlainWindow plain_;
    Session& program_;
    PlainPicture* picture_ = nullptr;
};

// f after one step of its bar from position 0, as the handler writes and validation reads it.
double SteppedF()
{
    return std::floor(std::pow(10.0, 0.01) * 1000.0 + 0.5) / 1000.0;
}

// The oval selected with both permits on, then the f bar stepped down and up again in turn.
struct StepSession : Session {
    StepSession()
    {
        TickImaginaryPermit();
        Click(window.BTN(11));
    }
};

void StepFOval(benchmark::State& s)
{
    StepSession u;
    const long before = u.Points();
    u.Step(u.window.vsb(1), true);
    u.Step(u.window.vsb(1), false);
    EventFloor check(*u.window.Picture1(), 0, 0);
    check.Add({Family::Oval, 1.1, SteppedF(), true}, 1);
    check.Add({Family::Oval, 1.1, 1.0, true}, 1);
    if (u.Points() - before != check.Points() || u.messages != 0) {
        s.SkipWithError("the steps drew other points than their floor");
        return;
    }
    CountedRegions counted;
    bool down = true;
    for (auto _ : s) {
        const auto region = counted.Next();
        u.Step(u.window.vsb(1), down);
        down = !down;
    }
}

void StepFOvalFloor(benchmark::State& s)
{
    StepSession u;
    EventFloor stepDown(*u.window.Picture1(), 1, 1);
    stepDown.Add({Family::Oval, 1.1, SteppedF(), true}, 1);
    EventFloor stepUp(*u.window.Picture1(), 1, 1);
    stepUp.Add({Family::Oval, 1.1, 1.0, true}, 1);
    // Either step clears the other's drawing and draws its own.
    const QRect picture = stepDown.Bounds() | stepUp.Bounds();

    u.Step(u.window.vsb(1), false);
    PlainSession plain(u, stepUp);
    if (!plain.Unlike().empty()) {
        s.SkipWithError(plain.Unlike().c_str());
        return;
    }
    const std::vector<Shown> up = plain.ProgramShown();
    u.Step(u.window.vsb(1), true);
    const std::vector<Shown> down = plain.ProgramShown();
    u.Step(u.window.vsb(1), false);
    const Changes toDown(plain.Plain(), up, down);
    const Changes toUp(plain.Plain(), down, up);
    if (toDown.Empty()) {
        s.SkipWithError("the step changed no control");
        return;
    }
    const bool within = plain.CompareRepaints(
        s,
        [&u] {
            u.Step(u.window.vsb(1), true);
            u.Step(u.window.vsb(1), false);
        },
        [&] {
            plain.Run(stepDown, toDown, picture);
            plain.Run(stepUp, toUp, picture);
        });
    if (!within) {
        s.SkipWithError(plain.Excess());
        return;
    }
    CountedRegions counted;
    bool goingDown = true;
    for (auto _ : s) {
        const auto region = counted.Next();
        if (goingDown)
            plain.Run(stepDown, toDown, picture);
        else
            plain.Run(stepUp, toUp, picture);
        goingDown = !goingDown;
    }
}

void StepFOvalDrawings(benchmark::State& s)
{
    StepSession u;
    EventFloor stepDown(*u.window.Picture1(), 1, 1);
    stepDown.Add({Family::Oval, 1.1, SteppedF(), true}, 1);
    EventFloor stepUp(*u.window.Picture1(), 1, 1);
    stepUp.Add({Family::Oval, 1.1, 1.0, true}, 1);
    CountedRegions counted;
    bool down = true;
    for (auto _ : s) {
        const auto region = counted.Next();
        (down ? stepDown : stepUp).Run();
        down = !down;
    }
}

// A go click after typing a = 2 and f = 1.5 with both bars at 0: both bars move during
// validation, and the family is drawn three times, the deepest nesting there is.
void Prepare(Session& u)
{
    // Texts that match position 0 first, so that putting the bars back moves nothing else.
    u.Type(0, "1");
    u.Type(1, "1");
    u.window.vsb(0)->setValue(0);
    u.window.vsb(1)->setValue(0);
    u.Type(0, "2");
    u.Type(1, "1.5");
    QApplication::processEvents();
}

QWidget* GoButton(Session& u, Family family)
{
    return u.window.BTN(family == Family::Conic ? 2 : 11);
}

void GoAfterTyping(benchmark::State& s, Family family)
{
    Session u;
    u.TickImaginaryPermit();
    QWidget* go = GoButton(u, family);
    Prepare(u);
    const long before = u.Points();
    u.Click(go);
    EventFloor check(*u.window.Picture1(), 0, 0);
    check.Add({family, 2.0, 1.514, true}, 3);
    if (u.Points() - before != check.Points() || u.messages != 0) {
        s.SkipWithError("the click drew other points than its floor");
        return;
    }
    CountedRegions counted;
    for (auto _ : s) {
        s.PauseTiming();
        Prepare(u);
        s.ResumeTiming();
        const auto region = counted.Next();
        u.Click(go);
    }
}

void GoAfterTypingFloor(benchmark::State& s, Family family)
{
    Session u;
    u.TickImaginaryPermit();
    QWidget* go = GoButton(u, family);
    EventFloor floor(*u.window.Picture1(), 2, 3);
    floor.Add({family, 2.0, 1.514, true}, 3);
    const QRect picture = floor.Bounds();

    // Once through, so that what the typing shows is what it shows before every later click.
    Prepare(u);
    u.Click(go);
    Prepare(u);
    PlainSession plain(u, floor);
    if (!plain.Unlike().empty()) {
        s.SkipWithError(plain.Unlike().c_str());
        return;
    }
    const std::vector<Shown> typed = plain.ProgramShown();
    u.Click(go);
    const std::vector<Shown> drawn = plain.ProgramShown();
    const Changes toDrawn(plain.Plain(), typed, drawn);
    const Changes toTyped(plain.Plain(), drawn, typed);
    if (toDrawn.Empty()) {
        s.SkipWithError("the click changed no control");
        return;
    }
    const auto prepareFloor = [&] {
        toTyped.Apply();
        QApplication::processEvents();
    };
    // The typing and the bars put back are not part of the event.
    prepareFloor();
    Prepare(u);
    const bool within = plain.CompareRepaints(
        s, [&] { u.Click(go); }, [&] { plain.Run(floor, toDrawn, picture); });
    if (!within) {
        s.SkipWithError(plain.Excess());
        return;
    }
    CountedRegions counted;
    for (auto _ : s) {
        s.PauseTiming();
        prepareFloor();
        s.ResumeTiming();
        const auto region = counted.Next();
        plain.Run(floor, toDrawn, picture);
    }
}

void GoAfterTypingDrawings(benchmark::State& s, Family family)
{
    Session u;
    EventFloor floor(*u.window.Picture1(), 2, 3);
    floor.Add({family, 2.0, 1.514, true}, 3);
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        floor.Run();
    }
}

template <Family F> void GoOf(benchmark::State& s)
{
    GoAfterTyping(s, F);
}
template <Family F> void GoFloorOf(benchmark::State& s)
{
    GoAfterTypingFloor(s, F);
}
template <Family F> void GoDrawingsOf(benchmark::State& s)
{
    GoAfterTypingDrawings(s, F);
}

LORVANE_BENCHMARK("event_step_f_oval", StepFOval);
LORVANE_BENCHMARK("event_step_f_oval/floor", StepFOvalFloor);
LORVANE_BENCHMARK("event_step_f_oval/floor_drawings", StepFOvalDrawings);
LORVANE_BENCHMARK("event_go_conic_typed", GoOf<Family::Conic>);
LORVANE_BENCHMARK("event_go_conic_typed/floor", GoFloorOf<Family::Conic>);
LORVANE_BENCHMARK("event_go_conic_typed/floor_drawings", GoDrawingsOf<Family::Conic>);
LORVANE_BENCHMARK("event_go_oval_typed", GoOf<Family::Oval>);
LORVANE_BENCHMARK("event_go_oval_typed/floor", GoFloorOf<Family::Oval>);
LORVANE_BENCHMARK("event_go_oval_typed/floor_drawings", GoDrawingsOf<Family::Oval>);

} // namespace
} // namespace lorvane::bench
