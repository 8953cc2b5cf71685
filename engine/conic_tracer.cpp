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
    std::array<double, SweepSteps> theta{};
    std::array<double, SweepSteps> cosTheta{};
    std::array<double, SweepSteps> sinTheta{};
    std::array<double, SweepSteps> r{};
    for (std::int16_t i = 0; i < SweepSteps; ++i)
        theta[i] = (i * st.PiApprox) / 180.0;
    // cos θ and sin θ of one angle in one go; the radius takes the same values, and x and y are
    // RCos(r, θ) and RSin(r, θ).
    for (int i = 0; i < SweepSteps; ++i) {
        cosTheta[i] = std::cos(theta[i]);
        sinTheta[i] = std::sin(theta[i]);
    }
    if (index == 0) {
        const double a = st.ParamA;
        const double f = st.ParamF;
        const double n = a * a - f * f;
        const double sf = st.SignF * f;
        const double sa = st.SignA * a;
        const std::int16_t sel = st.ThetaSel;
        for (int i = 0; i < SweepSteps; ++i) {
            const double trig = sel == 1 ? cosTheta[i] : sel == -1 ? sinTheta[i] : 0.0;
            r[i] = ConicRadius(n, sf, sa, trig);
        }
    } else if (index == 1) {
        for (int i = 0; i < SweepSteps; ++i)
            r[i] = CosORSin(2.0 * theta[i], st.Theta2Sel);
        for (int i = 0; i < SweepSteps; ++i)
            r[i] = LemniscateRadius(st.RecipSel, r[i]);
    }

    SweepPlotter plot(ctx);
    MappedPoint previous;
    for (int i = 0; i < SweepSteps; ++i) {
        const MappedPoint current = plot.Map(r[i] * cosTheta[i], r[i] * sinTheta[i]);
        // The first point is its own previous point.
        plot.DrawToPicture(current, i == 0 ? current : previous);
        previous = current;
    }
}

} // namespace lorvane
