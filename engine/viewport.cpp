#include "viewport.h"

#include <array>
#include <cmath>

namespace lorvane {

PicturePoint WorldToPicture(const PlotState& state, float W, float H, double x, double y)
{
    const double w = W;
    const double h = H;
    const double xn = (state.Zoom * x) / state.ViewHalf;
    const double yn = (state.Zoom * y) / state.ViewHalf;
    return {(w * 0.5) + ((xn * w) * 0.5), (h * 0.5) - ((yn * h) * 0.5)};
}

bool InRange(float W, float H, double sx, double sy)
{
    // NaN fails both comparisons, so it never reaches the surface.
    const auto limitX = static_cast<float>(3.0 * static_cast<double>(W));
    const auto limitY = static_cast<float>(3.0 * static_cast<double>(H));
    return std::abs(sx) < static_cast<double>(limitX) && std::abs(sy) < static_cast<double>(limitY);
}

void DrawToPicture(PlotContext& ctx, double inputX, double inputY, double inputPastX,
                   double inputPastY)
{
    PlotState& st = ctx.state;
    const float W = ctx.Picture1.Width();
    const float H = ctx.Picture1.Height();
    std::array<double, 2> xs{};
    std::array<double, 2> ys{};
    std::int16_t outOfRange = 0;

    for (st.LoopIdx = 0; st.LoopIdx <= 1; ++st.LoopIdx) {
        const bool current = st.LoopIdx == 0;
        const PicturePoint p =
            WorldToPicture(st, W, H, current ? inputX : inputPastX, current ? inputY : inputPastY);
        xs[st.LoopIdx] = p.sx;
        ys[st.LoopIdx] = p.sy;
        const bool inRange = InRange(W, H, p.sx, p.sy);
        if (current && inRange)
            ctx.Picture1.SetPoint(static_cast<float>(p.sx), static_cast<float>(p.sy));
        if (!inRange)
            ++outOfRange;
    }

    if (outOfRange == 0 && ctx.LinePermitCHK.Value() == 1)
        ctx.Picture1.Line(static_cast<float>(xs[0]), static_cast<float>(ys[0]),
                          static_cast<float>(xs[1]), static_cast<float>(ys[1]));
}

void DrawCenterCross(DrawingSurface& Picture1)
{
    constexpr Rgb yellow{255, 255, 0};
    constexpr std::int16_t arm = 50;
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
    return std::pow(10.0, static_cast<double>(position) / 10.0);
}

} // namespace lorvane
