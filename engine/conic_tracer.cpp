// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "conic_tracer.h"

#include <array>
#include <cmath>

namespace lorvane {

namespace {
constexpr int SweepSteps = 360;
} // namespace

// The sweep in two stages: the points, then their steps. The libm calls of the first stage leave
// no register standing, so the mapping, which needs a dozen values that do not change within a
// sweep, runs as a loop of its own with none. Every value is formed from the same operands in
// the same order as in one loop over the steps.
void genDraw(PlotContext& ctx, std::int16_t index)
{
    const PlotState& st = ctx.state;
    // Not cleared: every step's point is set first.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-member-init)
    std::array<double, SweepSteps> x;
    std::array<double, SweepSteps> y;
    // NOLINTEND(cppcoreguidelines-pro-type-member-init)
    // The radius and the point of a step in one place, so that the radius's cos θ (or sin θ) and
    // the point's cos θ and sin θ are one call.
    const auto points = [&](auto radius) {
        for (std::int16_t i = 0; i < SweepSteps; ++i) {
            const double theta = (i * st.PiApprox) / 180.0;
            const double r = radius(st, theta);
            x[i] = RCos(r, theta);
            y[i] = RSin(r, theta);
        }
    };
    if (index == 0) {
        points(Func0);
    } else if (index == 1) {
        points(Func1);
    } else {
        x.fill(0.0);
        y.fill(0.0);
    }

    SweepPlotter<SweepSteps> plot(ctx);
    // The first point is its own previous point.
    MappedPoint previous = plot.Map(x[0], y[0]);
    plot.DrawRun(x, y, previous, [](std::size_t) { return false; });
}

} // namespace lorvane
