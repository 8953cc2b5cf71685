#include "conic_tracer.h"

#include <cmath>

namespace lorvane {

double Func1(const PlotState& state, double Theta)
{
    const double v = std::sqrt(std::abs(CosORSin(2.0 * Theta, state.Theta2Sel)));
    if (state.RecipSel == -1)
        return v;
    if (v == 0.0)
        return 100.0;
    return 1.0 / v;
}

void genDraw(PlotContext& ctx, std::int16_t index)
{
    double previousX = 0.0;
    double previousY = 0.0;
    for (std::int16_t i = 0; i <= 359; ++i) {
        const double theta = (i * ctx.state.PiApprox) / 180.0;
        // Taken first, so that the radius's own cos θ or sin θ is the same value, not a second
        // call; x and y are RCos(r, θ) and RSin(r, θ).
        const double cosTheta = std::cos(theta);
        const double sinTheta = std::sin(theta);
        double r = 0.0;
        if (index == 0)
            r = Func0(ctx.state, theta);
        else if (index == 1)
            r = Func1(ctx.state, theta);
        const double x = r * cosTheta;
        const double y = r * sinTheta;
        if (i == 0) {
            previousX = x;
            previousY = y;
        }
        DrawToPicture(ctx, x, y, previousX, previousY);
        previousX = x;
        previousY = y;
    }
}

} // namespace lorvane
