// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The least the curve engine needs of the window: a picture to draw on and the value of a check
// box. The toolkit layer implements these on real widgets; tests record through them.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lorvane {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// What one call of the segment plotter hands over: the current point, set when `point`, then the
// line from it to the previous point when `line`. Twips, as SetPoint and Line take them. A plain
// aggregate, so that a sweep's buffer of steps needs no clearing before the steps are written.
struct PlotStep {
    float x;
    float y;
    float pastX;
    float pastY;
    bool point;
    bool line;
    // Always 0: with no padding, a sweep's steps compare as bytes.
    std::uint16_t zero;
};
static_assert(sizeof(PlotStep) == 4 * sizeof(float) + 2 * sizeof(bool) + sizeof(std::uint16_t));

// Coordinates and sizes are twips as 32-bit reals, origin at the top-left corner, y downwards.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Fills the whole drawing area with the background colour.
    virtual void Clear() = 0;
    virtual void SetPoint(float x, float y) = 0;
    // In the pen colour.
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
    virtual void Line(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    // The picture's own outer size, not its drawing area inside any border.
    [[nodiscard]] virtual float Width() const = 0;
    [[nodiscard]] virtual float Height() const = 0;
    [[nodiscard]] virtual Rgb PenColour() const = 0;
    virtual void SetPenColour(Rgb colour) = 0;
    virtual void SetBackColour(Rgb colour) = 0;

    // Room for the `count` steps of the next PlotSteps, which a surface that keeps the steps may
    // be handed in place and so spared copying them; null for none. Valid until the next call.
    virtual PlotStep* StepRoom(std::size_t /*count*/) { return nullptr; }

    // A sweep's steps at once, in order, in the pen colour: the same as SetPoint and Line for
    // each step in turn. One call per sweep instead of two a point.
    virtual void PlotSteps(std::span<const PlotStep> steps)
    {
        for (const PlotStep& s : steps) {
            if (s.point)
                SetPoint(s.x, s.y);
            if (s.line)
                Line(s.x, s.y, s.pastX, s.pastY);
        }
    }
};

// A check box as the engine sees it: 0 clear, 1 ticked. Reading or writing it raises nothing.
class CheckBoxValue {
public:
    virtual ~CheckBoxValue() = default;
    [[nodiscard]] virtual std::int16_t Value() const = 0;
    virtual void SetValue(std::int16_t value) = 0;
};

} // namespace lorvane
