// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The constant-product oval: the radius is swept from 0.01 to 10 and the angle solved from
// f²·cos 2θ = r² + (f⁴ − a²)/r², one pass per quadrant.

#include "viewport.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace lorvane {

inline constexpr int OvalPointsPerPass = 1000;

// The angle in [0, π/2] whose cos 2θ is C, through d = (1 − C)/(1 + C) = tan²θ. Where no real
// angle exists (d < 0) it is 0 unless permitted, then arctan √|d|. C = −1 gives π/2, the limit
// from both sides, never NaN.
double OvalAngle(double C, Boolean permitted);

// d = (1 − C)/(1 + C) of OvalAngle. IEEE division would give +infinity at C = -1 too; saying so
// keeps it free of any trap, and without a branch.
inline double OvalTanSquared(double C)
{
    const double den = 1.0 + C;
    const double d = (1.0 - C) / (den == 0.0 ? 1.0 : den);
    return den == 0.0 ? std::numeric_limits<double>::infinity() : d;
}

// OvalAngle from d: 0 where there is no real solution, else arctan √|d|.
inline double OvalAngleOf(double d, Boolean permitted)
{
    const bool noRealSolution = d < 0.0 && permitted != True;
    const double t = std::sqrt(std::abs(d));
    return noRealSolution ? 0.0 : std::atan(t);
}

// One pass of 1000 points; k is -1 or 1, Zone4Times 0 or 1.
void subExec4(PlotContext& ctx, std::int16_t k, std::int16_t Zone4Times);

// The four passes in their fixed order: (k, Zone4Times) = (-1,0), (-1,1), (1,0), (1,1).
void DrawProductOval(PlotContext& ctx);

} // namespace lorvane
