// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The floor of one event's drawings: what the event's redraw computes, and what it shows.

#include "drawing_floor.h"
#include "toolkit_boundary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lorvane::bench {

// How an event floor computes and draws its drawings: Run, RunLibm or RunPlain.
enum class Drawings { Trace, Libm, Plain };

// An event's clears, centre crosses and drawings. Run traces every drawing in full as often as
// the event traces it but rasterises what is seen once: one fill, one cross, each curve once,
// since drawing over the same pixels in the same colour shows nothing new. RunLibm does the same
// with only the libm calls of each trace and points mapped beforehand, as the floors before the
// trace floors did. RunPlain draws everything as often as the event does, a painter call per
// point and line, as the first floors did.
class EventFloor {
public:
    EventFloor(const PictureWidget& picture, int clears, int crosses)
        : image_(picture.Image().size(), QImage::Format_RGB32), clears_(clears), crosses_(crosses),
          // The picture's pen: about one logical pixel, in whole device pixels.
          side_(std::max(1, static_cast<int>(std::lround(picture.devicePixelRatioF())))),
          picture_(picture)
    {
        image_.fill(Qt::black);
    }
    void Add(const DrawingParams& p, int times)
    {
        drawings_.push_back({std::make_unique<DrawingFloor>(p, picture_.Width(), picture_.Height(),
                                                            picture_.Image().size(), side_),
                             times});
        for (int i = 0; i < times; ++i)
            plain_.push_back(std::make_unique<DrawingFloor>(p, picture_.Width(), picture_.Height(),
                                                            picture_.Image().size()));
    }
    // Points set over all the times each drawing is traced.
    [[nodiscard]] long Points() const
    {
        long n = 0;
        for (const auto& d : plain_)
            n += static_cast<long>(d->Points());
        return n;
    }
    // What the crosses and drawings can touch, in device pixels.
    [[nodiscard]] QRect Bounds() const
    {
        QRect r;
        if (crosses_ > 0) {
            const QPointF c(image_.width() / 2.0, image_.height() / 2.0);
            const QPointF arm(Arm(), Arm());
            const int spare = DrawingFloor::Spare(side_);
            r = QRectF(c - arm, c + arm).toAlignedRect().adjusted(-spare, -spare, spare, spare);
        }
        for (const auto& d : drawings_)
            r |= d.floor->Bounds();
        return r & image_.rect();
    }
    [[nodiscard]] const QImage& Image() const { return image_; }
    void Run()
    {
        Redraw([this](const Drawing& d, QPainter& painter) {
            for (int i = 1; i < d.times; ++i)
                d.floor->Compute();
            d.floor->ComputeShown(image_, &painter);
        });
    }
    void RunLibm()
    {
        Redraw([this](const Drawing& d, QPainter& painter) {
            for (int i = 0; i < d.times; ++i)
                d.floor->ComputeLibm();
            d.floor->Rasterise(image_, &painter);
        });
    }
    void RunAs(Drawings kind)
    {
        switch (kind) {
        case Drawings::Trace:
            Run();
            break;
        case Drawings::Libm:
            RunLibm();
            break;
        case Drawings::Plain:
            RunPlain();
            break;
        }
    }
    void RunPlain()
    {
        for (int i = 0; i < clears_; ++i)
            image_.fill(Qt::black);
        {
            QPainter painter(&image_);
            for (int i = 0; i < crosses_; ++i)
                Cross(painter, 1);
        }
        for (const auto& d : plain_)
            d->RunPlain();
    }

private:
    // The event's redraw: its clear and cross, then each drawing as `draw` makes it.
    template <class Draw> void Redraw(const Draw& draw)
    {
        if (clears_ > 0)
            image_.fill(Qt::black);
        QPainter painter(&image_);
        if (crosses_ > 0)
            Cross(painter, side_);
        for (const Drawing& d : drawings_)
            draw(d, painter);
    }

    [[nodiscard]] double Arm() const { return 50.0 * image_.width() / picture_.Width(); }
    void Cross(QPainter& painter, int side) const
    {
        painter.setPen(DrawingFloor::Pen(side, QColor(255, 255, 0)));
        const double cx = image_.width() / 2.0;
        const double cy = image_.height() / 2.0;
        const double arm = Arm();
        painter.drawLine(QLineF(cx - arm, cy, cx + arm, cy));
        painter.drawLine(QLineF(cx, cy - arm, cx, cy + arm));
    }

    struct Drawing {
        std::unique_ptr<DrawingFloor> floor;
        int times;
    };
    QImage image_;
    int clears_;
    int crosses_;
    int side_;
    const PictureWidget& picture_;
    std::vector<Drawing> drawings_;
    std::vector<std::unique_ptr<DrawingFloor>> plain_;
};

} // namespace lorvane::bench
