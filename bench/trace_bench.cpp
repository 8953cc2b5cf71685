// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Each tracer into a picture that draws nothing, beside the libm calls it cannot do without.

#include "conic_tracer.h"
#include "math_floor.h"
#include "null_surface.h"
#include "oval_tracer.h"
#include "viewport.h"

#include "bench_registry.h"
#include "instructions.h"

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
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        genDraw(e.ctx, 0);
    }
}

void TraceConicFloor(benchmark::State& s)
{
    const ConicMathFloor floor(Engine{}.state);
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        floor.Run();
    }
}

void TraceLemniscate(benchmark::State& s)
{
    Engine e;
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        genDraw(e.ctx, 1);
    }
}

void TraceLemniscateFloor(benchmark::State& s)
{
    const LemniscateMathFloor floor(Engine{}.state);
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        floor.Run();
    }
}

void TraceOval(benchmark::State& s)
{
    Engine e;
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        DrawProductOval(e.ctx);
    }
}

void TraceOvalFloor(benchmark::State& s)
{
    const OvalMathFloor floor(Engine{}.state, true);
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        floor.Run();
    }
}

LORVANE_BENCHMARK("trace_conic", TraceConic);
LORVANE_BENCHMARK("trace_conic/floor", TraceConicFloor);
LORVANE_BENCHMARK("trace_lemniscate", TraceLemniscate);
LORVANE_BENCHMARK("trace_lemniscate/floor", TraceLemniscateFloor);
LORVANE_BENCHMARK("trace_oval", TraceOval);
LORVANE_BENCHMARK("trace_oval/floor", TraceOvalFloor);

} // namespace
} // namespace lorvane::bench

int main(int argc, char* argv[])
{
    return lorvane::bench::RunBenchmarks(argc, argv);
}
