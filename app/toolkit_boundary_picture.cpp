// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "toolkit_boundary_picture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

QColor ToQColor(Rgb c)
{
    return {c.red, c.green, c.blue};
}

std::int16_t ButtonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons.testFlag(Qt::LeftButton))
        bits |= 1;
    if (buttons.testFlag(Qt::RightButton))
        bits |= 2;
    if (buttons.testFlag(Qt::MiddleButton))
        bits |= 4;
    return static_cast<std::int16_t>(bits);
}

std::int16_t ShiftBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        bits |= 1;
    if (modifiers.testFlag(Qt::ControlModifier))
        bits |= 2;
    if (modifiers.testFlag(Qt::AltModifier))
        bits |= 4;
    return static_cast<std::int16_t>(bits);
}

} // namespace

PictureWidget::PictureWidget(const TwipsScale& scale, QWidget* parent)
    : QWidget(parent), scale_(scale)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureWidget::Move(std::int16_t left, std::int16_t top, std::int16_t width,
                         std::int16_t height)
{
    setGeometry(scale_.Pixels(left, top, width, height));
    widthTwips_ = width;
    heightTwips_ = height;

    const qreal ratio = devicePixelRatioF();
    const QSize device(static_cast<int>(std::lround(this->width() * ratio)),
                       static_cast<int>(std::lround(this->height() * ratio)));
    if (device == image_.size())
        return;
    EndPainting();
    // A new size keeps what was drawn, cut at the new edges.
    QImage resized(device, QImage::Format_RGB32);
    resized.fill(ToQColor(back_));
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
    changed_ = image_.rect();
    ink_ = image_.rect();
}

QPointF PictureWidget::Device(float x, float y) const
{
    const double sx = widthTwips_ > 0.0F ? image_.width() / static_cast<double>(widthTwips_) : 0.0;
    const double sy =
        heightTwips_ > 0.0F ? image_.height() / static_cast<double>(heightTwips_) : 0.0;
    return {static_cast<double>(x) * sx, static_cast<double>(y) * sy};
}

void PictureWidget::Clear()
{
    EndPainting();
    image_.fill(ToQColor(back_));
    // Only what was drawn since the last fill in the same colour looks any different now.
    changed_ |= filledWith_ == back_ ? ink_ : image_.rect();
    ink_ = QRect();
    filledWith_ = back_;
}

void PictureWidget::Inked(const QRect& device)
{
    ink_ |= device;
    changed_ |= device;
}

QRect PictureWidget::LineBounds(const QLineF& device)
{
    // A one-pixel line may touch the pixels on either side of its ends' coordinates.
    constexpr int spare = 2;
    return QRectF(device.p1(), device.p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-spare, -spare, spare, spare);
}

void PictureWidget::SetPoint(float x, float y)
{
    ++pointsSet_;
    SetPixel(Device(x, y), qRgb(pen_.red, pen_.green, pen_.blue));
}

void PictureWidget::SetPixel(QPointF device, QRgb colour)
{
    const double px = std::floor(device.x());
    const double py = std::floor(device.y());
    // Written so that NaN fails it too: the cast below is undefined for NaN. (De Morgan's form,
    // which clang-tidy asks for, would let NaN through.)
    // NOLINTNEXTLINE(readability-simplify-boolean-expr)
    if (!(px >= 0 && py >= 0 && px < image_.width() && py < image_.height()))
        return;
    image_.setPixel(static_cast<int>(px), static_cast<int>(py), colour);
    Inked(QRect(static_cast<int>(px), static_cast<int>(py), 1, 1));
}

void PictureWidget::PlotSteps(std::span<const PlotStep> steps)
{
    // Points and lines share the pen colour and cover what they cover whatever their order, so
    // the points go straight into the image and the lines follow in one call.
    const QRgb colour = qRgb(pen_.red, pen_.green, pen_.blue);
    lines_.clear();
    for (const PlotStep& s : steps) {
        if (s.point) {
            ++pointsSet_;
            SetPixel(Device(s.x, s.y), colour);
        }
        if (s.line)
            lines_.emplace_back(Device(s.x, s.y), Device(s.pastX, s.pastY));
    }
    if (lines_.empty() || image_.isNull())
        return;
    Painter(pen_).drawLines(lines_.data(), static_cast<int>(lines_.size()));
    double left = lines_[0].x1();
    double right = left;
    double top = lines_[0].y1();
    double bottom = top;
    for (const QLineF& l : lines_) {
        left = std::min({left, l.x1(), l.x2()});
        right = std::max({right, l.x1(), l.x2()});
        top = std::min({top, l.y1(), l.y2()});
        bottom = std::max({bottom, l.y1(), l.y2()});
    }
    Inked(LineBounds(QLineF(left, top, right, bottom)).intersected(image_.rect()));
}

void PictureWidget::Line(float x1, float y1, float x2, float y2)
{
    Line(x1, y1, x2, y2, pen_);
}

void PictureWidget::Line(float x1, float y1, float x2, float y2, Rgb colour)
{
    if (image_.isNull())
        return;
    const QLineF line(Device(x1, y1), Device(x2, y2));
    Painter(colour).drawLine(line);
    Inked(LineBounds(line).intersected(image_.rect()));
}

QPainter& PictureWidget::Painter(Rgb colour)
{
    if (!painter_)
        painter_.emplace(&image_);
    if (painterPen_ != colour) {
        QPen pen(ToQColor(colour));
        pen.setWidth(1);
        pen.setCosmetic(true);
        painter_->setPen(pen);
        painterPen_ = colour;
    }
    return *painter_;
}

void PictureWidget::EndPainting() const
{
    painter_.reset();
    painterPen_.reset();
}

void PictureWidget::ShowDrawing()
{
    EndPainting();
    if (changed_.isEmpty())
        return;
    // Device pixels to the widget's own, rounded outwards.
    const double sx = image_.width() > 0 ? width() / static_cast<double>(image_.width()) : 1.0;
    const double sy = image_.height() > 0 ? height() / static_cast<double>(image_.height()) : 1.0;
    const QRect logical =
        QRectF(changed_.x() * sx, changed_.y() * sy, changed_.width() * sx, changed_.height() * sy)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    changed_ = QRect();
    update(logical & rect());
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The image has device pixels; the target rectangle is in logical ones.
    painter.drawImage(QRectF(rect()), image_, QRectF(image_.rect()));
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!mouseMoved_ || width() <= 0 || height() <= 0)
        return;
    const QPointF pos = event->position();
    const auto X = static_cast<float>(pos.x() * widthTwips_ / width());
    const auto Y = static_cast<float>(pos.y() * heightTwips_ / height());
    mouseMoved_(ButtonBits(event->buttons()), ShiftBits(event->modifiers()), X, Y);
}

} // namespace lorvane
