#pragma once
// The two families whose radius is a function of the angle: the focal conic (index 0) and the
// lemniscate family (index 1), each swept over 360 steps of PiApprox / 180.

#include "viewport.h"

#include <cstdint>

namespace lorvane {

void genDraw(PlotContext& ctx, std::int16_t index);

// r = (a² − f²) / (SignA·a + SignF·f·cos θ), or sin θ; 0 where the denominator is exactly 0.
double Func0(const PlotState& state, double Theta);

// r = |cos 2θ|^0.5, or its reciprocal (100 where that is exactly 0), or with sin 2θ.
double Func1(const PlotState& state, double Theta);

// cos for selector 1, sin for -1, 0 for anything else.
double CosORSin(double Theta, std::int16_t CosORSinLocal);

} // namespace lorvane
