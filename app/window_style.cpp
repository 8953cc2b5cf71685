// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "window_style.h"

#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

// WCAG 2's relative luminance and contrast ratio.
double Luminance(const QColor& c)
{
    const auto linear = [](double s) {
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fusion, with the boundary of a check box and an option ring drawn so that it can be found
// under any palette: Fusion darkens the panel colour for it, which leaves 2 : 1 on a light panel
// and nothing on a black one.
class PanelStyle final : public QProxyStyle {
public:
    explicit PanelStyle(QStyle* fusion) : QProxyStyle(fusion) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            return;
        // The keyboard focus keeps Fusion's highlighted boundary.
        if (option->state.testFlag(State_HasFocus) &&
            option->state.testFlag(State_KeyboardFocusChange))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(BoundaryColour(option->palette.color(QPalette::Window),
                                            option->palette.color(QPalette::WindowText)),
                             1));
        // Fusion's own outline, stroked again: its box is set on the rect shrunk by a pixel, its
        // ring on the whole rect.
        const QRect& rect = option->rect;
        if (element == PE_IndicatorCheckBox) {
            painter->translate(0.5, 0.5);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        } else {
            const QPointF centre = rect.center() + QPoint(1, 1);
            const double radius = (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
            painter->drawEllipse(centre, radius, radius);
        }
        painter->restore();
    }
};

} // namespace

// 4.5 : 1, as text stands: an antialiased ring's pixels still keep 3 : 1.
QColor BoundaryColour(const QColor& background, const QColor& text)
{
    constexpr double wanted = 4.5;
    constexpr int steps = 32;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const QColor mix = QColor::fromRgbF(
            static_cast<float>(background.redF() + (text.redF() - background.redF()) * t),
            static_cast<float>(background.greenF() + (text.greenF() - background.greenF()) * t),
            static_cast<float>(background.blueF() + (text.blueF() - background.blueF()) * t));
        if (Contrast(mix, background) >= wanted)
            return mix;
    }
    return Contrast(Qt::black, background) >= Contrast(Qt::white, background) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

QFont PanelFont()
{
    // A row is 250 twips, 12.5 points at any resolution. DejaVu Sans is the face a plain Debian
    // system's fontconfig gives for sans-serif; its line box is 1.164 em, 10.5 points at 9 points,
    // which leaves room for a 1-pixel frame above and below in a row.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    return font;
}

void ApplyPanelStyle(QWidget& window)
{
    // A widget's own style does not reach its children, so each control gets it. The palette is
    // left alone: it is the desktop's, light or dark.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion == nullptr)
        return;
    auto* style = new PanelStyle(fusion); // owns Fusion
    style->setParent(&window);            // the last child, so deleted after every control
    window.setStyle(style);
    window.setFont(PanelFont());
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setStyle(style);
    // The corners a rounded button leaves show the window, not a label that lies beneath it.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setBackgroundRole(QPalette::Window);
        button->setAutoFillBackground(true);
    }
}

} // namespace lorvane
