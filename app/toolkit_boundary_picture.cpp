// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "toolkit_boundary_picture.h"

#include "window_style.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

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
    // What was drawn lands where the old size put it.
    Write();
    setGeometry(scale_.Pixels(left, top, width, height));
    widthTwips_ = width;
    heightTwips_ = height;

    const qreal ratio = devicePixelRatioF();
    const QSize device(static_cast<int>(std::lround(this->width() * ratio)),
                       static_cast<int>(std::lround(this->height() * ratio)));
    toDeviceX_ = widthTwips_ > 0.0F ? device.width() / static_cast<double>(widthTwips_) : 0.0;
    toDeviceY_ = heightTwips_ > 0.0F ? device.height() / static_cast<double>(heightTwips_) : 0.0;
    if (device == image_.size())
        return;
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

void PictureWidget::Clear()
{
    // Only what was drawn since the last fill in the same colour looks any different now.
    changed_ |= filledWith_ == back_ ? ink_ : image_.rect();
    ink_ = QRect();
    filledWith_ = back_;
    // Nothing drawn before the fill will be seen.
    Forget();
    drawn_.push_back({Drawn::Kind::Fill, back_, {}});
    sinceFill_ = drawn_.size();
}

void PictureWidget::Inked(const QRect& device) const
{
    ink_ |= device;
    changed_ |= device;
}

int PictureWidget::PenPixels() const
{
    // About one logical pixel at any scale, in whole device pixels, so no pixel is blended.
    return std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
}

QRect PictureWidget::LineBounds(const QLineF& device) const
{
    // A line may touch the pixels on either side of its ends' coordinates, and half its width
    // beyond them.
    const int spare = 1 + PenPixels() / 2;
    return QRectF(device.p1(), device.p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-spare, -spare, spare, spare);
}

namespace {

bool SameStep(const PlotStep& a, const PlotStep& b)
{
    // Field by field: the steps' padding is never written.
    return a.x == b.x && a.y == b.y && a.pastX == b.pastX && a.pastY == b.pastY &&
           a.point == b.point && a.line == b.line;
}

// Exactly, not as QLineF's fuzzy ==: ends a little apart may light other pixels.
bool SameEnds(const QLineF& a, const QLineF& b)
{
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}

// A hash of part of what Same compares; 0 and -0 compare equal, so they hash alike.
std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 0x100000001b3ULL;
}
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value + 0.0);
}
std::uint64_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value + 0.0F);
}
std::uint64_t HashOf(int kind, Rgb colour, const QLineF& device, std::span<const PlotStep> steps)
{
    std::uint64_t hash = Mixed(0xcbf29ce484222325ULL, static_cast<std::uint64_t>(kind));
    hash = Mixed(hash, (std::uint64_t{colour.red} << 16) | (std::uint64_t{colour.green} << 8) |
                           colour.blue);
    hash = Mixed(Mixed(hash, Bits(device.x1())), Bits(device.y1()));
    hash = Mixed(Mixed(hash, Bits(device.x2())), Bits(device.y2()));
    // Of a sweep, its length and ends: enough to tell most apart, and Same checks every step.
    hash = Mixed(hash, steps.size());
    if (!steps.empty())
        for (const PlotStep& s : {steps.front(), steps.back()}) {
            hash = Mixed(Mixed(hash, Bits(s.x)), Bits(s.y));
            hash = Mixed(Mixed(hash, Bits(s.pastX)), Bits(s.pastY));
            hash = Mixed(hash, (s.point ? 1U : 0U) | (s.line ? 2U : 0U));
        }
    // The low bits pick the slot, and a sign differs in the top one: every bit mixed into all.
    hash = (hash ^ (hash >> 33)) * 0xff51afd7ed558ccdULL;
    hash = (hash ^ (hash >> 33)) * 0xc4ceb9fe1a85ec53ULL;
    return hash ^ (hash >> 33);
}

// The pixel a point sets, if it lies on the image; written so that NaN fails it too, as the
// cast is undefined for NaN.
std::optional<QPoint> PixelOf(QPointF device, const QImage& image)
{
    const double px = std::floor(device.x());
    const double py = std::floor(device.y());
    // (De Morgan's form, which clang-tidy asks for, would let NaN through.)
    // NOLINTNEXTLINE(readability-simplify-boolean-expr)
    if (!(px >= 0 && py >= 0 && px < image.width() && py < image.height()))
        return std::nullopt;
    return QPoint(static_cast<int>(px), static_cast<int>(py));
}

// The top-left corner of a point's square of `side` pixels, centred on the point as a line's
// width is on its path.
int SquareCorner(double at, int side)
{
    return static_cast<int>(std::floor(at - (side - 1) / 2.0));
}

// Writes pixels straight into an RGB32 image, points as squares of the pen's side.
struct PixelWriter {
    PixelWriter(QImage& image, int penSide)
        : side(penSide), bits(image.bits()), bytesPerLine(image.bytesPerLine()),
          onImage(image.rect())
    {
    }
    void Set(QPoint p, QRgb colour) const
    {
        std::memcpy(bits + p.y() * bytesPerLine + p.x() * qsizetype{sizeof(QRgb)}, &colour,
                    sizeof(QRgb));
    }
    void SetRect(const QRect& pixels, QRgb colour) const
    {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                Set(QPoint(x, y), colour);
    }
    // A point's square from its corner, cut off at the image's edges.
    void SetSquare(QPoint corner, QRgb colour) const
    {
        if (side == 1)
            Set(corner, colour);
        else
            SetRect(QRect(corner, QSize(side, side)).intersected(onImage), colour);
    }
    int side;
    uchar* bits;
    qsizetype bytesPerLine;
    QRect onImage;
};

} // namespace

std::optional<QRect> PictureWidget::PenSquare(QPointF device) const
{
    if (!PixelOf(device, image_))
        return std::nullopt;
    const int side = PenPixels();
    return QRect(SquareCorner(device.x(), side), SquareCorner(device.y(), side), side, side)
        .intersected(image_.rect());
}

bool PictureWidget::Same(const Drawn& a, std::span<const PlotStep> steps, const Drawn& b) const
{
    if (a.kind != b.kind || a.colour != b.colour || steps.size() != b.count)
        return false;
    if (a.kind != Drawn::Kind::Steps)
        return SameEnds(a.device, b.device);
    // Another hash, another sweep: spares comparing every step.
    if (a.hash != b.hash)
        return false;
    const PlotStep* drawn = steps_.get() + b.first;
    // The same bytes are the same steps; only where they differ, as by -0 for 0, is each step
    // compared by value.
    if (std::memcmp(steps.data(), drawn, steps.size_bytes()) == 0)
        return true;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!SameStep(steps[i], drawn[i]))
            return false;
    return true;
}

std::optional<std::size_t> PictureWidget::Taken(const Drawn& drawn,
                                                std::span<const PlotStep> steps) const
{
    if (slots_.empty())
        return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = drawn.hash & mask; slots_[s].stamp == stamp_; s = (s + 1) & mask)
        if (Same(drawn, steps, drawn_[slots_[s].at]))
            return slots_[s].at;
    return std::nullopt;
}

void PictureWidget::IndexLast() const
{
    const auto put = [this](std::size_t at) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = drawn_[at].hash & mask;
        while (slots_[s].stamp == stamp_)
            s = (s + 1) & mask;
        slots_[s] = {stamp_, static_cast<std::uint32_t>(at)};
        ++slotsUsed_;
    };
    if ((slotsUsed_ + 1) * 2 > slots_.size()) {
        // Kept at most half full, so that a probe ends soon. The calls since the last fill are
        // put again but for the copies, whose originals come first and are the ones to find.
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), Slot{});
        stamp_ = 1;
        slotsUsed_ = 0;
        for (std::size_t at = sinceFill_; at + 1 < drawn_.size(); ++at)
            if (!drawn_[at].copy)
                put(at);
    }
    put(drawn_.size() - 1);
}

void PictureWidget::Forget() const
{
    drawn_.clear();
    stepsUsed_ = 0;
    sinceFill_ = 0;
    repeated_ = 0;
    slotsUsed_ = 0;
    if (++stamp_ == 0) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        stamp_ = 1;
    }
}

void PictureWidget::EndRepeat() const
{
    // A repeat still under way is only a part so far, and a part may not land on itself.
    for (std::size_t i = 0; i < repeated_; ++i) {
        Drawn again = drawn_[repeatFrom_ + i];
        again.copy = true;
        drawn_.push_back(again);
    }
    repeated_ = 0;
}

bool PictureWidget::Take(const Drawn& drawn, std::span<const PlotStep> steps)
{
    Drawn d = drawn;
    d.hash = HashOf(static_cast<int>(drawn.kind), drawn.colour, drawn.device, steps);
    if (repeated_ > 0) {
        if (Same(d, steps, drawn_[repeatFrom_ + repeated_])) {
            // The last calls drawn again, all of them: they land on themselves.
            matched_ = repeatFrom_ + repeated_;
            ++repeated_;
            if (repeatFrom_ + repeated_ == drawn_.size())
                repeated_ = 0;
            return false;
        }
        EndRepeat();
    }
    // A call drawn since the last fill may begin a repeat of every call from it on. No two
    // indexed calls are the same, so the one found is the first.
    if (const auto at = Taken(d, steps)) {
        matched_ = *at;
        repeatFrom_ = *at;
        repeated_ = *at + 1 == drawn_.size() ? 0 : 1;
        return false;
    }
    d.first = stepsUsed_;
    d.count = steps.size();
    PlotStep* const room = StepRoom(steps.size());
    // Handed in place, the steps are there already.
    if (steps.data() != room && !steps.empty())
        std::memmove(room, steps.data(), steps.size_bytes());
    stepsUsed_ += steps.size();
    drawn_.push_back(d);
    IndexLast();
    return true;
}

void PictureWidget::SetPoint(float x, float y)
{
    ++pointsSet_;
    const QPointF device = Device(x, y);
    if (Take({Drawn::Kind::Point, pen_, QLineF(device, device)}))
        if (const auto square = PenSquare(device))
            Inked(*square);
}

PlotStep* PictureWidget::StepRoom(std::size_t count)
{
    if (stepsUsed_ + count > stepsRoom_) {
        const std::size_t room = std::max(stepsUsed_ + count, stepsRoom_ * 2);
        // Not cleared: a step is written whole before it is read.
        auto grown = std::make_unique_for_overwrite<PlotStep[]>(room); // NOLINT(*-avoid-c-arrays)
        if (stepsUsed_ > 0)
            std::memcpy(grown.get(), steps_.get(), stepsUsed_ * sizeof(PlotStep));
        steps_ = std::move(grown);
        stepsRoom_ = room;
    }
    return steps_.get() + stepsUsed_;
}

void PictureWidget::PlotSteps(std::span<const PlotStep> steps)
{
    if (!Take({Drawn::Kind::Steps, pen_, {}}, steps)) {
        // The same steps set the same points.
        pointsSet_ += drawn_[matched_].points;
        return;
    }
    long points = 0;
    for (const PlotStep& s : steps)
        points += s.point ? 1 : 0;
    drawn_.back().points = points;
    pointsSet_ += points;
}

template <class Pixels, class Paint>
void PictureWidget::WriteSteps(const Drawn& d, const Pixels& pixels, const Paint& paint) const
{
    // Points and lines share the pen colour and cover what they cover whatever their order, so
    // the points go first and the lines follow in one call. Marked are the points' squares and
    // the bounds of the lines' ends.
    const QRgb colour = qRgb(d.colour.red, d.colour.green, d.colour.blue);
    const double width = image_.width();
    const double height = image_.height();
    // Copies, not the members: a line stored could be a store to them as far as the compiler
    // knows.
    const double toX = toDeviceX_;
    const double toY = toDeviceY_;
    const int side = pixels.side;
    int pointLeft = image_.width();
    int pointTop = image_.height();
    int pointRight = -1;
    int pointBottom = -1;
    double left = HUGE_VAL;
    double right = -HUGE_VAL;
    double top = HUGE_VAL;
    double bottom = -HUGE_VAL;
    // At most a line a step, in a buffer kept from sweep to sweep.
    if (lines_.size() < d.count)
        lines_.resize(d.count);
    QLineF* const lines = lines_.data();
    std::size_t lineCount = 0;
    const PlotStep* const steps = steps_.get() + d.first;
    // One loop for one-pixel points and one for squares, so that neither asks which it is.
    const auto sweep = [&](auto onePixel) {
        for (std::size_t i = 0; i < d.count; ++i) {
            const PlotStep& s = steps[i];
            const double x = static_cast<double>(s.x) * toX;
            const double y = static_cast<double>(s.y) * toY;
            // As PenSquare, spelt out for speed: on the image, truncation is the floor.
            if (s.point && x >= 0.0 && y >= 0.0 && x < width && y < height) {
                int px = 0;
                int py = 0;
                if constexpr (decltype(onePixel)::value) {
                    px = static_cast<int>(x);
                    py = static_cast<int>(y);
                    pixels.Set(QPoint(px, py), colour);
                } else {
                    px = SquareCorner(x, side);
                    py = SquareCorner(y, side);
                    pixels.SetSquare(QPoint(px, py), colour);
                }
                pointLeft = std::min(pointLeft, px);
                pointRight = std::max(pointRight, px);
                pointTop = std::min(pointTop, py);
                pointBottom = std::max(pointBottom, py);
            }
            if (s.line) {
                const double pastX = static_cast<double>(s.pastX) * toX;
                const double pastY = static_cast<double>(s.pastY) * toY;
                lines[lineCount++] = QLineF(x, y, pastX, pastY);
                left = std::min(left, std::min(x, pastX));
                right = std::max(right, std::max(x, pastX));
                top = std::min(top, std::min(y, pastY));
                bottom = std::max(bottom, std::max(y, pastY));
            }
        }
    };
    if (side == 1)
        sweep(std::true_type{});
    else
        sweep(std::false_type{});
    if (pointLeft <= pointRight)
        Inked(QRect(QPoint(pointLeft, pointTop),
                    QPoint(pointRight + side - 1, pointBottom + side - 1))
                  .intersected(image_.rect()));
    // Written so that lines with no finite end mark nothing.
    if (left <= right && top <= bottom)
        Inked(LineBounds(QLineF(left, top, right, bottom)).intersected(image_.rect()));
    if (lineCount > 0)
        paint(d.colour).drawLines(lines, static_cast<int>(lineCount));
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
    if (Take({Drawn::Kind::Line, colour, line}))
        Inked(LineBounds(line).intersected(image_.rect()));
}

void PictureWidget::Write() const
{
    EndRepeat();
    if (drawn_.empty() || image_.isNull()) {
        Forget();
        return;
    }
    // Points straight into the pixels: the image is RGB32 and no longer shared once this is taken.
    const PixelWriter pixels(image_, PenPixels());
    const int side = pixels.side;
    // One painter serves a whole drawing: beginning one per line costs more than the line.
    std::optional<QPainter> painter;
    bool penSet = false;
    Rgb painterPen;
    const auto paint = [&](Rgb colour) -> QPainter& {
        if (!painter)
            painter.emplace(&image_);
        if (!penSet || painterPen != colour) {
            QPen pen(ToQColor(colour));
            pen.setWidth(side);
            // A wider line ends where its path does; a 1-pixel line with flat caps loses its
            // last pixel, so which end is lit would depend on the way it is drawn.
            pen.setCapStyle(side > 1 ? Qt::FlatCap : Qt::SquareCap);
            pen.setCosmetic(true);
            painter->setPen(pen);
            painterPen = colour;
            penSet = true;
        }
        return *painter;
    };
    for (const Drawn& d : drawn_) {
        const QRgb colour = qRgb(d.colour.red, d.colour.green, d.colour.blue);
        callsWritten_ += d.kind == Drawn::Kind::Fill ? 0 : 1;
        switch (d.kind) {
        case Drawn::Kind::Fill:
            painter.reset();
            penSet = false;
            image_.fill(ToQColor(d.colour));
            break;
        case Drawn::Kind::Point:
            if (const auto square = PenSquare(d.device.p1()))
                pixels.SetRect(*square, colour);
            break;
        case Drawn::Kind::Line:
            paint(d.colour).drawLine(d.device);
            break;
        case Drawn::Kind::Steps:
            WriteSteps(d, pixels, paint);
            break;
        }
    }
    painter.reset();
    Forget();
}

void PictureWidget::ShowDrawing()
{
    Write();
    if (changed_.isEmpty())
        return;
    // Device pixels to the widget's own, rounded outwards; a pixel more where the image is not a
    // whole multiple of the widget, whose scaled drawing may then sample a neighbour.
    const double sx = image_.width() > 0 ? width() / static_cast<double>(image_.width()) : 1.0;
    const double sy = image_.height() > 0 ? height() / static_cast<double>(image_.height()) : 1.0;
    const bool whole = width() > 0 && height() > 0 && image_.width() % width() == 0 &&
                       image_.height() % height() == 0;
    const int spare = whole ? 0 : 1;
    const QRect logical =
        QRectF(changed_.x() * sx, changed_.y() * sy, changed_.width() * sx, changed_.height() * sy)
            .toAlignedRect()
            .adjusted(-spare, -spare, spare, spare);
    changed_ = QRect();
    update(logical & rect());
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/)
{
    Write();
    QPainter painter(this);
    // The image has device pixels; the target rectangle is in logical ones.
    painter.drawImage(QRectF(rect()), image_, QRectF(image_.rect()));
    // The focus shows on the picture's rim, over the drawing's outermost pixels only while it
    // lasts: the image keeps them.
    if (hasFocus())
        DrawFocusFrame(painter, rect(), FocusColour(palette(), ToQColor(back_)));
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
