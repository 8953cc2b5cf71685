// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Picture1: an off-screen image at the screen's device pixel ratio, drawn in twips and shown by
// paintEvent. Drawing only marks the image; the window asks for one repaint per handler.

#include "controls.h"
#include "toolkit_boundary_twips.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <functional>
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
        EndPainting(); // a copy taken under an open painter would see later drawing
        return image_;
    }
    [[nodiscard]] long PointsSet() const { return pointsSet_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QPointF Device(float x, float y) const;
    void SetPixel(QPointF device, QRgb colour);
    // The pen's width in device pixels.
    [[nodiscard]] int PenPixels() const;
    // Marks device pixels as drawn on.
    void Inked(const QRect& device);
    [[nodiscard]] static QRect LineBounds(const QLineF& device);
    // One painter serves a whole drawing: beginning one per line costs more than the line.
    QPainter& Painter(Rgb colour);
    void EndPainting() const;

    const TwipsScale& scale_;
    QImage image_;
    float widthTwips_ = 0.0F;
    float heightTwips_ = 0.0F;
    Rgb pen_;
    Rgb back_;
    // Device pixels changed since the last repaint, and those drawn on since the last fill: a
    // repaint uploads only what changed.
    QRect changed_;
    QRect ink_;
    std::optional<Rgb> filledWith_;
    MouseMoved mouseMoved_;
    long pointsSet_ = 0;
    // Declared after image_, so it ends before the image goes.
    mutable std::optional<QPainter> painter_;
    mutable std::optional<Rgb> painterPen_;
    std::vector<QLineF> lines_; // a sweep's lines, kept to spare an allocation per sweep
};

} // namespace lorvane
