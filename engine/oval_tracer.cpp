#include "oval_tracer.h"

#include <cmath>
#include <limits>

namespace lorvane {

double OvalAngle(double C, Boolean permitted)
{
    // IEEE division would give +infinity at C = -1 too; saying so keeps it free of any trap.
    const double d =
        (1.0 + C == 0.0) ? std::numeric_limits<double>::infinity() : (1.0 - C) / (1.0 + C);
    const Boolean noRealSolution = (d < 0.0 && permitted != True) ? True : False;
    const double t = std::sqrt(std::abs(d));
    return noRealSolution == True ? 0.0 : std::atan(t);
}

void subExec4(PlotContext& ctx, std::int16_t k, std::int16_t Zone4Times)
{
    const PlotState& st = ctx.state;
    const Boolean permitted = ctx.ImaginaryPermitCHK.Value() == 1 ? True : False;
    const double a = st.ParamA;
    const double f = st.ParamF;
    const double q = std::pow(f, 4.0) - a * a;
    const double f2 = f * f;

    double previousX = 0.0;
    double previousY = 0.0;
    // r accumulates by addition, not from a count: that is what gives 1000 points ending just
    // under 10.
    // NOLINTNEXTLINE(cert-flp30-c,clang-analyzer-security.FloatLoopCounter)
    for (double r = 0.01; r <= 10.0; r += 0.01) {
        const double s = r * r + q / (r * r);
        const double C = s / f2;
        const double angle = OvalAngle(C, permitted);
        const double theta = k * angle + Zone4Times * st.PiApprox;
        const double x = RCos(r, theta);
        const double y = RSin(r, theta);
        if (r == 0.0 || theta == 0.0) {
            previousX = x;
            previousY = y;
        }
        DrawToPicture(ctx, x, y, previousX, previousY);
        previousX = x;
        previousY = y;
    }
}

void DrawProductOval(PlotContext& ctx)
{
    for (std::int16_t k = -1; k <= 1; k = static_cast<std::int16_t>(k + 2))
        for (std::int16_t Zone4Times = 0; Zone4Times <= 1; ++Zone4Times)
            subExec4(ctx, k, Zone4Times);
}

} // namespace lorvane
