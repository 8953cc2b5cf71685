// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The drawings the tests hand a plot context: each family for given parameters, or none.

#include "conic_tracer.h"
#include "oval_tracer.h"

#include <functional>

namespace lorvane::test {

inline std::function<void(PlotContext&)> Conic(double a, double f)
{
    return [a, f](PlotContext& ctx) {
        ctx.state.ParamA = a;
        ctx.state.ParamF = f;
        genDraw(ctx, 0);
    };
}

inline std::function<void(PlotContext&)> ProductOval(double a, double f)
{
    return [a, f](PlotContext& ctx) {
        ctx.state.ParamA = a;
        ctx.state.ParamF = f;
        DrawProductOval(ctx);
    };
}

inline void Lemniscate(PlotContext& ctx)
{
    genDraw(ctx, 1);
}

inline void Nothing(PlotContext& /*ctx*/)
{
}

} // namespace lorvane::test
