// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "panel_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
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

void PanelLabel::FitCaption()
{
    fitPending_ = !isVisible();
    if (!fitPending_)
        Fit();
}

void PanelLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (fitPending_) {
        fitPending_ = false;
        Fit();
    }
}

void PanelLabel::Fit()
{
    constexpr int narrowest = 50; // percent; narrower stops being legible
    QFont narrowed = font();
    narrowed.setStretch(QFont::Unstretched);
    const QString caption = text();
    const int room = contentsRect().width() - 2 * margin();
    const int need = QFontMetrics(narrowed).horizontalAdvance(caption);
    if (room > 0 && need > room) {
        // Narrowed widths are not quite proportional: measure again until it fits.
        int stretch = std::max(narrowest, 100 * room / need);
        narrowed.setStretch(stretch);
        while (stretch > narrowest && QFontMetrics(narrowed).horizontalAdvance(caption) > room)
            narrowed.setStretch(--stretch);
    }
    if (narrowed != font())
        setFont(narrowed);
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
    const double left =
        cell.left() + std::max(0.0, (cell.width() - metrics.horizontalAdvance(caption)) / 2.0);
    painter.drawText(QPointF(left, baseline), caption);
}

} // namespace lorvane
