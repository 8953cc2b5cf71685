// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "panel_label.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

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
    const double need = QFontMetricsF(font(), this).horizontalAdvance(text());
    return need > room ? std::max(narrowest, room / need) : 1.0;
}

void PanelLabel::paintEvent(QPaintEvent* /*event*/)
{
    const QString caption = text();
    if (caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));

    // Every caption of one font shares a baseline, where the tallest and the deepest marks of
    // the formulas fit, so a row of labels reads as one line; in a cell too low for that, each
    // caption is centred on its own ink.
    const QFontMetricsF metrics(font(), this);
    const QRectF own = metrics.tightBoundingRect(caption);
    const QRectF shared = own | metrics.tightBoundingRect(QStringLiteral("(_)^/bdfghjklpqy"));
    const int m = margin();
    const QRectF cell = contentsRect().adjusted(m, m, -m, -m);
    const QRectF& ink = shared.height() <= cell.height() ? shared : own;
    // In device pixels: the rows the ink will cover from a baseline on a whole pixel, and the
    // first of them, so that as many rows stay free above as below.
    const double ratio = devicePixelRatioF();
    const double above = std::floor(ink.top() * ratio);
    const double rows = std::ceil(ink.bottom() * ratio) - above;
    const double firstRow = std::floor((cell.top() + cell.height() / 2.0) * ratio - rows / 2.0);
    const double baseline = (firstRow - above) / ratio;
    const double scale = CaptionScale();
    const double width = metrics.horizontalAdvance(caption);
    const double left = cell.left() + std::max(0.0, (cell.width() - scale * width) / 2.0);
    if (scale == 1.0) {
        painter.drawText(QPointF(left, baseline), caption);
        return;
    }
    // Narrowed: drawn plain into an image, then squeezed across, so it fills its room exactly.
    // A narrower font would be one more font to load for each width tried, and its hinted widths
    // do not shrink evenly, so only measuring each could find the widest that fits; glyphs drawn
    // through a squeezing painter lose their hinting up and down and grow taller than the row.
    constexpr int bleed = 2; // pixels of ink beyond either end of the pen's path
    QImage plain(QSize(static_cast<int>(std::ceil((width + 2 * bleed) * ratio)),
                       static_cast<int>(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    plain.setDevicePixelRatio(ratio);
    // The widget's resolution, from which the font takes its size in pixels.
    plain.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    plain.fill(Qt::transparent);
    {
        QPainter pen(&plain);
        pen.setFont(font());
        pen.setPen(painter.pen());
        pen.drawText(QPointF(bleed, baseline), caption);
    }
    // Rows one to one, so the glyphs keep the rows their hinting gave them.
    const QSizeF plainSize = plain.deviceIndependentSize();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(left - bleed * scale, 0.0, plainSize.width() * scale, plainSize.height()), plain);
}

} // namespace lorvane
