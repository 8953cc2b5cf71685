// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The heaviest user events, end to end through the real window: the click or arrow press goes in
// as a mouse event, the handlers nest as they do for the user, and the repaint that follows is
// processed before the clock stops. Each is quoted beside floors that make the same visible change
// to a plain Qt Widgets window of the same controls, in the program's own style: what the event's
// drawings compute, every trace in full, with each curve rasterised once, and only the widgets and
// regions whose pixels change repainted (NAME/floor); the drawings alone (NAME/floor_drawings);
// the same with only the traces' libm calls (NAME/floor_libm, NAME/floor_drawings_libm); and the
// first floors,
// every drawing rasterised as often as it is traced, a painter call per primitive, in Fusion
// (NAME/floor_plain, NAME/floor_drawings_plain).

#include "bench_registry.h"
#include "event_floor.h"
#include "event_session.h"
#include "instructions.h"
#include "plain_session.h"
#include "run_usage.h"

#include <cmath>
#include <string>
#include <vector>

namespace lorvane::bench {
namespace {

// The floor shows what the program shows: the same pixels in the picture, pen width included.
bool SamePicture(Session& u, const EventFloor& floor)
{
    return u.window.Picture1()->Image().convertToFormat(QImage::Format_RGB32) == floor.Image();
}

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
    const RunUsage usage;
    CountedRegions counted;
    bool down = true;
    for (auto _ : s) {
        const auto region = counted.Next();
        u.Step(u.window.vsb(1), down);
        down = !down;
    }
    usage.Report(s);
}

void StepFOvalFloor(benchmark::State& s, Drawings kind)
{
    const bool plain = kind == Drawings::Plain;
    StepSession u;
    EventFloor stepDown(*u.window.Picture1(), 1, 1);
    stepDown.Add({Family::Oval, 1.1, SteppedF(), true}, 1);
    EventFloor stepUp(*u.window.Picture1(), 1, 1);
    stepUp.Add({Family::Oval, 1.1, 1.0, true}, 1);
    // Either step clears the other's drawing and draws its own.
    const QRect picture = stepDown.Bounds() | stepUp.Bounds();

    u.Step(u.window.vsb(1), true);
    stepDown.RunAs(kind);
    const bool sameDown = SamePicture(u, stepDown);
    u.Step(u.window.vsb(1), false);
    stepUp.RunAs(kind);
    if (!plain && !(sameDown && SamePicture(u, stepUp))) {
        s.SkipWithError("the floor's picture is not the program's");
        return;
    }
    PlainSession window(u, stepUp, plain ? PlainStyle::Fusion : PlainStyle::Panel);
    if (!window.Unlike().empty()) {
        s.SkipWithError(window.Unlike().c_str());
        return;
    }
    const std::vector<Shown> up = window.ProgramShown();
    u.Step(u.window.vsb(1), true);
    const std::vector<Shown> down = window.ProgramShown();
    u.Step(u.window.vsb(1), false);
    const Changes toDown(window.Plain(), up, down);
    const Changes toUp(window.Plain(), down, up);
    if (toDown.Empty()) {
        s.SkipWithError("the step changed no control");
        return;
    }
    // The new floor presses the plain bar's arrow as the user presses the program's: the arrow
    // is shown pressed and released, and the bar steps itself.
    QWidget* bar = plain ? nullptr : window.PlainOf(u.window.vsb(1));
    const QPoint downArrow = u.window.vsb(1)->PartRect(QStyle::SC_ScrollBarAddLine).center();
    const QPoint upArrow = u.window.vsb(1)->PartRect(QStyle::SC_ScrollBarSubLine).center();
    const auto runDown = [&] { window.Run(stepDown, toDown, picture, kind, bar, downArrow); };
    const auto runUp = [&] { window.Run(stepUp, toUp, picture, kind, bar, upArrow); };
    const bool within = window.CompareRepaints(
        s,
        [&u] {
            u.Step(u.window.vsb(1), true);
            u.Step(u.window.vsb(1), false);
        },
        [&] {
            runDown();
            runUp();
        });
    // The old floors have no target: what they repaint is shown, not held against them.
    if (!within && kind == Drawings::Trace) {
        s.SkipWithError(window.Excess());
        return;
    }
    if (!plain)
        s.SetLabel(window.Surplus());
    const RunUsage usage;
    CountedRegions counted;
    bool goingDown = true;
    for (auto _ : s) {
        const auto region = counted.Next();
        if (goingDown)
            runDown();
        else
            runUp();
        goingDown = !goingDown;
    }
    usage.Report(s);
}

void StepFOvalDrawings(benchmark::State& s, Drawings kind)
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
        (down ? stepDown : stepUp).RunAs(kind);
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
    const RunUsage usage;
    CountedRegions counted;
    for (auto _ : s) {
        s.PauseTiming();
        Prepare(u);
        s.ResumeTiming();
        const auto region = counted.Next();
        u.Click(go);
    }
    usage.Report(s);
}

void GoAfterTypingFloor(benchmark::State& s, Family family, Drawings kind)
{
    const bool plain = kind == Drawings::Plain;
    Session u;
    u.TickImaginaryPermit();
    QWidget* go = GoButton(u, family);
    EventFloor floor(*u.window.Picture1(), 2, 3);
    floor.Add({family, 2.0, 1.514, true}, 3);
    const QRect picture = floor.Bounds();

    // Once through, so that what the typing shows is what it shows before every later click.
    Prepare(u);
    u.Click(go);
    floor.RunAs(kind);
    if (!plain && !SamePicture(u, floor)) {
        s.SkipWithError("the floor's picture is not the program's");
        return;
    }
    Prepare(u);
    PlainSession window(u, floor, plain ? PlainStyle::Fusion : PlainStyle::Panel);
    if (!window.Unlike().empty()) {
        s.SkipWithError(window.Unlike().c_str());
        return;
    }
    const std::vector<Shown> typed = window.ProgramShown();
    u.Click(go);
    const std::vector<Shown> drawn = window.ProgramShown();
    const Changes toDrawn(window.Plain(), typed, drawn);
    const Changes toTyped(window.Plain(), drawn, typed);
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
    // The new floor clicks the plain window's button, shown pressed and released as the
    // program's is.
    QWidget* button = plain ? nullptr : window.PlainOf(go);
    const QPoint centre = go->rect().center();
    const auto run = [&] { window.Run(floor, toDrawn, picture, kind, button, centre); };
    const bool within = window.CompareRepaints(
        s, [&] { u.Click(go); }, run);
    // The old floors have no target: what they repaint is shown, not held against them.
    if (!within && kind == Drawings::Trace) {
        s.SkipWithError(window.Excess());
        return;
    }
    if (!plain)
        s.SetLabel(window.Surplus());
    const RunUsage usage;
    CountedRegions counted;
    for (auto _ : s) {
        s.PauseTiming();
        prepareFloor();
        s.ResumeTiming();
        const auto region = counted.Next();
        run();
    }
    usage.Report(s);
}

void GoAfterTypingDrawings(benchmark::State& s, Family family, Drawings kind)
{
    Session u;
    EventFloor floor(*u.window.Picture1(), 2, 3);
    floor.Add({family, 2.0, 1.514, true}, 3);
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        floor.RunAs(kind);
    }
}

template <Family F> void GoOf(benchmark::State& s)
{
    GoAfterTyping(s, F);
}
template <Family F, Drawings K> void GoFloorOf(benchmark::State& s)
{
    GoAfterTypingFloor(s, F, K);
}
template <Family F, Drawings K> void GoDrawingsOf(benchmark::State& s)
{
    GoAfterTypingDrawings(s, F, K);
}
template <Drawings K> void StepFloorOf(benchmark::State& s)
{
    StepFOvalFloor(s, K);
}
template <Drawings K> void StepDrawingsOf(benchmark::State& s)
{
    StepFOvalDrawings(s, K);
}

LORVANE_BENCHMARK("event_step_f_oval", StepFOval);
LORVANE_BENCHMARK("event_step_f_oval/floor", StepFloorOf<Drawings::Trace>);
LORVANE_BENCHMARK("event_step_f_oval/floor_libm", StepFloorOf<Drawings::Libm>);
LORVANE_BENCHMARK("event_step_f_oval/floor_plain", StepFloorOf<Drawings::Plain>);
LORVANE_BENCHMARK("event_step_f_oval/floor_drawings", StepDrawingsOf<Drawings::Trace>);
LORVANE_BENCHMARK("event_step_f_oval/floor_drawings_libm", StepDrawingsOf<Drawings::Libm>);
LORVANE_BENCHMARK("event_step_f_oval/floor_drawings_plain", StepDrawingsOf<Drawings::Plain>);
#define LORVANE_GO_BENCHMARKS(name, family)                                                        \
    LORVANE_BENCHMARK(name, GoOf<family>);                                                         \
    LORVANE_BENCHMARK(name "/floor", GoFloorOf<family, Drawings::Trace>);                          \
    LORVANE_BENCHMARK(name "/floor_libm", GoFloorOf<family, Drawings::Libm>);                      \
    LORVANE_BENCHMARK(name "/floor_plain", GoFloorOf<family, Drawings::Plain>);                    \
    LORVANE_BENCHMARK(name "/floor_drawings", GoDrawingsOf<family, Drawings::Trace>);              \
    LORVANE_BENCHMARK(name "/floor_drawings_libm", GoDrawingsOf<family, Drawings::Libm>);          \
    LORVANE_BENCHMARK(name "/floor_drawings_plain", GoDrawingsOf<family, Drawings::Plain>)
LORVANE_GO_BENCHMARKS("event_go_conic_typed", Family::Conic);
LORVANE_GO_BENCHMARKS("event_go_oval_typed", Family::Oval);

} // namespace
} // namespace lorvane::bench
