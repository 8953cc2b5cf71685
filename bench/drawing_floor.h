// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The least a drawing of a family can cost on this machine: its libm calls (math_floor.h), then
// the same points and lines, at the same device pixels, drawn into an image of the picture's size:
// the points written straight into the image and the lines handed to one painter in one call.
// RunPlain draws as the first floor did, a painter call per point and per line, cos and sin apart.
// The pen is as wide as the picture's, about one logical pixel in whole device pixels: points are
// squares of that side, lines that wide.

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

#include <cmath>
#include <cstdint>
#include <cstring>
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
    // widthTwips × heightTwips is what the picture reports; device its image's size in pixels,
    // penSide the side of its pen in device pixels.
    DrawingFloor(const DrawingParams& p, float widthTwips, float heightTwips, QSize device,
                 int penSide = 1)
        : image_(device, QImage::Format_RGB32), side_(penSide)
    {
        Trace(p, widthTwips, heightTwips, device, Merge::Sincos);
        Trace(p, widthTwips, heightTwips, device, Merge::Apart);
    }

    [[nodiscard]] std::size_t Points() const { return points_.size(); }
    // The device pixels the drawing can touch.
    [[nodiscard]] QRect Bounds() const { return bounds_; }
    [[nodiscard]] std::size_t Lines() const { return lines_.size(); }

    // The arithmetic alone, and the rasterising alone, for a floor that traces a curve more times
    // than it is seen.
    void Compute() const
    {
        if (conic_)
            conic_->Run();
        if (lemniscate_)
            lemniscate_->Run();
        if (oval_)
            oval_->Run();
    }
    // Into `image` (of the picture's size), with `painter` open on it when given.
    void Rasterise(QImage& image, QPainter* painter = nullptr) const
    {
        // Straight into the RGB32 pixels; the test is written so that NaN fails it too.
        const QRgb white = qRgb(255, 255, 255);
        uchar* const bits = image.bits();
        const qsizetype bytesPerLine = image.bytesPerLine();
        const double width = image.width();
        const double height = image.height();
        for (const QPointF& q : points_) {
            const double px = std::floor(q.x());
            const double py = std::floor(q.y());
            if (!(px >= 0 && py >= 0 && px < width && py < height))
                continue;
            if (side_ == 1) {
                std::memcpy(bits + static_cast<qsizetype>(py) * bytesPerLine +
                                static_cast<qsizetype>(px) * qsizetype{sizeof(QRgb)},
                            &white, sizeof(QRgb));
                continue;
            }
            const QRect square = QRect(Corner(q.x()), Corner(q.y()), side_, side_) & image.rect();
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    std::memcpy(bits + y * bytesPerLine + x * qsizetype{sizeof(QRgb)}, &white,
                                sizeof(QRgb));
        }
        if (lines_.empty())
            return;
        std::optional<QPainter> own;
        if (painter == nullptr)
            painter = &own.emplace(&image);
        painter->setPen(Pen(side_));
        painter->drawLines(lines_.data(), static_cast<int>(lines_.size()));
    }
    void Run()
    {
        Compute();
        Rasterise(image_);
    }

    void RunPlain()
    {
        if (conicApart_)
            conicApart_->Run();
        if (lemniscateApart_)
            lemniscateApart_->Run();
        if (ovalApart_)
            ovalApart_->Run();
        QPainter painter(&image_);
        painter.setPen(Pen(1));
        // In the order the tracer hands them over: a point, then the line that joins it.
        for (std::size_t i = 0; i < points_.size() || i < lines_.size(); ++i) {
            if (i < points_.size())
                painter.drawPoint(points_[i]);
            if (i < lines_.size())
                painter.drawLine(lines_[i]);
        }
    }

    // A white pen `side` device pixels wide; a wider line ends where its path does.
    static QPen Pen(int side, QColor colour = Qt::white)
    {
        QPen pen(colour);
        pen.setWidth(side);
        pen.setCapStyle(side > 1 ? Qt::FlatCap : Qt::SquareCap);
        pen.setCosmetic(true);
        return pen;
    }
    // Device pixels a line's bounds take beyond its ends, for the pen's width and smoothing.
    [[nodiscard]] static int Spare(int side) { return 1 + side / 2; }

private:
    [[nodiscard]] int Corner(double at) const
    {
        return static_cast<int>(std::floor(at - (side_ - 1) / 2.0));
    }
    void Trace(const DrawingParams& p, float widthTwips, float heightTwips, QSize device,
               Merge merge)
    {
        const bool first = merge == Merge::Sincos;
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
            (first ? conic_ : conicApart_).emplace(state, merge);
            break;
        case Family::Lemniscate:
            genDraw(ctx, 1);
            (first ? lemniscate_ : lemniscateApart_).emplace(state, merge);
            break;
        case Family::Oval:
            DrawProductOval(ctx);
            (first ? oval_ : ovalApart_).emplace(state, p.imaginaryPermit, merge);
            break;
        }
        if (!first)
            return;
        const double sx = device.width() / static_cast<double>(widthTwips);
        const double sy = device.height() / static_cast<double>(heightTwips);
        for (const QPointF& q : recorder.points)
            points_.emplace_back(q.x() * sx, q.y() * sy);
        for (const QLineF& l : recorder.lines)
            lines_.emplace_back(l.x1() * sx, l.y1() * sy, l.x2() * sx, l.y2() * sy);
        image_.fill(Qt::black);
        QRectF covered;
        const double spare = Spare(side_);
        for (const QPointF& q : points_)
            covered |= QRectF(Corner(q.x()), Corner(q.y()), side_, side_);
        for (const QLineF& l : lines_)
            covered |= QRectF(l.p1(), l.p2()).normalized().adjusted(-spare, -spare, spare, spare);
        bounds_ = covered.toAlignedRect() & image_.rect();
    }

    QImage image_;
    int side_;
    std::optional<ConicMathFloor> conic_;
    std::optional<LemniscateMathFloor> lemniscate_;
    std::optional<OvalMathFloor> oval_;
    std::optional<ConicMathFloor> conicApart_;
    std::optional<LemniscateMathFloor> lemniscateApart_;
    std::optional<OvalMathFloor> ovalApart_;
    std::vector<QPointF> points_;
    std::vector<QLineF> lines_;
    QRect bounds_;
};

} // namespace lorvane::bench
