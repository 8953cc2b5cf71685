// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "oval_tracer.h"

#include <array>
#include <cmath>

namespace lorvane {

double OvalAngle(double C, Boolean permitted)
{
    return OvalAngleOf(OvalTanSquared(C), permitted);
}

namespace {
// Points of a pass handled together, stage by stage.
constexpr int Block = 250;
} // namespace

// The pass in stages over a block of points at a time: a stage's points do not depend on one
// another, so the processor overlaps them instead of waiting on each division and call in turn.
// Every value is formed from the same operands in the same order as in one loop over the points.
void subExec4(PlotContext& ctx, std::int16_t k, std::int16_t Zone4Times)
{
    const PlotState& st = ctx.state;
    const Boolean permitted = ctx.ImaginaryPermitCHK.Value() == 1 ? True : False;
    const double a = st.ParamA;
    const double f = st.ParamF;
    const double q = std::pow(f, 4.0) - a * a;
    const double f2 = f * f;
    const double turn = Zone4Times * st.PiApprox;

    SweepPlotter<OvalPointsPerPass> plot(ctx);
    // The pass starts from the centre.
    MappedPoint previous = plot.Map(0.0, 0.0);
    // Not cleared: each stage writes the entries of a block before the next stage reads them.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-member-init)
    std::array<double, Block> radius;
    std::array<double, Block> d;
    std::array<double, Block> theta;
    std::array<double, Block> x;
    std::array<double, Block> y;
    // NOLINTEND(cppcoreguidelines-pro-type-member-init)
    // r accumulates by addition, not from a count: that is what gives 1000 points ending just
    // under 10.
    double next = 0.01;
    while (next <= 10.0) {
        int n = 0;
        double r = next;
        // NOLINTNEXTLINE(cert-flp30-c,clang-analyzer-security.FloatLoopCounter)
        for (; n < Block && r <= 10.0; ++n, r += 0.01)
            radius[n] = r;
        next = r;
        for (int j = 0; j < n; ++j) {
            const double rj = radius[j];
            const double s = rj * rj + q / (rj * rj);
            d[j] = OvalTanSquared(s / f2);
        }
        for (int j = 0; j < n; ++j)
            theta[j] = k * OvalAngleOf(d[j], permitted) + turn;
        for (int j = 0; j < n; ++j) {
            x[j] = RCos(radius[j], theta[j]);
            y[j] = RSin(radius[j], theta[j]);
        }
        for (int j = 0; j < n; ++j) {
            const MappedPoint current = plot.Map(x[j], y[j]);
            plot.DrawToPicture(current, (radius[j] == 0.0 || theta[j] == 0.0) ? current : previous);
            previous = current;
        }
    }
}

void DrawProductOval(PlotContext& ctx)
{
    for (std::int16_t k = -1; k <= 1; k = static_cast<std::int16_t>(k + 2))
        for (std::int16_t Zone4Times = 0; Zone4Times <= 1; ++Zone4Times)
            subExec4(ctx, k, Zone4Times);
}

} // namespace lorvane
