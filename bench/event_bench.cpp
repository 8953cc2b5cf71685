// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The heaviest user events, end to end through the real window: the click or arrow press goes in
// as a mouse event, the handlers nest as they do for the user, and the repaint that follows is
// processed before the clock stops. Each is quoted beside the drawing floor of the same work.

#include "drawing_floor.h"
#include "toolkit_boundary.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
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

// The floor of one event: its clears and centre crosses, and its drawings.
class EventFloor {
public:
    EventFloor(const PictureWidget& picture, int clears, int crosses)
        : image_(picture.Image().size(), QImage::Format_RGB32), clears_(clears), crosses_(crosses),
          picture_(picture)
    {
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
    void Run()
    {
        for (int i = 0; i < clears_; ++i)
            image_.fill(Qt::black);
        {
            QPainter painter(&image_);
            painter.setPen(QColor(255, 255, 0));
            const double cx = image_.width() / 2.0;
            const double cy = image_.height() / 2.0;
            const double arm = 50.0 * image_.width() / picture_.Width();
            for (int i = 0; i < crosses_; ++i) {
                painter.drawLine(QLineF(cx - arm, cy, cx + arm, cy));
                painter.drawLine(QLineF(cx, cy - arm, cx, cy + arm));
            }
        }
        for (const auto& d : drawings_)
            d->Run();
    }

private:
    QImage image_;
    int clears_;
    int crosses_;
    const PictureWidget& picture_;
    std::vector<std::unique_ptr<DrawingFloor>> drawings_;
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
    bool down = true;
    for (auto _ : s) {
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
    bool down = true;
    for (auto _ : s) {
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

void GoAfterTyping(benchmark::State& s, Family family)
{
    Session u;
    u.TickImaginaryPermit();
    QWidget* go = u.window.BTN(family == Family::Conic ? 2 : 11);
    Prepare(u);
    const long before = u.Points();
    u.Click(go);
    EventFloor check(*u.window.Picture1(), 0, 0);
    check.Add({family, 2.0, 1.514, true}, 3);
    if (u.Points() - before != check.Points() || u.messages != 0) {
        s.SkipWithError("the click drew other points than its floor");
        return;
    }
    for (auto _ : s) {
        s.PauseTiming();
        Prepare(u);
        s.ResumeTiming();
        u.Click(go);
    }
}

void GoAfterTypingFloor(benchmark::State& s, Family family)
{
    Session u;
    EventFloor floor(*u.window.Picture1(), 2, 3);
    floor.Add({family, 2.0, 1.514, true}, 3);
    for (auto _ : s)
        floor.Run();
}

BENCHMARK(StepFOval)->Name("event_step_f_oval")->Unit(benchmark::kMicrosecond);
BENCHMARK(StepFOvalFloor)->Name("event_step_f_oval/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GoAfterTyping, conic, Family::Conic)
    ->Name("event_go_conic_typed")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GoAfterTypingFloor, conic, Family::Conic)
    ->Name("event_go_conic_typed/floor")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GoAfterTyping, oval, Family::Oval)
    ->Name("event_go_oval_typed")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GoAfterTypingFloor, oval, Family::Oval)
    ->Name("event_go_oval_typed/floor")
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lorvane::bench
