#include "conic_tracer.h"

#include <cmath>

namespace lorvane {

double CosORSin(double Theta, std::int16_t CosORSinLocal)
{
    if (CosORSinLocal == 1)
        return std::cos(Theta);
    if (CosORSinLocal == -1)
        return std::sin(Theta);
    return 0.0;
}

double Func0(const PlotState& state, double Theta)
{
    const double a = state.ParamA;
    const double f = state.ParamF;
    const double n = a * a - f * f;
    const double d = CosORSin(Theta, state.ThetaSel) * (state.SignF * f) + state.SignA * a;
    if (d == 0.0)
        return 0.0;
    return n / d;
}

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
        double r = 0.0;
        if (index == 0)
            r = Func0(ctx.state, theta);
        else if (index == 1)
            r = Func1(ctx.state, theta);
        const double x = RCos(r, theta);
        const double y = RSin(r, theta);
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
