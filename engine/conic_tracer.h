#pragma once
// The two families whose radius is a function of the angle: the focal conic (index 0) and the
// lemniscate family (index 1), each swept over 360 steps of PiApprox / 180.

#include "viewport.h"

#include <cmath>
#include <cstdint>

namespace lorvane {

void genDraw(PlotContext& ctx, std::int16_t index);

// cos for selector 1, sin for -1, 0 for anything else.
inline double CosORSin(double Theta, std::int16_t CosORSinLocal)
{
    if (CosORSinLocal == 1)
        return std::cos(Theta);
    if (CosORSinLocal == -1)
        return std::sin(Theta);
    return 0.0;
}

// Func0 with what does not depend on the angle formed already: n = a² − f², sf = SignF·f,
// sa = SignA·a; trig is CosORSin(θ, ThetaSel).
inline double ConicRadius(double n, double sf, double sa, double trig)
{
    const double d = trig * sf + sa;
    if (d == 0.0)
        return 0.0;
    return n / d;
}

// r = (a² − f²) / (SignA·a + SignF·f·cos θ), or sin θ; 0 where the denominator is exactly 0.
inline double Func0(const PlotState& state, double Theta)
{
    const double a = state.ParamA;
    const double f = state.ParamF;
    return ConicRadius(a * a - f * f, state.SignF * f, state.SignA * a,
                       CosORSin(Theta, state.ThetaSel));
}

// Func1 from trig2 = CosORSin(2θ, Theta2Sel).
inline double LemniscateRadius(std::int16_t RecipSel, double trig2)
{
    const double v = std::sqrt(std::abs(trig2));
    if (RecipSel == -1)
        return v;
    if (v == 0.0)
        return 100.0;
    return 1.0 / v;
}

// r = |cos 2θ|^0.5, or its reciprocal (100 where that is exactly 0), or with sin 2θ.
inline double Func1(const PlotState& state, double Theta)
{
    return LemniscateRadius(state.RecipSel, CosORSin(2.0 * Theta, state.Theta2Sel));
}

} // namespace lorvane
