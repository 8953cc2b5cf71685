// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Picture1: an off-screen image at the screen's device pixel ratio, drawn in twips and shown by
// paintEvent. Drawing only marks the image; the window asks for one repaint per handler. What is
// drawn is written into the image when it is shown or read: a fill makes everything before it
// unseen, and drawing the latest calls since the last fill again, in order and in the same
// colours, changes no pixel, since every primitive is opaque and lands where it landed before;
// neither is written at all.

#include "controls.h"
#include "toolkit_boundary_twips.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace lorvane {

class PictureWidget final : public QWidget, public PictureBox {
public:
    PictureWidget(const TwipsScale& scale, QWidget* parent);

    void Move(std::int16_t left, std::int16_t top, std::int16_t width,
              std::int16_t height) override;
    void SetVisible(bool visible) override { setVisible(visible); }

    void Clear() override;
    void SetPoint(float x, float y) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override;
    PlotStep* StepRoom(std::size_t count) override;
    void PlotSteps(std::span<const PlotStep> steps) override;
    [[nodiscard]] float Width() const override { return widthTwips_; }
    [[nodiscard]] float Height() const override { return heightTwips_; }
    [[nodiscard]] Rgb PenColour() const override { return pen_; }
    void SetPenColour(Rgb colour) override { pen_ = colour; }
    void SetBackColour(Rgb colour) override { back_ = colour; }

    // Schedules one repaint if anything was drawn since the last one.
    void ShowDrawing();

    // Pointer position in twips, buttons and shift state as 1/2/4 bit sets.
    using MouseMoved = std::function<void(std::int16_t Key, std::int16_t Shift, float X, float Y)>;
    void SetMouseMoved(MouseMoved handler) { mouseMoved_ = std::move(handler); }

    // What the picture holds, in device pixels; and how many points were set since creation.
    [[nodiscard]] const QImage& Image() const
    {
        Write();
        return image_;
    }
    [[nodiscard]] long PointsSet() const { return pointsSet_; }
    // Drawing calls written into the image, fills aside: a repeat that lands on itself is not.
    [[nodiscard]] long CallsWritten() const { return callsWritten_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A drawing call not yet written into the image: a fill, a sweep's steps (in steps_), a
    // line or a point, in device pixels but for the steps, which are mapped only when written.
    struct Drawn {
        enum class Kind { Fill, Steps, Line, Point } kind = Kind::Fill;
        Rgb colour;
        QLineF device;         // a line's ends, or a point in p1
        std::size_t first = 0; // the steps
        std::size_t count = 0;
        long points = 0;        // of the steps, set
        std::uint64_t hash = 0; // of what Same compares
        bool copy = false;      // of a call before it, put again by a repeat broken off
    };
    // A call's place in drawn_ by its hash, valid while its stamp is the current one: finding a
    // repeat then costs no pass over every call since the last fill.
    struct Slot {
        std::uint32_t stamp = 0;
        std::uint32_t at = 0;
    };
    [[nodiscard]] QPointF Device(float x, float y) const
    {
        return {static_cast<double>(x) * toDeviceX_, static_cast<double>(y) * toDeviceY_};
    }
    // Marks device pixels as drawn on.
    void Inked(const QRect& device) const;
    [[nodiscard]] QRect LineBounds(const QLineF& device) const;
    // The pen's width in device pixels.
    [[nodiscard]] int PenPixels() const;
    // The pixels a point's square covers on the image; none for a point off it.
    [[nodiscard]] std::optional<QRect> PenSquare(QPointF device) const;
    // Whether call `a`, with `steps` for a sweep, is the same as call `b` already taken.
    [[nodiscard]] bool Same(const Drawn& a, std::span<const PlotStep> steps, const Drawn& b) const;
    // The call taken since the last fill that `drawn` (with its hash) is the same as, if any; and
    // the index of drawn_ from its last call.
    [[nodiscard]] std::optional<std::size_t> Taken(const Drawn& drawn,
                                                   std::span<const PlotStep> steps) const;
    void IndexLast() const;
    // Drops every call taken, written or not.
    void Forget() const;
    // Takes a drawing call in order; false when it repeats one drawn since the last fill, as
    // part of drawing again the calls from that one on, and so marks no pixel not marked already.
    // The call repeated is then drawn_[matched_].
    bool Take(const Drawn& drawn, std::span<const PlotStep> steps = {});
    // Writes a sweep's steps, mapped to device pixels: its points into the pixels, its lines
    // through `paint`, which gives the painter in the sweep's pen.
    template <class Pixels, class Paint>
    void WriteSteps(const Drawn& d, const Pixels& pixels, const Paint& paint) const;
    // A repeat broken off: what of it was taken is to be written after all.
    void EndRepeat() const;
    // Writes what was drawn into the image: a copy taken before would miss it.
    void Write() const;

    const TwipsScale& scale_;
    mutable QImage image_;
    float widthTwips_ = 0.0F;
    float heightTwips_ = 0.0F;
    double toDeviceX_ = 0.0; // device pixels a twip
    double toDeviceY_ = 0.0;
    Rgb pen_;
    Rgb back_;
    // Device pixels changed since the last repaint, and those drawn on since the last fill: a
    // repaint uploads only what changed. A sweep marks its pixels when it is written, so one
    // that a fill hides first is never mapped.
    mutable QRect changed_;
    mutable QRect ink_;
    std::optional<Rgb> filledWith_;
    MouseMoved mouseMoved_;
    long pointsSet_ = 0;
    mutable long callsWritten_ = 0;
    // Drawn and not yet written, in order; the steps of sweeps among them; where the calls since
    // the last fill begin; and the calls from repeatFrom_ on that the latest calls repeated, in
    // order, repeated_ of them.
    mutable std::vector<Drawn> drawn_;
    // The steps, stepsUsed_ of them, with room for stepsRoom_: a sweep is written straight into
    // the room after them, and kept by counting it in. Not a vector, which would clear the room.
    std::unique_ptr<PlotStep[]> steps_; // NOLINT(*-avoid-c-arrays)
    mutable std::size_t stepsUsed_ = 0;
    std::size_t stepsRoom_ = 0;
    mutable std::size_t sinceFill_ = 0;
    mutable std::size_t repeatFrom_ = 0;
    mutable std::size_t repeated_ = 0;
    std::size_t matched_ = 0;
    mutable std::vector<QLineF> lines_;
    mutable std::vector<Slot> slots_;
    mutable std::uint32_t stamp_ = 1;
    mutable std::size_t slotsUsed_ = 0;
};

} // namespace lorvane
