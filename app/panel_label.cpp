// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "panel_label.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lorvane {

namespace {

// A quarter of a device pixel below the baseline's row, so that a position worked back from
// logical pixels stays in that row whether the engine rounds it or cuts it.
constexpr double Bias = 0.25;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QColor colour)
{
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) +
           0.0722 * Linear(colour.blue());
}

} // namespace

QColor CaptionColourOn(QColor background)
{
    const double l = Luminance(background);
    const double onBlack = (l + 0.05) / 0.05;
    const double onWhite = 1.05 / (l + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

PanelLabel::PanelLabel(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
}

double PanelLabel::CaptionScale() const
{
    constexpr double narrowest = 0.5; // narrower stops being legible
    const double room = contentsRect().width() - 2 * margin();
    // Asked for by every paint and every measure of the row, each a shaping of the caption.
    auto key = std::tuple(text(), font(), room, logicalDpiX(), logicalDpiY());
    if (scaleFor_ == key)
        return scale_;
    const QFontMetricsF metrics(font(), this);
    const double advance = metrics.horizontalAdvance(text());
    double scale = 1.0;
    if (advance > room) {
        // Narrower than the room over its width, and than what leaves its ink a pixel clear at
        // either end and one for the smoothing.
        constexpr double clear = 3.0;
        const double ink = metrics.tightBoundingRect(text()).width();
        const double byInk = ink > 0 ? (room - clear) / ink : 1.0;
        scale = std::clamp(std::min(byInk, room / advance), narrowest, 1.0);
    }
    scaleFor_ = std::move(key);
    scale_ = scale;
    return scale;
}

QRectF PanelLabel::Cell() const
{
    const int m = margin();
    return QRectF(contentsRect()).adjusted(m, m, -m, -m);
}

QFont PanelLabel::DrawnFont() const
{
    return CaptionScale() == 1.0 ? font() : Narrowed(Cell().width() - 2.0);
}

QRectF PanelLabel::DrawnInk() const
{
    auto key =
        std::tuple(text(), font(), devicePixelRatioF(), contentsRect(), margin(), logicalDpiY());
    for (const InkFor& seen : inks_)
        if (seen.key == key)
            return seen.ink;
    const QFont drawn = DrawnFont();
    const QRectF tight = QFontMetricsF(drawn, this).tightBoundingRect(text());
    const double ratio = devicePixelRatioF();
    if (inkFor_ != std::tuple(text(), drawn, ratio)) {
        // Up and down, the rows the font engine lights at this ratio, from the caption drawn on
        // a whole row: the metrics are the outline's, which hinting moves by up to a pixel.
        const int margin = 4;
        const int baseline = static_cast<int>(std::ceil(-tight.top() * ratio)) + margin;
        QImage probe(static_cast<int>(std::ceil((tight.right() + margin) * ratio)) + margin,
                     baseline + static_cast<int>(std::ceil(tight.bottom() * ratio)) + margin,
                     QImage::Format_ARGB32_Premultiplied);
        probe.setDevicePixelRatio(ratio);
        probe.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
        probe.fill(Qt::transparent);
        {
            QPainter pen(&probe);
            pen.setFont(drawn);
            pen.setPen(Qt::black);
            pen.drawText(QPointF(margin / ratio, (baseline + Bias) / ratio), text());
        }
        int first = probe.height();
        int last = -1;
        for (int y = 0; y < probe.height(); ++y) {
            // Read along each row: a pixel() call per pixel costs more than drawing the caption.
            const uchar* const row = probe.constScanLine(y);
            for (int x = 0; x < probe.width(); ++x) {
                QRgb pixel = 0;
                std::memcpy(&pixel, row + x * qsizetype{sizeof(QRgb)}, sizeof(QRgb));
                if (qAlpha(pixel) != 0) {
                    first = std::min(first, y);
                    last = y;
                    break;
                }
            }
        }
        inkRows_ =
            last >= first ? std::pair(first - baseline, last + 1 - baseline) : std::pair(0, 0);
        inkFor_ = {text(), drawn, ratio};
    }
    const QRectF ink(tight.left(), inkRows_.first / ratio, tight.width(),
                     (inkRows_.second - inkRows_.first) / ratio);
    inks_[nextInk_] = {std::move(key), ink};
    nextInk_ = (nextInk_ + 1) % inks_.size();
    return ink;
}

QRectF PanelLabel::RowInk() const
{
    // The ink of every caption shown on this label's row, around the pen's origin.
    QRectF ink = DrawnInk();
    const QWidget* parent = parentWidget();
    if (parent == nullptr)
        return ink;
    for (QObject* object : parent->children()) {
        // The row's place first: it rules out most siblings before the cast.
        if (!object->isWidgetType())
            continue;
        const auto* sibling = static_cast<QWidget*>(object);
        // The geometry's, not y(), which is a call of its own for each: siblings are no windows.
        if (sibling->geometry().y() != geometry().y() || sibling->height() != height())
            continue;
        auto* other = dynamic_cast<PanelLabel*>(object);
        if (other == nullptr || other == this || !other->isVisibleTo(parent) ||
            other->text().isEmpty() || other->font() != font())
            continue;
        ink |= other->DrawnInk();
    }
    return ink;
}

void PanelLabel::SetCaption(const QString& caption)
{
    if (caption == text())
        return;
    // Unseen, it moves no baseline anyone sees: the row is measured when it is painted.
    if (!isVisible()) {
        setText(caption);
        return;
    }
    const QRectF rowBefore = RowInk();
    setText(caption);
    // The row's baseline follows the ink of all its captions; the others are drawn again only
    // where it moved.
    const QWidget* parent = parentWidget();
    if (parent == nullptr || RowInk() == rowBefore)
        return;
    for (QObject* object : parent->children()) {
        if (!object->isWidgetType())
            continue;
        auto* sibling = static_cast<QWidget*>(object);
        if (sibling == this || sibling->geometry().y() != geometry().y() ||
            sibling->height() != height())
            continue;
        if (auto* other = dynamic_cast<PanelLabel*>(sibling))
            other->update();
    }
}

void PanelLabel::paintEvent(QPaintEvent* /*event*/)
{
    const QString caption = text();
    if (caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));

    // Every caption of a row shares one baseline, where the ink of all of them is centred, so
    // a row of labels reads as one line; in a cell too low for that, each caption is centred
    // on its own ink.
    const QRectF own = DrawnInk();
    const QRectF shared = RowInk();
    const QRectF cell = Cell();
    const QRectF& ink = shared.height() <= cell.height() ? shared : own;
    // In the device pixels of the surface painted on, where the label may begin part way into a
    // pixel: the rows the ink covers from a baseline on a whole pixel, the rows of the cell, and
    // the first row of the ink, so that as many rows stay free above as below.
    const double ratio = devicePixelRatioF();
    const double originY = painter.deviceTransform().map(QPointF(0, 0)).y();

    // The ink's edges are whole device rows, divided by the ratio.
    const double above = std::round(ink.top() * ratio);
    const double rows = std::round(ink.bottom() * ratio) - above;
    const double cellTop = std::round(originY + cell.top() * ratio);
    const double cellRows = std::round(originY + (cell.top() + cell.height()) * ratio) - cellTop;
    const double firstRow = cellTop + std::floor((cellRows - rows) / 2.0);
    const double baseline = (firstRow - above + Bias - originY) / ratio;
    if (CaptionScale() == 1.0) {
        const double width = QFontMetricsF(font(), this).horizontalAdvance(caption);
        const double left = cell.left() + std::max(0.0, (cell.width() - width) / 2.0);
        painter.drawText(QPointF(left, baseline), caption);
        return;
    }
    // Narrowed: centred on its ink, from a whole device pixel.
    const double originX = painter.deviceTransform().map(QPointF(0, 0)).x();
    const double left = cell.center().x() - own.width() / 2.0 - own.left();
    painter.setFont(DrawnFont());
    painter.drawText(QPointF((std::round(originX + left * ratio) - originX) / ratio, baseline),
                     caption);
}

QFont PanelLabel::Narrowed(double room) const
{
    if (narrowFor_ == std::pair(text(), room) && narrow_.pointSizeF() == font().pointSizeF() &&
        narrow_.family() == font().family())
        return narrow_;
    narrow_ = NarrowedFont(font(), text(), room, CaptionScale(), this);
    narrowFor_ = {text(), room};
    return narrow_;
}

namespace {

// Letter spacing as QFont keeps it, in 64ths of a pixel: every spacing within one 64th draws the
// same, so a caption's fit is a question of these whole steps.
int Sixty4ths(const QFont& font)
{
    return static_cast<int>(std::lround(font.letterSpacing() * 64.0));
}

// Where the halving between -closest and closest settles, given the widest spacing, in 64ths,
// at which the caption fits: the ink widens with the spacing, so every try at or below it fits
// and every try above it does not.
double Settled(QFont face, double closest, int widestFitting)
{
    double low = -closest;
    double high = closest;
    for (int step = 0; step < 12; ++step) {
        const double mid = (low + high) / 2.0;
        face.setLetterSpacing(QFont::AbsoluteSpacing, mid);
        (Sixty4ths(face) <= widestFitting ? low : high) = mid;
    }
    return low;
}

// Where the halving settles for `face`, or, once it is known that it cannot settle nearer than
// `bestSpacing`, a spacing no nearer.
double SettledFor(QFont& face, const QString& caption, double room, double closest,
                  double bestSpacing, const QPaintDevice* device)
{
    const auto inkWidth = [&caption, device](const QFont& f) {
        return QFontMetricsF(f, device).tightBoundingRect(caption).width();
    };
    // Each measure loads and shapes the caption: the widest fitting spacing is pinned
    // between the widest known to fit and the narrowest known not to, only as far as it
    // moves where the halving settles, and given up once that cannot beat the best face.
    face.setLetterSpacing(QFont::AbsoluteSpacing, -closest);
    int fits = Sixty4ths(face) - 1;
    face.setLetterSpacing(QFont::AbsoluteSpacing, closest);
    int fails = Sixty4ths(face) + 1;
    const auto tryAt = [&](int at) {
        face.setLetterSpacing(QFont::AbsoluteSpacing, at / 64.0);
        const double ink = inkWidth(face);
        (ink <= room ? fits : fails) = at;
        return ink;
    };
    // Each 64th of spacing moves every letter but the first: the ink, whose right end is
    // rounded up to a whole pixel, widens by about as many 64ths of a pixel as the caption
    // has letters, less one. From that guess, steps that double until both sides are known,
    // then halving.
    const double perStep = static_cast<double>(std::max<qsizetype>(caption.size() - 1, 1));
    int next = static_cast<int>(std::floor((room + 1.0 - tryAt(0)) * 64.0 / perStep));
    for (int step = 1;; step *= 2) {
        const double lowest = Settled(face, closest, fits);
        const double highest = Settled(face, closest, fails - 1);
        if (lowest == highest)
            break;
        // Tried at 0 first, the widest fitting spacing and the halving's ends lie on one side.
        const double nearest = std::min(std::abs(lowest), std::abs(highest));
        if (nearest >= std::abs(bestSpacing))
            break;
        // A guess already known either way gives way to halving what is left.
        const int at = next > fits && next < fails ? next : fits + (fails - fits) / 2;
        tryAt(at);
        next = fits == at ? at + step : at - step;
    }
    return Settled(face, closest, fits);
}

} // namespace

QFont NarrowedFont(const QFont& font, const QString& caption, double room, double scale,
                   const QPaintDevice* device)
{
    const auto inkWidth = [&caption, device](const QFont& f) {
        return QFontMetricsF(f, device).tightBoundingRect(caption).width();
    };
    // Letters closer by up to an eighth of the font's size still read as one word each.
    const QFontInfo info(font);
    const double closest = info.pixelSize() / 8.0;
    // The caption in one of its family's own faces, upright and of its weight, with the letters
    // set closer or wider until its ink is the widest that fits: the font engine draws such a
    // face unscaled, with its own hinting, as crisp as a plain caption. The face that needs the
    // least change of spacing is taken; the first of equals.
    QFont best;
    double bestSpacing = closest;
    const QString family = info.family();
    for (const QString& style : QFontDatabase::styles(family)) {
        // Slanted faces are left out, oblique as well as italic (italic() tells only the
        // latter): the database's own record of the face, no font loaded.
        if (QFontDatabase::font(family, style, font.pointSize()).style() != QFont::StyleNormal ||
            QFontDatabase::weight(family, style) != font.weight())
            continue;
        // The face the font already draws in is its own: named, it would be a font engine of
        // its own, loaded and matched again, for the same file.
        QFont face = font;
        if (style != info.styleName())
            face.setStyleName(style);
        const double low = SettledFor(face, caption, room, closest, bestSpacing, device);
        face.setLetterSpacing(QFont::AbsoluteSpacing, low);
        if (std::abs(low) < std::abs(bestSpacing)) {
            best = face;
            bestSpacing = low;
        }
    }
    QFont narrow = font;
    if (std::abs(bestSpacing) < closest) {
        narrow = best;
    } else {
        // No face fits with its letters that close: the face stretched narrower, by the engine,
        // on whole rows. Its hinted widths do not shrink evenly, so the stretch is measured down
        // from the scale until the ink fits.
        const auto percent = static_cast<int>(std::floor(scale * 100.0));
        constexpr int fewest = 45; // a little under the narrowest scale, for the ends kept clear
        for (int stretch = percent; stretch >= fewest; --stretch) {
            narrow.setStretch(stretch);
            if (inkWidth(narrow) <= room)
                break;
        }
    }
    return narrow;
}

} // namespace lorvane
