// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The two families whose radius is a function of the angle: the focal conic (index 0) and the
// lemniscate family (index 1), each swept over 360 steps of PiApprox / 180.

#include "viewport.h"

#include <cmath>
#include <cstdint>

namespace lorvane {

void genDraw(PlotContext& ctx, std::int16_t index);

// cos for selector 1, sin for -1, 0 for anything else. Both are formed and one chosen: a tracer
// that also wants cos and sin of the same angle then gets all of them from one call.
inline double CosORSin(double Theta, std::int16_t CosORSinLocal)
{
    const double c = std::cos(Theta);
    const double s = std::sin(Theta);
    if (CosORSinLocal == 1)
        return c;
    return CosORSinLocal == -1 ? s : 0.0;
}

// r = (a² − f²) / (SignA·a + SignF·f·cos θ), or sin θ; 0 where the denominator is exactly 0.
inline double Func0(const PlotState& state, double Theta)
{
    const double a = state.ParamA;
    const double f = state.ParamF;
    const double n = a * a - f * f;
    const double d = CosORSin(Theta, state.ThetaSel) * (state.SignF * f) + state.SignA * a;
    if (d == 0.0)
        return 0.0;
    return n / d;
}

// r = |cos 2θ|^0.5, or its reciprocal (100 where that is exactly 0), or with sin 2θ.
inline double Func1(const PlotState& state, double Theta)
{
    const double v = std::sqrt(std::abs(CosORSin(2.0 * Theta, state.Theta2Sel)));
    if (state.RecipSel == -1)
        return v;
    if (v == 0.0)
        return 100.0;
    return 1.0 / v;
}

} // namespace lorvane
