// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "toolkit_boundary_controls.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QStyleOptionSlider>

namespace lorvane {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void QtCommandButton::SetCaption(std::string_view caption)
{
    // Qt repaints only for a new text: the formula labels get the same numbers at every drawing.
    Native()->setText(ToQString(caption));
    UpdateSpokenName();
}

void QtCommandButton::SetSpokenPurpose(const QString& purpose)
{
    purpose_ = purpose;
    UpdateSpokenName();
}

void QtCommandButton::UpdateSpokenName()
{
    if (purpose_.isEmpty())
        return;
    const QString caption = Native()->text();
    Native()->setAccessibleName(purpose_ + ": " + (caption.isEmpty() ? "none" : caption));
}

void QtLabel::SetBackColour(Rgb colour)
{
    QPalette palette = Native()->palette();
    const QColor background(colour.red, colour.green, colour.blue);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, CaptionColourOn(background));
    Native()->setPalette(palette);
}

void QtLabel::SetCaption(std::string_view caption)
{
    Native()->SetCaption(ToQString(caption));
}

void QtLabel::SetFontSize(std::int16_t points)
{
    QFont font = Native()->font();
    font.setPointSize(points);
    Native()->setFont(font);
}

PanelScrollBar::PanelScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    // A dragged thumb notifies on release only. Tracking stays on otherwise: without it Qt
    // repaints the whole bar for every arrow or trough step, not just where the thumb was and is.
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { setTracking(false); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { setTracking(true); });
    setFocusPolicy(Qt::StrongFocus);
    // The style paints every pixel of the bar, so the window beneath need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelScrollBar::EndPress()
{
    setRepeatAction(SliderNoAction);
    // A dragged thumb whose release the box takes goes back to the bar's value: the drag was
    // never let go over the bar, so it changes nothing.
    if (isSliderDown())
        setSliderPosition(value());
    // Resets the pressed arrow, trough or thumb, so the bar neither repeats nor stays drawn
    // pressed.
    const QPointF inside(width() / 2.0, height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}

QRect PanelScrollBar::PartRect(QStyle::SubControl part) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void PanelScrollBar::sliderChange(SliderChange change)
{
    // A new value moves the thumb and nothing else, so only where it was and where it is now
    // are painted again; at either end the arrows may be drawn otherwise, so all of it is.
    const bool atEnd = value() == minimum() || value() == maximum();
    if (change != SliderValueChange || shownThumb_.isEmpty() || atEnd) {
        QScrollBar::sliderChange(change);
        return;
    }
    update(shownThumb_ | ThumbArea());
}

QRect PanelScrollBar::ThumbArea() const
{
    // The style draws the thumb's edges a pixel beyond its rectangle. One row more would make a
    // bar's repaint 96 rows or more, which Qt's raster engine fills on its thread pool.
    constexpr int margin = 1;
    const QRect thumb = PartRect(QStyle::SC_ScrollBarSlider);
    return {0, thumb.top() - margin, width(), thumb.height() + 2 * margin};
}

void PanelScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // A thumb that has not moved since it was shown is still shown where it is, whatever else
    // (a pressed arrow) was painted; a moved one is known only once both its old and its new
    // place were painted whole.
    const QRect thumb = ThumbArea();
    if (thumb == shownThumb_)
        return;
    const QRegion unpainted = QRegion(thumb).united(shownThumb_).subtracted(event->region());
    shownThumb_ = unpainted.isEmpty() ? thumb : QRect();
}

void QtScrollBar::SetValue(std::int16_t value)
{
    // setValue alone would notify again while a dragged thumb stands elsewhere.
    if (Native()->value() == value)
        return;
    Native()->setValue(value);
}

} // namespace lorvane
