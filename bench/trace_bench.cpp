// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Each tracer into a picture that draws nothing, beside the libm calls it cannot do without
// (NAME/floor), and beside those calls with cos and sin of one angle kept apart (NAME/floor_plain).

#include "conic_tracer.h"
#include "math_floor.h"
#include "null_surface.h"
#include "oval_tracer.h"
#include "viewport.h"

#include "bench_registry.h"
#include "instructions.h"

#include <optional>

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

enum class Family { Conic, Lemniscate, Oval };

void Trace(Engine& e, Family family)
{
    switch (family) {
    case Family::Conic:
        genDraw(e.ctx, 0);
        break;
    case Family::Lemniscate:
        genDraw(e.ctx, 1);
        break;
    case Family::Oval:
        DrawProductOval(e.ctx);
        break;
    }
}

// The libm calls of one family's drawing, merged as the engine's are or kept apart.
class MathFloor {
public:
    MathFloor(Family family, Merge merge)
    {
        const PlotState state = Engine{}.state;
        switch (family) {
        case Family::Conic:
            conic_.emplace(state, merge);
            break;
        case Family::Lemniscate:
            lemniscate_.emplace(state, merge);
            break;
        case Family::Oval:
            oval_.emplace(state, true, merge);
            break;
        }
    }
    void Run() const
    {
        if (conic_)
            conic_->Run();
        if (lemniscate_)
            lemniscate_->Run();
        if (oval_)
            oval_->Run();
    }

private:
    std::optional<ConicMathFloor> conic_;
    std::optional<LemniscateMathFloor> lemniscate_;
    std::optional<OvalMathFloor> oval_;
};

// What one benchmark of a family measures: the engine, or its floor with or without sincos.
enum class Measure { Engine, Floor, FloorPlain };

template <Family F, Measure M> void TraceOf(benchmark::State& s)
{
    CountedRegions counted;
    if constexpr (M == Measure::Engine) {
        Engine e;
        for (auto _ : s) {
            const auto region = counted.Next();
            Trace(e, F);
        }
    } else {
        const MathFloor floor(F, M == Measure::Floor ? Merge::Sincos : Merge::Apart);
        for (auto _ : s) {
            const auto region = counted.Next();
            floor.Run();
        }
    }
}

#define LORVANE_TRACE_BENCHMARKS(name, family)                                                     \
    LORVANE_BENCHMARK(name, TraceOf<family, Measure::Engine>);                                     \
    LORVANE_BENCHMARK(name "/floor", TraceOf<family, Measure::Floor>);                             \
    LORVANE_BENCHMARK(name "/floor_plain", TraceOf<family, Measure::FloorPlain>)

LORVANE_TRACE_BENCHMARKS("trace_conic", Family::Conic);
LORVANE_TRACE_BENCHMARKS("trace_lemniscate", Family::Lemniscate);
LORVANE_TRACE_BENCHMARKS("trace_oval", Family::Oval);

} // namespace
} // namespace lorvane::bench

int main(int argc, char* argv[])
{
    return lorvane::bench::RunBenchmarks(argc, argv);
}
