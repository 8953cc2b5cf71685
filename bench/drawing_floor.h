// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The least a drawing of a family can cost on this machine: its libm calls (math_floor.h), then
// the same points and lines, at the same device pixels, drawn into an image of the picture's size
// with one painter for the whole drawing.

#include "conic_tracer.h"
#include "math_floor.h"
#include "null_surface.h"
#include "oval_tracer.h"
#include "viewport.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

namespace lorvane::bench {

enum class Family { Conic, Lemniscate, Oval };

// Keeps the primitives a drawing hands to the picture, in twips.
class PrimitiveRecorder final : public DrawingSurface {
public:
    PrimitiveRecorder(float width, float height) : w(width), h(height) {}
    void Clear() override {}
    void SetPoint(float x, float y) override { points.emplace_back(x, y); }
    void Line(float x1, float y1, float x2, float y2) override
    {
        lines.emplace_back(x1, y1, x2, y2);
    }
    void Line(float x1, float y1, float x2, float y2, Rgb) override
    {
        lines.emplace_back(x1, y1, x2, y2);
    }
    [[nodiscard]] float Width() const override { return w; }
    [[nodiscard]] float Height() const override { return h; }
    [[nodiscard]] Rgb PenColour() const override { return pen; }
    void SetPenColour(Rgb colour) override { pen = colour; }
    void SetBackColour(Rgb) override {}

    std::vector<QPointF> points;
    std::vector<QLineF> lines;

private:
    float w;
    float h;
    Rgb pen;
};

struct DrawingParams {
    Family family = Family::Conic;
    double a = 1.1;
    double f = 1.0;
    bool imaginaryPermit = true;
};

class DrawingFloor {
public:
    // widthTwips × heightTwips is what the picture reports; device its image's size in pixels.
    DrawingFloor(const DrawingParams& p, float widthTwips, float heightTwips, QSize device)
        : image_(device, QImage::Format_RGB32)
    {
        PlotState state;
        PrimitiveRecorder recorder(widthTwips, heightTwips);
        FixedCheckBox linePermit{1};
        FixedCheckBox imaginaryPermit{static_cast<std::int16_t>(p.imaginaryPermit ? 1 : 0)};
        EnvInit(state, linePermit, recorder);
        state.ParamA = p.a;
        state.ParamF = p.f;
        PlotContext ctx{state, recorder, linePermit, imaginaryPermit};
        switch (p.family) {
        case Family::Conic:
            genDraw(ctx, 0);
            conic_.emplace(state);
            break;
        case Family::Lemniscate:
            genDraw(ctx, 1);
            lemniscate_.emplace(state);
            break;
        case Family::Oval:
            DrawProductOval(ctx);
            oval_.emplace(state, p.imaginaryPermit);
            break;
        }
        const double sx = device.width() / static_cast<double>(widthTwips);
        const double sy = device.height() / static_cast<double>(heightTwips);
        for (const QPointF& q : recorder.points)
            points_.emplace_back(q.x() * sx, q.y() * sy);
        for (const QLineF& l : recorder.lines)
            lines_.emplace_back(l.x1() * sx, l.y1() * sy, l.x2() * sx, l.y2() * sy);
        image_.fill(Qt::black);
        QRectF covered;
        for (const QPointF& q : points_)
            covered |= QRectF(q, QSizeF(1.0, 1.0));
        for (const QLineF& l : lines_)
            covered |= QRectF(l.p1(), l.p2()).normalized().adjusted(-1.0, -1.0, 1.0, 1.0);
        bounds_ = covered.toAlignedRect() & image_.rect();
    }

    [[nodiscard]] std::size_t Points() const { return points_.size(); }
    // The device pixels the drawing can touch.
    [[nodiscard]] QRect Bounds() const { return bounds_; }
    [[nodiscard]] std::size_t Lines() const { return lines_.size(); }

    void Run()
    {
        if (conic_)
            conic_->Run();
        if (lemniscate_)
            lemniscate_->Run();
        if (oval_)
            oval_->Run();
        QPainter painter(&image_);
        QPen pen(Qt::white);
        pen.setWidth(1);
        pen.setCosmetic(true);
        painter.setPen(pen);
        // In the order the tracer hands them over: a point, then the line that joins it.
        for (std::size_t i = 0; i < points_.size() || i < lines_.size(); ++i) {
            if (i < points_.size())
                painter.drawPoint(points_[i]);
            if (i < lines_.size())
                painter.drawLine(lines_[i]);
        }
    }

private:
    QImage image_;
    std::optional<ConicMathFloor> conic_;
    std::optional<LemniscateMathFloor> lemniscate_;
    std::optional<OvalMathFloor> oval_;
    std::vector<QPointF> points_;
    std::vector<QLineF> lines_;
    QRect bounds_;
};

} // namespace lorvane::bench
