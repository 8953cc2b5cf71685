// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// A drawing surface that keeps every primitive, in order, in twips with its colour.

#include "drawing_surface.h"
#include "viewport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lorvane::test {

// One record shape serves all three kinds: a Clear leaves the coordinates at zero, and a Point at
// (10, 20) stores that position in both ends.
struct Primitive {
    enum class Kind { Clear, Point, Line };
    Kind kind = Kind::Point;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb colour;
};

class RecordingSurface final : public DrawingSurface {
public:
    explicit RecordingSurface(float width = 7500.0F, float height = 7500.0F) : w(width), h(height)
    {
    }

    void Clear() override { prims.push_back({Primitive::Kind::Clear, 0, 0, 0, 0, back}); }
    void SetPoint(float x, float y) override
    {
        prims.push_back({Primitive::Kind::Point, x, y, x, y, pen});
    }
    void Line(float x1, float y1, float x2, float y2) override { Line(x1, y1, x2, y2, pen); }
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override
    {
        prims.push_back({Primitive::Kind::Line, x1, y1, x2, y2, colour});
    }
    [[nodiscard]] float Width() const override { return w; }
    [[nodiscard]] float Height() const override { return h; }
    [[nodiscard]] Rgb PenColour() const override { return pen; }
    void SetPenColour(Rgb colour) override { pen = colour; }
    void SetBackColour(Rgb colour) override { back = colour; }
    // With offerRoom, each sweep is offered room for its steps, filled with steps that would show
    // if the room were handed over unwritten.
    PlotStep* StepRoom(std::size_t count) override
    {
        if (!offerRoom)
            return nullptr;
        room.assign(count, PlotStep{1.0e9F, -1.0e9F, 1.0e9F, -1.0e9F, true, true, 0});
        return room.data();
    }
    void PlotSteps(std::span<const PlotStep> steps) override
    {
        ++sweeps;
        if (!steps.empty() && steps.data() == room.data())
            ++inPlace;
        DrawingSurface::PlotSteps(steps);
    }

    [[nodiscard]] std::vector<Primitive> Points() const { return only(Primitive::Kind::Point); }
    [[nodiscard]] std::vector<Primitive> Lines() const { return only(Primitive::Kind::Line); }

    std::vector<Primitive> prims;
    Rgb pen{255, 255, 255};
    Rgb back{0, 0, 0};
    bool offerRoom = false;
    std::vector<PlotStep> room;
    int sweeps = 0;  // PlotSteps calls
    int inPlace = 0; // of them, handed the steps in the room offered

private:
    // Returns a filtered copy in drawing order: Clear, Line, Point, Line gives two entries for
    // Line. Drawing after the call does not alter it.
    [[nodiscard]] std::vector<Primitive> only(Primitive::Kind kind) const
    {
        std::vector<Primitive> out;
        std::copy_if(prims.begin(), prims.end(), std::back_inserter(out),
                     [kind](const Primitive& p) { return p.kind == kind; });
        return out;
    }
    float w;
    float h;
};

struct FakeCheckBox final : CheckBoxValue {
    explicit FakeCheckBox(std::int16_t v = 0) : value(v) {}
    [[nodiscard]] std::int16_t Value() const override { return value; }
    // Stores the number without clamping, so SetValue(5) reads back as 5.
    void SetValue(std::int16_t v) override { value = v; }
    std::int16_t value;
};

// A ready engine: state after EnvInit, a 7500-twip picture, line joining on, no permission.
struct EngineFixture {
    PlotState state;
    RecordingSurface picture;
    FakeCheckBox linePermit;
    FakeCheckBox imaginaryPermit;
    // Must stay declared below the four members it is built from, because members are initialised
    // in declaration order.
    PlotContext ctx{state, picture, linePermit, imaginaryPermit};

    // The body runs once all members exist, so EnvInit receives a constructed picture and a
    // linePermit of 0.
    EngineFixture() { EnvInit(state, linePermit, picture); }
};

} // namespace lorvane::test
