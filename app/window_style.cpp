// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "window_style.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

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

// How deep a focus frame is, in logical pixels.
constexpr int FocusDepth = 2;

// A frame `thickness` pixels deep along the inside of `rect`.
void FrameInside(QPainter& painter, const QRect& rect, int thickness, const QColor& colour)
{
    const int t = std::min({thickness, rect.width() / 2, rect.height() / 2});
    if (t <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), t), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - t + 1, rect.width(), t), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + t, t, rect.height() - 2 * t), colour);
    painter.fillRect(QRect(rect.right() - t + 1, rect.top() + t, t, rect.height() - 2 * t), colour);
}

} // namespace

QColor FocusColour(const QPalette& palette, const QColor& beside)
{
    // 4.5 : 1 from the colour beside, so that the shading a style lays over it keeps 3 : 1.
    const QColor highlight = palette.color(QPalette::Highlight);
    if (Contrast(highlight, beside) >= 4.5)
        return highlight;
    return Contrast(Qt::black, beside) >= Contrast(Qt::white, beside) ? QColor(Qt::black)
                                                                      : QColor(Qt::white);
}

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    FrameInside(painter, rect, FocusDepth, colour);
}

namespace {

// As the focus frame's colour is chosen: the panel's text colour where it stands 4.5 : 1 from the
// panel, else black or white.
QColor OutlineColour(const QPalette& palette)
{
    const QColor panel = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    if (Contrast(text, panel) >= 4.5)
        return text;
    return Contrast(Qt::black, panel) >= Contrast(Qt::white, panel) ? QColor(Qt::black)
                                                                    : QColor(Qt::white);
}

bool IsHighContrast(const QString& styleName)
{
    return styleName.compare(QStringLiteral("Adwaita-HighContrast"), Qt::CaseInsensitive) == 0 ||
           styleName.compare(QStringLiteral("Adwaita-HighContrastInverse"), Qt::CaseInsensitive) ==
               0;
}

// Fusion, or a high-contrast desktop style drawing on Fusion's metrics, so that the grid keeps
// its fit while that style keeps its own borders. On top of either: a focus frame on every
// control that takes the focus, and, under Fusion, boundaries that can be found under any
// palette (Fusion darkens the panel colour for them, which leaves 2 : 1 on a light panel and
// nothing on a black one).
class PanelStyle final : public QProxyStyle {
public:
    // Owns both; `metrics` is null where `drawer` is Fusion itself.
    PanelStyle(QStyle* drawer, QStyle* metrics) : QProxyStyle(drawer), metrics_(metrics)
    {
        if (metrics_ != nullptr)
            metrics_->setParent(this);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        return metrics_ != nullptr ? metrics_->pixelMetric(metric, option, widget)
                                   : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        return metrics_ != nullptr ? metrics_->sizeFromContents(type, option, size, widget)
                                   : QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        return metrics_ != nullptr ? metrics_->subElementRect(element, option, widget)
                                   : QProxyStyle::subElementRect(element, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QStyle& measure = metrics_ != nullptr ? *metrics_ : *baseStyle();
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || bar == nullptr)
            return measure.subControlRect(control, option, part, widget);
        // The bar's parts lie inside the room kept for its focus frame.
        const QRect inner = BarInside(bar->rect);
        if (part == SC_ScrollBarGroove)
            return inner;
        QStyleOptionSlider moved = *bar;
        moved.rect = QRect(QPoint(0, 0), inner.size());
        return measure.subControlRect(control, &moved, part, widget).translated(inner.topLeft());
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const bool focused = option->state.testFlag(State_HasFocus);
        if (element == PE_PanelLineEdit) {
            DrawTextBox(*option, *painter);
            return;
        }
        // Fusion's focus rectangle is faint; the frames drawn here take its place.
        if (element == PE_FrameFocusRect)
            return;
        const bool indicator =
            element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (indicator && metrics_ != nullptr && button != nullptr) {
            // A high-contrast style draws its box and ring in its own way within the rect; when
            // focused, in the rect less the focus frame, the frame around them.
            QStyleOptionButton drawn = *button;
            if (focused)
                drawn.rect =
                    button->rect.adjusted(FocusDepth, FocusDepth, -FocusDepth, -FocusDepth);
            QProxyStyle::drawPrimitive(element, &drawn, painter, widget);
            painter->save();
            StrengthenOutline(element, drawn, *painter, widget);
            if (focused)
                DrawIndicatorFocus(element, *option, *painter,
                                   option->palette.color(QPalette::Window), 0);
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (!indicator || metrics_ != nullptr)
            return;
        painter->save();
        DrawIndicatorBoundary(element, *option, *painter);
        if (focused)
            DrawIndicatorFocus(element, *option, *painter, option->palette.color(QPalette::Base),
                               1);
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Inside the button's outline and beneath its caption, which is drawn next.
        const int outline = Outline();
        if (element == CE_PushButtonBevel && option->state.testFlag(State_HasFocus))
            FrameInside(*painter, option->rect.adjusted(outline, outline, -outline, -outline),
                        FocusDepth,
                        FocusColour(option->palette, option->palette.color(QPalette::Button)));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || bar == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        DrawBar(*bar, *painter, widget);
    }

private:
    // How deep the outline of a button, a box or a ring is: a high-contrast style's is 2 pixels.
    [[nodiscard]] int Outline() const { return metrics_ != nullptr ? 2 : 1; }

    static QRect BarInside(const QRect& rect)
    {
        return rect.adjusted(FocusDepth, FocusDepth, -FocusDepth, -FocusDepth);
    }

    static void DrawTextBox(const QStyleOption& option, QPainter& painter)
    {
        const QPalette& palette = option.palette;
        const QColor base = palette.color(QPalette::Base);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(option.rect, base);
        // The frame stands out from the panel it lies on and from the box's own field.
        const QColor window = palette.color(QPalette::Window);
        QColor edge = BoundaryColour(window, palette.color(QPalette::WindowText));
        if (Contrast(edge, base) < 3.0)
            edge = BoundaryColour(base, palette.color(QPalette::Text));
        FrameInside(painter, option.rect, 1, edge);
        if (option.state.testFlag(State_HasFocus))
            FrameInside(painter, option.rect.adjusted(1, 1, -1, -1), FocusDepth,
                        FocusColour(palette, base));
        painter.restore();
    }

    static void DrawIndicatorBoundary(PrimitiveElement element, const QStyleOption& option,
                                      QPainter& painter)
    {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(BoundaryColour(option.palette.color(QPalette::Window),
                                           option.palette.color(QPalette::WindowText)),
                            1));
        // Fusion's own outline, stroked again: its box is set on the rect shrunk by a pixel, its
        // ring on the whole rect.
        const QRect& rect = option.rect;
        if (element == PE_IndicatorCheckBox) {
            painter.translate(0.5, 0.5);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            painter.translate(-0.5, -0.5);
        } else {
            painter.drawEllipse(RingCentre(rect), RingRadius(rect), RingRadius(rect));
        }
    }

    // A band 2 pixels deep just inside the outline, over the indicator's field, so the outline
    // stays its boundary.
    static void DrawIndicatorFocus(PrimitiveElement element, const QStyleOption& option,
                                   QPainter& painter, const QColor& field, int outline)
    {
        const QColor colour = FocusColour(option.palette, field);
        const QRect& rect = option.rect;
        if (element == PE_IndicatorCheckBox) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            FrameInside(painter, rect.adjusted(outline, outline, -outline, -outline), FocusDepth,
                        colour);
            return;
        }
        // Filled whole pixels, not antialiased, so every pixel of the band is the focus colour.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const double outer = RingRadius(rect) + 0.5 - outline;
        QPainterPath band;
        band.addEllipse(RingCentre(rect), outer, outer);
        band.addEllipse(RingCentre(rect), outer - FocusDepth - 0.5, outer - FocusDepth - 0.5);
        painter.fillPath(band, colour);
    }

    // A high-contrast style's outline fainter than 3 : 1 against the panel (the inverse one's
    // is about 1.5 : 1) stroked again in a colour that stands out, where the style drew it:
    // found on the style's own drawing, so its shape and the rest of it stay the style's.
    void StrengthenOutline(PrimitiveElement element, const QStyleOptionButton& option,
                           QPainter& painter, const QWidget* widget) const
    {
        const QRect& rect = option.rect;
        const double ratio =
            painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        QImage probe(static_cast<int>(std::ceil(rect.width() * ratio)),
                     static_cast<int>(std::ceil(rect.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        if (probe.isNull())
            return;
        probe.setDevicePixelRatio(ratio);
        probe.fill(Qt::transparent);
        {
            QPainter drawer(&probe);
            drawer.translate(-rect.topLeft());
            QProxyStyle::drawPrimitive(element, &option, &drawer, widget);
        }
        // Half covered or more: where the outline's outer edge lies, in device pixels.
        const auto inked = [&probe](int x, int y) { return qAlpha(probe.pixel(x, y)) >= 128; };
        const int midY = probe.height() / 2;
        const int midX = probe.width() / 2;
        int left = 0;
        while (left < midX && !inked(left, midY))
            ++left;
        if (left == midX)
            return;
        int right = probe.width() - 1;
        while (right > midX && !inked(right, midY))
            --right;
        int top = 0;
        while (top < midY && !inked(midX, top))
            ++top;
        int bottom = probe.height() - 1;
        while (bottom > midY && !inked(midX, bottom))
            --bottom;
        // The outline's colour, half a logical pixel in from its edge.
        const QColor outline =
            QColor::fromRgba(qUnpremultiply(probe.pixel(left + static_cast<int>(ratio / 2), midY)));
        const QColor panel = option.palette.color(QPalette::Window);
        if (Contrast(outline, panel) >= 3.0)
            return;
        // A rounded corner of radius r meets the diagonal r (1 - 1 / sqrt 2) in from the corner.
        int corner = 0;
        while (left + corner < midX && top + corner < midY && !inked(left + corner, top + corner))
            ++corner;
        const QRectF bounds(left / ratio, top / ratio, (right + 1 - left) / ratio,
                            (bottom + 1 - top) / ratio);
        const double radius =
            std::min({corner / ratio / (1.0 - M_SQRT1_2), bounds.width() / 2, bounds.height() / 2});
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(OutlineColour(option.palette), 1));
        const QRectF path = bounds.translated(rect.topLeft()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(path, std::max(0.0, radius - 0.5), std::max(0.0, radius - 0.5));
    }

    static QPointF RingCentre(const QRect& rect) { return rect.center() + QPoint(1, 1); }
    static double RingRadius(const QRect& rect)
    {
        return (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
    }

    // The bar drawn flat in the panel's colours: an outline and arrows in the boundary colour
    // of the check boxes, a solid thumb in it apart from the outline, so every part stands
    // 4.5 : 1 from the trough and the panel; the focus frame in the room around the outline.
    void DrawBar(const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) const
    {
        const QPalette& palette = bar.palette;
        const QColor panel = palette.color(QPalette::Window);
        const QColor ink = palette.color(QPalette::WindowText);
        const QColor edge = BoundaryColour(panel, ink);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(bar.rect, panel);
        if (bar.state.testFlag(State_HasFocus))
            FrameInside(painter, bar.rect, FocusDepth, FocusColour(palette, panel));
        const QRect inner = BarInside(bar.rect);
        FrameInside(painter, inner, 1, edge);
        const auto part = [&](SubControl sub) {
            return subControlRect(CC_ScrollBar, &bar, sub, widget);
        };
        const auto pressed = [&](SubControl sub) {
            return bar.activeSubControls.testFlag(sub) && bar.state.testFlag(State_Sunken);
        };
        for (const SubControl sub : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
            const QRect box = part(sub);
            if (box.isEmpty())
                continue;
            if (pressed(sub))
                painter.fillRect(box.adjusted(1, 1, -1, -1), edge);
            FrameInside(painter, box, 1, edge);
            DrawArrow(painter, box, sub == SC_ScrollBarSubLine, pressed(sub) ? panel : ink);
        }
        const QRect thumb = part(SC_ScrollBarSlider);
        if (!thumb.isEmpty() && bar.maximum > bar.minimum)
            painter.fillRect(thumb.adjusted(2, 1, -2, -1) & inner.adjusted(2, 1, -2, -1),
                             pressed(SC_ScrollBarSlider) ? ink : edge);
        painter.restore();
    }

    static void DrawArrow(QPainter& painter, const QRect& box, bool up, const QColor& colour)
    {
        const QPointF c = QRectF(box).center();
        const double half = std::max(2.0, std::min(box.width(), box.height()) / 4.0);
        const double rise = up ? -half / 2 : half / 2;
        const std::array<QPointF, 3> points{QPointF(c.x() - half, c.y() - rise),
                                            QPointF(c.x() + half, c.y() - rise),
                                            QPointF(c.x(), c.y() + rise)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(points.data(), static_cast<int>(points.size()));
    }

    QStyle* metrics_;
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

// Without an icon the box still indents its text, by a spacer left of it: the same room on the
// right centres the text.
void CentreMessageText(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (grid == nullptr || label == nullptr)
        return;
    QLayoutItem* indent = grid->itemAtPosition(0, 0);
    if (indent == nullptr || indent->spacerItem() == nullptr)
        return;
    const int spacing = std::max(0, grid->horizontalSpacing());
    label->setContentsMargins(0, 0, indent->sizeHint().width() + spacing, 0);
    label->setAlignment(Qt::AlignCenter);
}

void ApplyPanelStyle(QWidget& window)
{
    // A widget's own style does not reach its children, so each control gets it. The palette is
    // left alone: it is the desktop's, light or dark.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion == nullptr)
        return;
    // A high-contrast desktop style keeps its own drawing, on Fusion's metrics.
    const QString desktop =
        QApplication::style() != nullptr ? QApplication::style()->name() : QString();
    QStyle* contrast = IsHighContrast(desktop) ? QStyleFactory::create(desktop) : nullptr;
    auto* style =
        contrast != nullptr ? new PanelStyle(contrast, fusion) : new PanelStyle(fusion, nullptr);
    style->setParent(&window); // the last child, so deleted after every control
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
