// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Mapping between world coordinates (x right, y up, origin at the picture's centre) and picture
// coordinates (twips, x right, y down, origin top-left), and the segment plotter on top of it.

#include "drawing_surface.h"
#include "plot_state.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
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

// The picture point, in twips, of world point (x, y); W and H are the picture's size in twips.
// GCC 12 for x86-64-v3 may fuse w × 0.5 with the sum after it even without contraction; a
// product by 0.5 is exact, so the fused value is the same.
inline PicturePoint WorldToPicture(const PlotState& state, float W, float H, double x, double y)
{
    const double w = W;
    const double h = H;
    const double xn = (state.Zoom * x) / state.ViewHalf;
    const double yn = (state.Zoom * y) / state.ViewHalf;
    return {(w * 0.5) + ((xn * w) * 0.5), (h * 0.5) - ((yn * h) * 0.5)};
}

// |sx| < 3W and |sy| < 3H, measured from the top-left corner, limits rounded to 32-bit.
inline bool InRange(float W, float H, double sx, double sy)
{
    const auto limitX = static_cast<float>(3.0 * static_cast<double>(W));
    const auto limitY = static_cast<float>(3.0 * static_cast<double>(H));
    // NaN fails both comparisons, so it never reaches the surface.
    return std::abs(sx) < limitX && std::abs(sy) < limitY;
}

// A point mapped to the picture, with the outcome of the in-range rule.
struct MappedPoint {
    double sx = 0.0; // twips
    double sy = 0.0;
    bool inRange = false;
};

// The segment plotter for one sweep of at most Capacity points. The picture's size and the line
// box are read when the sweep begins: no event runs inside a sweep, so nothing can change them
// until it ends. Each point is mapped once; a step names its previous point by that mapping, and
// the steps reach the picture together when the sweep ends.
template <std::size_t Capacity> class SweepPlotter {
public:
    explicit SweepPlotter(PlotContext& ctx)
        : ctx_(ctx), W_(ctx.Picture1.Width()), H_(ctx.Picture1.Height()),
          line_(ctx.LinePermitCHK.Value() == 1), steps_(ctx.Picture1.StepRoom(Capacity))
    {
        if (steps_ == nullptr)
            steps_ = own_.data();
    }
    SweepPlotter(const SweepPlotter&) = delete;
    SweepPlotter& operator=(const SweepPlotter&) = delete;
    SweepPlotter(SweepPlotter&&) = delete;
    SweepPlotter& operator=(SweepPlotter&&) = delete;
    // Hands the steps to the picture; LoopIdx ends at 2, as after every DrawToPicture.
    ~SweepPlotter()
    {
        ctx_.Picture1.PlotSteps(std::span<const PlotStep>(steps_, count_));
        ctx_.state.LoopIdx = 2;
    }

    // WorldToPicture and InRange for one point of the sweep.
    [[nodiscard]] MappedPoint Map(double x, double y) const
    {
        const PicturePoint p = WorldToPicture(ctx_.state, W_, H_, x, y);
        return {p.sx, p.sy, InRange(W_, H_, p.sx, p.sy)};
    }

    // DrawToPicture for a current point and its previous one, both already mapped: the current
    // point is set when in range, and joined to the previous one when both are and joining is on.
    void DrawToPicture(const MappedPoint& current, const MappedPoint& previous)
    {
        steps_[count_++] = {static_cast<float>(current.sx),
                            static_cast<float>(current.sy),
                            static_cast<float>(previous.sx),
                            static_cast<float>(previous.sy),
                            current.inRange,
                            current.inRange && previous.inRange && line_,
                            0};
    }

    // DrawToPicture for each point (x[i], y[i]) in turn, its previous point the one before it, or
    // itself where ownPrevious(i) holds; `previous` is the point before the first and is left at
    // the last. A point's 32-bit coordinates are formed once and serve as the next step's
    // previous point too.
    template <class OwnPrevious>
    void DrawRun(std::span<const double> x, std::span<const double> y, MappedPoint& previous,
                 OwnPrevious ownPrevious)
    {
        // Copies, not the members: a step's coordinates are 32-bit reals too, and a store to one
        // could be a store to the picture's size as far as the compiler knows.
        const float W = W_;
        const float H = H_;
        const bool line = line_;
        PlotStep* const out = steps_ + count_;
        MappedPoint last = previous;
        auto pastX = static_cast<float>(last.sx);
        auto pastY = static_cast<float>(last.sy);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const PicturePoint p = WorldToPicture(ctx_.state, W, H, x[i], y[i]);
            const MappedPoint current{p.sx, p.sy, InRange(W, H, p.sx, p.sy)};
            const auto sx = static_cast<float>(current.sx);
            const auto sy = static_cast<float>(current.sy);
            if (ownPrevious(i)) {
                pastX = sx;
                pastY = sy;
                last = current;
            }
            out[i] = {
                sx, sy, pastX, pastY, current.inRange, current.inRange && last.inRange && line, 0};
            pastX = sx;
            pastY = sy;
            last = current;
        }
        previous = last;
        count_ += x.size();
    }

private:
    PlotContext& ctx_;
    float W_;
    float H_;
    bool line_;
    // Where the steps are written: the picture's own room for them, or own_.
    PlotStep* steps_;
    std::size_t count_ = 0;
    // Not cleared: each step is written whole before the picture reads it, and clearing a sweep's
    // worth first costs a fifth of tracing a conic.
    std::array<PlotStep, Capacity> own_; // NOLINT(cppcoreguidelines-pro-type-member-init)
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
