// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "viewport.h"

#include <array>
#include <cmath>

namespace lorvane {

// Converts between world and picture coordinates, one point or segment at a time. A lone segment
// goes through a one-step SweepPlotter, whose destructor hands it to the picture at the closing
// brace and leaves LoopIdx at 2.
void DrawToPicture(PlotContext& ctx, double inputX, double inputY, double inputPastX,
                   double inputPastY)
{
    SweepPlotter<1> plot(ctx);
    plot.DrawToPicture(plot.Map(inputX, inputY), plot.Map(inputPastX, inputPastY));
}

void DrawCenterCross(DrawingSurface& Picture1)
{
    constexpr Rgb yellow{255, 255, 0};
    constexpr std::int16_t arm = 50;
    // The world origin maps to half the width and height at every zoom, so no state is needed.
    const double cx = static_cast<double>(Picture1.Width()) / 2.0;
    const double cy = static_cast<double>(Picture1.Height()) / 2.0;
    Picture1.Line(static_cast<float>(cx - arm), static_cast<float>(cy),
                  static_cast<float>(cx + arm), static_cast<float>(cy), yellow);
    Picture1.Line(static_cast<float>(cx), static_cast<float>(cy - arm), static_cast<float>(cx),
                  static_cast<float>(cy + arm), yellow);
}

WorldReadout PictureToWorld(const PlotState& state, float W, float H, float X, float Y)
{
    const auto tx = static_cast<float>(-1.0 + (2.0 * static_cast<double>(X)) / W);
    const auto ty = static_cast<float>(1.0 - (2.0 * static_cast<double>(Y)) / H);
    // Rounds to a whole hundredth of ViewHalf, halves upwards. With ViewHalf 5, Zoom 2 and t 0.5,
    // Floor(25.5) is 25, giving 1.25.
    const auto toWorld = [&state](float t) {
        return static_cast<float>(
            (state.ViewHalf * Floor((100.0 * static_cast<double>(t)) / state.Zoom + 0.5)) * 0.01);
    };
    WorldReadout out;
    out.x = toWorld(tx);
    out.y = toWorld(ty);
    out.xText = GeneralText32(out.x);
    out.yText = GeneralText32(out.y);
    return out;
}

double ZoomMapping(std::int16_t position)
{
    // Position 0 gives 1, 10 gives 10 and -10 gives 0.1.
    return std::pow(10.0, static_cast<double>(position) / 10.0);
}

} // namespace lorvane
