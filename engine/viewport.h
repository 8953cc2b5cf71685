#pragma once
// Mapping between world coordinates (x right, y up, origin at the picture's centre) and picture
// coordinates (twips, x right, y down, origin top-left), and the segment plotter on top of it.

#include "drawing_surface.h"
#include "plot_state.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lorvane {

// What a drawing routine reaches: the record, the picture and the two permit check boxes.
struct PlotContext {
    PlotState& state;
    DrawingSurface& Picture1;
    const CheckBoxValue& LinePermitCHK;
    const CheckBoxValue& ImaginaryPermitCHK;
};

struct PicturePoint {
    double sx = 0.0; // twips
    double sy = 0.0;
};

// The world-to-picture formula with its parts that do not depend on the point formed already:
// w and h the picture's size, halfW = w × 0.5, halfH = h × 0.5. GCC 12 for x86-64-v3 may fuse a
// caller's w × 0.5 with the sum below even without contraction; a product by 0.5 is exact, so
// the fused value is the same.
inline PicturePoint MapToPicture(double zoom, double viewHalf, double w, double h, double halfW,
                                 double halfH, double x, double y)
{
    const double xn = (zoom * x) / viewHalf;
    const double yn = (zoom * y) / viewHalf;
    return {halfW + ((xn * w) * 0.5), halfH - ((yn * h) * 0.5)};
}

// The in-range rule with its limits, 3W and 3H rounded to 32-bit, formed already.
inline bool InBand(double limitX, double limitY, double sx, double sy)
{
    // NaN fails both comparisons, so it never reaches the surface.
    return std::abs(sx) < limitX && std::abs(sy) < limitY;
}

// W and H are the picture's size in twips.
PicturePoint WorldToPicture(const PlotState& state, float W, float H, double x, double y);

// |sx| < 3W and |sy| < 3H, measured from the top-left corner, limits rounded to 32-bit.
bool InRange(float W, float H, double sx, double sy);

// A point mapped to the picture, with the outcome of the in-range rule.
struct MappedPoint {
    double sx = 0.0; // twips
    double sy = 0.0;
    bool inRange = false;
};

// The segment plotter for one sweep of a tracer. Zoom, ViewHalf, the line box and the picture's
// size are read when the sweep begins: no event runs inside a sweep, so nothing can change them
// until it ends, and the next sweep reads them afresh. Each point is mapped once; a step names
// its previous point by that mapping, and the steps reach the picture together at the end.
class SweepPlotter {
public:
    explicit SweepPlotter(PlotContext& ctx);
    SweepPlotter(const SweepPlotter&) = delete;
    SweepPlotter& operator=(const SweepPlotter&) = delete;
    SweepPlotter(SweepPlotter&&) = delete;
    SweepPlotter& operator=(SweepPlotter&&) = delete;
    // Hands the last steps to the picture; LoopIdx ends at 2, as after every DrawToPicture.
    ~SweepPlotter();

    // WorldToPicture and InRange with this sweep's values.
    [[nodiscard]] MappedPoint Map(double x, double y) const
    {
        const PicturePoint p = MapToPicture(zoom_, viewHalf_, w_, h_, halfW_, halfH_, x, y);
        return {p.sx, p.sy, InBand(limitX_, limitY_, p.sx, p.sy)};
    }

    // DrawToPicture for a current point and its previous one, both already mapped.
    void DrawToPicture(const MappedPoint& current, const MappedPoint& previous)
    {
        if (count_ == steps_.size())
            Flush();
        PlotStep& s = steps_[count_++];
        s.x = static_cast<float>(current.sx);
        s.y = static_cast<float>(current.sy);
        s.pastX = static_cast<float>(previous.sx);
        s.pastY = static_cast<float>(previous.sy);
        s.point = current.inRange;
        s.line = current.inRange && previous.inRange && line_;
    }

private:
    void Flush();

    PlotContext& ctx_;
    double zoom_;
    double viewHalf_;
    double w_;
    double h_;
    double halfW_;
    double halfH_;
    double limitX_;
    double limitY_;
    bool line_;
    std::size_t count_ = 0;
    std::array<PlotStep, 1000> steps_;
};

// Sets the current point and, with line joining on, joins it to the previous one. Counts with
// state.LoopIdx, so callers that loop around it need a counter of their own.
void DrawToPicture(PlotContext& ctx, double inputX, double inputY, double inputPastX,
                   double inputPastY);

// The 100-twip yellow cross on the world origin, drawn over what is there.
void DrawCenterCross(DrawingSurface& Picture1);

// Inline so that a tracer computing cos and sin of one angle gets them in one go.
inline double RCos(double R, double Theta)
{
    return R * std::cos(Theta);
}
inline double RSin(double R, double Theta)
{
    return R * std::sin(Theta);
}

struct WorldReadout {
    float x = 0.0F;
    float y = 0.0F;
    std::string xText;
    std::string yText;
};

// The mouse readout: the world point under picture position X, Y (twips), in steps of
// ViewHalf / 100 at every zoom.
WorldReadout PictureToWorld(const PlotState& state, float W, float H, float X, float Y);

// Zoom for a position of the zoom bar (-100 … 100): 10^(p / 10).
double ZoomMapping(std::int16_t position);

} // namespace lorvane
