// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The least a drawing of a family can cost on this machine: its whole trace (math_floor.h's trace
// floors, the steps the picture receives), then those steps mapped to device pixels and drawn into
// an image of the picture's size: the points written straight into the image and the lines handed
// to one painter in one call. RunLibm computes only the libm calls and draws points and lines
// mapped beforehand; RunPlain draws as the first floor did, a painter call per point and per
// line, cos and sin apart.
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
#include <span>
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

// Where a trace floor hands its steps: dropped, for a trace that is not seen, or drawn into an
// image as the picture draws them.
class StepRaster final : public DrawingSurface {
public:
    StepRaster(float width, float height, QSize device, int side)
        : w_(width), h_(height), sx_(device.width() / static_cast<double>(width)),
          sy_(device.height() / static_cast<double>(height)), side_(side)
    {
    }
    // Steps handed over from now on are drawn into image, with painter when given; none, dropped.
    void Into(QImage* image, QPainter* painter = nullptr)
    {
        image_ = image;
        painter_ = painter;
    }
    void Clear() override {}
    void SetPoint(float, float) override {}
    void Line(float, float, float, float) override {}
    void Line(float, float, float, float, Rgb) override {}
    void PlotSteps(std::span<const PlotStep> steps) override
    {
        if (image_ == nullptr)
            return;
        const QRgb white = qRgb(255, 255, 255);
        uchar* const bits = image_->bits();
        const qsizetype bytesPerLine = image_->bytesPerLine();
        const double width = image_->width();
        const double height = image_->height();
        lines_.clear();
        for (const PlotStep& s : steps) {
            const double x = s.x * sx_;
            const double y = s.y * sy_;
            // Written so that NaN fails the test too.
            if (s.point && x >= 0 && y >= 0 && x < width && y < height) {
                if (side_ == 1) {
                    std::memcpy(bits + static_cast<qsizetype>(y) * bytesPerLine +
                                    static_cast<qsizetype>(x) * qsizetype{sizeof(QRgb)},
                                &white, sizeof(QRgb));
                } else {
                    const QRect square =
                        QRect(Corner(x, side_), Corner(y, side_), side_, side_) & image_->rect();
                    for (int py = square.top(); py <= square.bottom(); ++py)
                        for (int px = square.left(); px <= square.right(); ++px)
                            std::memcpy(bits + py * bytesPerLine + px * qsizetype{sizeof(QRgb)},
                                        &white, sizeof(QRgb));
                }
            }
            if (s.line)
                lines_.emplace_back(x, y, s.pastX * sx_, s.pastY * sy_);
        }
        if (lines_.empty())
            return;
        std::optional<QPainter> own;
        QPainter* painter = painter_ != nullptr ? painter_ : &own.emplace(image_);
        painter->setPen(LinePen(side_));
        painter->drawLines(lines_.data(), static_cast<int>(lines_.size()));
    }
    [[nodiscard]] float Width() const override { return w_; }
    [[nodiscard]] float Height() const override { return h_; }
    [[nodiscard]] Rgb PenColour() const override { return pen_; }
    void SetPenColour(Rgb colour) override { pen_ = colour; }
    void SetBackColour(Rgb) override {}

    // The corner of a point's square of `side` device pixels.
    static int Corner(double at, int side)
    {
        return static_cast<int>(std::floor(at - (side - 1) / 2.0));
    }
    // A white pen `side` device pixels wide; a wider line ends where its path does.
    static QPen LinePen(int side, QColor colour = Qt::white)
    {
        QPen pen(colour);
        pen.setWidth(side);
        pen.setCapStyle(side > 1 ? Qt::FlatCap : Qt::SquareCap);
        pen.setCosmetic(true);
        return pen;
    }

private:
    float w_;
    float h_;
    double sx_;
    double sy_;
    int side_;
    Rgb pen_;
    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    std::vector<QLineF> lines_;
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
        : image_(device, QImage::Format_RGB32), side_(penSide),
          raster_(widthTwips, heightTwips, device, penSide),
          imaginaryPermit_(static_cast<std::int16_t>(p.imaginaryPermit ? 1 : 0))
    {
        Trace(p, widthTwips, heightTwips, device, Merge::Sincos);
        Trace(p, widthTwips, heightTwips, device, Merge::Apart);
        EnvInit(state_, linePermit_, raster_);
        state_.ParamA = p.a;
        state_.ParamF = p.f;
        if (p.family == Family::Oval)
            ovalTrace_.emplace(ctx_);
        else
            sweepTrace_.emplace(ctx_, p.family == Family::Conic ? 0 : 1);
    }
    DrawingFloor(const DrawingFloor&) = delete;
    DrawingFloor& operator=(const DrawingFloor&) = delete;

    [[nodiscard]] std::size_t Points() const { return points_.size(); }
    // The device pixels the drawing can touch.
    [[nodiscard]] QRect Bounds() const { return bounds_; }
    [[nodiscard]] std::size_t Lines() const { return lines_.size(); }
    // What Run, RunLibm and RunPlain draw into.
    [[nodiscard]] const QImage& Image() const { return image_; }

    // The whole trace, its steps dropped: a trace drawn over by the same curve shows nothing new.
    void Compute()
    {
        raster_.Into(nullptr);
        TraceSteps();
    }
    // The whole trace, its steps drawn into `image` (of the picture's size), with `painter` open
    // on it when given.
    void ComputeShown(QImage& image, QPainter* painter = nullptr)
    {
        raster_.Into(&image, painter);
        TraceSteps();
        raster_.Into(nullptr);
    }
    void Run() { ComputeShown(image_); }

    // The libm calls alone, and the rasterising of points mapped beforehand alone: the floors
    // before the trace floors.
    void ComputeLibm() const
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
    void RunLibm()
    {
        ComputeLibm();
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

    static QPen Pen(int side, QColor colour = Qt::white)
    {
        return StepRaster::LinePen(side, colour);
    }
    // Device pixels a line's bounds take beyond its ends, for the pen's width and smoothing.
    [[nodiscard]] static int Spare(int side) { return 1 + side / 2; }

private:
    [[nodiscard]] int Corner(double at) const { return StepRaster::Corner(at, side_); }
    void TraceSteps() const
    {
        if (sweepTrace_)
            sweepTrace_->Run();
        if (ovalTrace_)
            ovalTrace_->Run();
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
    StepRaster raster_;
    PlotState state_;
    FixedCheckBox linePermit_{1};
    FixedCheckBox imaginaryPermit_;
    PlotContext ctx_{state_, raster_, linePermit_, imaginaryPermit_};
    std::optional<SweepTraceFloor> sweepTrace_;
    std::optional<OvalTraceFloor> ovalTrace_;
};

} // namespace lorvane::bench
