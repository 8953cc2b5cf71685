// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// A picture that draws nothing, so a benchmark of a tracer measures the tracer alone. The engine
// reaches it through DrawingSurface& from its own translation units, so every call, one
// PlotSteps per sweep, stays a real virtual call, as it is with the window's picture.

#include "drawing_surface.h"

#include <cstdint>
#include <span>

namespace lorvane::bench {

class NullSurface final : public DrawingSurface {
public:
    void Clear() override {}
    void SetPoint(float, float) override {}
    void Line(float, float, float, float) override {}
    void Line(float, float, float, float, Rgb) override {}
    void PlotSteps(std::span<const PlotStep>) override {}
    [[nodiscard]] float Width() const override { return 7500.0F; }
    [[nodiscard]] float Height() const override { return 7500.0F; }
    [[nodiscard]] Rgb PenColour() const override { return pen; }
    void SetPenColour(Rgb colour) override { pen = colour; }
    void SetBackColour(Rgb) override {}

private:
    Rgb pen;
};

struct FixedCheckBox final : CheckBoxValue {
    explicit FixedCheckBox(std::int16_t v) : value(v) {}
    [[nodiscard]] std::int16_t Value() const override { return value; }
    void SetValue(std::int16_t v) override { value = v; }
    std::int16_t value;
};

} // namespace lorvane::bench
