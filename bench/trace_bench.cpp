// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Each tracer into a picture that draws nothing, beside the same steps formed as directly as they
// can be (NAME/floor), and beside the libm calls alone, with cos and sin of one angle one call
// (NAME/floor_libm) or kept apart (NAME/floor_plain).

#include "conic_tracer.h"
#include "math_floor.h"
#include "null_surface.h"
#include "oval_tracer.h"
#include "viewport.h"

#include "bench_registry.h"
#include "instructions.h"

#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace lorvane::bench {
namespace {

// The start-up state with the texts the window starts with (a = 1.1, f = 1), line joining on and,
// for the oval, points without a real solution permitted: the most work per drawing.
template <class Picture> struct EngineOn {
    PlotState state;
    Picture picture;
    FixedCheckBox linePermit{1};
    FixedCheckBox imaginaryPermit{1};
    PlotContext ctx{state, picture, linePermit, imaginaryPermit};

    EngineOn()
    {
        EnvInit(state, linePermit, picture);
        state.ParamA = 1.1;
        state.ParamF = 1.0;
    }
};
using NullEngine = EngineOn<NullSurface>;

enum class Family { Conic, Lemniscate, Oval };

void Trace(PlotContext& ctx, Family family)
{
    switch (family) {
    case Family::Conic:
        genDraw(ctx, 0);
        break;
    case Family::Lemniscate:
        genDraw(ctx, 1);
        break;
    case Family::Oval:
        DrawProductOval(ctx);
        break;
    }
}

// The trace floor of a family, on a given context.
class TraceFloor {
public:
    TraceFloor(Family family, PlotContext ctx)
    {
        if (family == Family::Oval)
            oval_.emplace(ctx);
        else
            sweep_.emplace(ctx, family == Family::Conic ? 0 : 1);
    }
    void Run() const
    {
        if (sweep_)
            sweep_->Run();
        if (oval_)
            oval_->Run();
    }

private:
    std::optional<SweepTraceFloor> sweep_;
    std::optional<OvalTraceFloor> oval_;
};

// Keeps every step handed over, so that the floor's can be held against the engine's.
class StepRecorder final : public DrawingSurface {
public:
    void Clear() override {}
    void SetPoint(float, float) override {}
    void Line(float, float, float, float) override {}
    void Line(float, float, float, float, Rgb) override {}
    void PlotSteps(std::span<const PlotStep> s) override
    {
        steps.insert(steps.end(), s.begin(), s.end());
    }
    [[nodiscard]] float Width() const override { return NullSurface{}.Width(); }
    [[nodiscard]] float Height() const override { return NullSurface{}.Height(); }
    [[nodiscard]] Rgb PenColour() const override { return pen; }
    void SetPenColour(Rgb colour) override { pen = colour; }
    void SetBackColour(Rgb) override {}

    std::vector<PlotStep> steps;

private:
    Rgb pen;
};

bool SameBits(const PlotStep& a, const PlotStep& b)
{
    const auto bits = [](float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.pastX) == bits(b.pastX) &&
           bits(a.pastY) == bits(b.pastY) && a.point == b.point && a.line == b.line;
}

// Whether the floor hands the picture the very steps the engine does: a floor that did less
// than the picture needs would flatter the engine.
bool FloorDrawsWhatEngineDraws(Family family)
{
    EngineOn<StepRecorder> engine;
    Trace(engine.ctx, family);
    EngineOn<StepRecorder> floor;
    TraceFloor(family, floor.ctx).Run();
    const auto& e = engine.picture.steps;
    const auto& f = floor.picture.steps;
    if (e.size() != f.size())
        return false;
    for (std::size_t i = 0; i < e.size(); ++i)
        if (!SameBits(e[i], f[i]))
            return false;
    return !e.empty();
}

// The libm calls of one family's drawing, merged as the engine's are or kept apart.
class MathFloor {
public:
    MathFloor(Family family, Merge merge)
    {
        const PlotState state = NullEngine{}.state;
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

// What one benchmark of a family measures: the engine, its trace floor, or its libm calls with
// or without sincos.
enum class Measure { Engine, Floor, FloorLibm, FloorPlain };

template <Family F, Measure M> void TraceOf(benchmark::State& s)
{
    CountedRegions counted;
    if constexpr (M == Measure::Engine) {
        NullEngine e;
        for (auto _ : s) {
            const auto region = counted.Next();
            Trace(e.ctx, F);
        }
    } else if constexpr (M == Measure::Floor) {
        if (!FloorDrawsWhatEngineDraws(F)) {
            s.SkipWithError("the floor's steps are not the engine's");
            return;
        }
        NullEngine e;
        const TraceFloor floor(F, e.ctx);
        for (auto _ : s) {
            const auto region = counted.Next();
            floor.Run();
        }
    } else {
        const MathFloor floor(F, M == Measure::FloorLibm ? Merge::Sincos : Merge::Apart);
        for (auto _ : s) {
            const auto region = counted.Next();
            floor.Run();
        }
    }
}

#define LORVANE_TRACE_BENCHMARKS(name, family)                                                     \
    LORVANE_BENCHMARK(name, TraceOf<family, Measure::Engine>);                                     \
    LORVANE_BENCHMARK(name "/floor", TraceOf<family, Measure::Floor>);                             \
    LORVANE_BENCHMARK(name "/floor_libm", TraceOf<family, Measure::FloorLibm>);                    \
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
