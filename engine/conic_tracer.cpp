// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "conic_tracer.h"

#include <array>
#include <cmath>

namespace lorvane {

namespace {
constexpr int SweepSteps = 360;
} // namespace

// The sweep in stages, each over all 360 steps: a stage's steps do not depend on one another, so
// the processor overlaps them instead of waiting on each division and call in turn. Every value
// is formed from the same operands in the same order as in one loop over the steps.
void genDraw(PlotContext& ctx, std::int16_t index)
{
    const PlotState& st = ctx.state;
    // Not cleared: every step's angle is set first.
    std::array<double, SweepSteps> theta; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<double, SweepSteps> x{};
    std::array<double, SweepSteps> y{};
    for (std::int16_t i = 0; i < SweepSteps; ++i)
        theta[i] = (i * st.PiApprox) / 180.0;
    // The radius and the point of a step in one place, so that the radius's cos θ (or sin θ) and
    // the point's cos θ and sin θ are one call.
    const auto points = [&](auto radius) {
        for (int i = 0; i < SweepSteps; ++i) {
            const double r = radius(st, theta[i]);
            x[i] = RCos(r, theta[i]);
            y[i] = RSin(r, theta[i]);
        }
    };
    if (index == 0)
        points(Func0);
    else if (index == 1)
        points(Func1);

    SweepPlotter<SweepSteps> plot(ctx);
    MappedPoint previous;
    for (int i = 0; i < SweepSteps; ++i) {
        const MappedPoint current = plot.Map(x[i], y[i]);
        // The first point is its own previous point.
        plot.DrawToPicture(current, i == 0 ? current : previous);
        previous = current;
    }
}

} // namespace lorvane
