// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "oval_tracer.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace lorvane {

double OvalAngle(double C, Boolean permitted)
{
    return OvalAngleOf(OvalTanSquared(C), permitted);
}

namespace {

// What the four passes share: a radius's angle depends on the pass neither, so a drawing solves
// it once for all four. The check box and the parameters cannot change while a drawing runs:
// no event runs inside it.
// Its arrays are not cleared: the first `count` entries are set before any is read.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct OvalRadii {
    std::array<double, OvalPointsPerPass> radius;
    std::array<double, OvalPointsPerPass> angle;
    std::size_t count = 0;
};

void SolveRadii(const PlotContext& ctx, OvalRadii& o)
{
    const PlotState& st = ctx.state;
    const Boolean permitted = ctx.ImaginaryPermitCHK.Value() == 1 ? True : False;
    const double a = st.ParamA;
    const double f = st.ParamF;
    const double q = std::pow(f, 4.0) - a * a;
    const double f2 = f * f;
    // r accumulates by addition, not from a count: that is what gives 1000 points ending just
    // under 10.
    std::size_t n = 0;
    // NOLINTNEXTLINE(cert-flp30-c,clang-analyzer-security.FloatLoopCounter)
    for (double r = 0.01; r <= 10.0 && n < OvalPointsPerPass; r += 0.01, ++n) {
        const double s = r * r + q / (r * r);
        o.radius[n] = r;
        o.angle[n] = OvalAngle(s / f2, permitted);
    }
    o.count = n;
}

// One pass over the solved radii in two stages: the points, then their steps. The libm calls of
// the first leave no register standing, so the mapping runs as a loop of its own without them.
// Every value is formed from the same operands in the same order as in one loop over the points.
void TracePass(PlotContext& ctx, std::int16_t k, std::int16_t Zone4Times, const OvalRadii& o)
{
    const double turn = Zone4Times * ctx.state.PiApprox;
    const std::size_t n = o.count;
    // Not cleared: each is set for the first n points before it is read.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-member-init)
    std::array<double, OvalPointsPerPass> theta;
    std::array<double, OvalPointsPerPass> x;
    std::array<double, OvalPointsPerPass> y;
    // NOLINTEND(cppcoreguidelines-pro-type-member-init)
    for (std::size_t j = 0; j < n; ++j) {
        theta[j] = k * o.angle[j] + turn;
        x[j] = RCos(o.radius[j], theta[j]);
        y[j] = RSin(o.radius[j], theta[j]);
    }
    SweepPlotter<OvalPointsPerPass> plot(ctx);
    // The pass starts from the centre.
    MappedPoint previous = plot.Map(0.0, 0.0);
    plot.DrawRun(std::span<const double>(x.data(), n), std::span<const double>(y.data(), n),
                 previous, [&](std::size_t j) { return o.radius[j] == 0.0 || theta[j] == 0.0; });
}

} // namespace

void subExec4(PlotContext& ctx, std::int16_t k, std::int16_t Zone4Times)
{
    OvalRadii o;
    SolveRadii(ctx, o);
    TracePass(ctx, k, Zone4Times, o);
}

void DrawProductOval(PlotContext& ctx)
{
    OvalRadii o;
    SolveRadii(ctx, o);
    for (std::int16_t k = -1; k <= 1; k = static_cast<std::int16_t>(k + 2))
        for (std::int16_t Zone4Times = 0; Zone4Times <= 1; ++Zone4Times)
            TracePass(ctx, k, Zone4Times, o);
}

} // namespace lorvane
