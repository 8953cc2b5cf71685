// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Each tracer into a picture that draws nothing, beside the libm calls it cannot do without.

#include "conic_tracer.h"
#include "math_floor.h"
#include "null_surface.h"
#include "oval_tracer.h"
#include "viewport.h"

#include <benchmark/benchmark.h>

namespace lorvane::bench {
namespace {

// The start-up state with the texts the window starts with (a = 1.1, f = 1), line joining on and,
// for the oval, points without a real solution permitted: the most work per drawing.
struct Engine {
    PlotState state;
    NullSurface picture;
    FixedCheckBox linePermit{1};
    FixedCheckBox imaginaryPermit{1};
    PlotContext ctx{state, picture, linePermit, imaginaryPermit};

    Engine()
    {
        EnvInit(state, linePermit, picture);
        state.ParamA = 1.1;
        state.ParamF = 1.0;
    }
};

void TraceConic(benchmark::State& s)
{
    Engine e;
    for (auto _ : s)
        genDraw(e.ctx, 0);
}

void TraceConicFloor(benchmark::State& s)
{
    const ConicMathFloor floor(Engine{}.state);
    for (auto _ : s)
        floor.Run();
}

void TraceLemniscate(benchmark::State& s)
{
    Engine e;
    for (auto _ : s)
        genDraw(e.ctx, 1);
}

void TraceLemniscateFloor(benchmark::State& s)
{
    const LemniscateMathFloor floor(Engine{}.state);
    for (auto _ : s)
        floor.Run();
}

void TraceOval(benchmark::State& s)
{
    Engine e;
    for (auto _ : s)
        DrawProductOval(e.ctx);
}

void TraceOvalFloor(benchmark::State& s)
{
    const OvalMathFloor floor(Engine{}.state, true);
    for (auto _ : s)
        floor.Run();
}

BENCHMARK(TraceConic)->Name("trace_conic")->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceConicFloor)->Name("trace_conic/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceLemniscate)->Name("trace_lemniscate")->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceLemniscateFloor)->Name("trace_lemniscate/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceOval)->Name("trace_oval")->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceOvalFloor)->Name("trace_oval/floor")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lorvane::bench

BENCHMARK_MAIN();
