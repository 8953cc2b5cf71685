// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Where the panel's style draws the outline it strengthens over a high-contrast style's box and
// ring, the focus band inside an option ring, and a bar's arrows, on palettes whose colours can
// each be told from the rest. Expectations are worked from the rect and the documented depths:
//   outline: 1 logical pixel along the outer edge of the shape the high-contrast style inks by
//            itself (drawn here alone), in the text colour where that stands 4.5 : 1 from the
//            panel, else black or white; only where the style's own edge stands under 3 : 1;
//   ring focus band: centred on the pixel corner ((w + 1) / 2, (h + 1) / 2) from the rect's top
//            left, from Fusion's outer edge (w / 2 rounded down), less its 1-pixel outline under
//            Fusion, inwards 2.5 pixels, filled whole pixels by their centres;
//   arrow:   a triangle about the arrow box's centre, half as high as wide, 2 pixels less than
//            half wide at the least, a quarter of the box's shorter side otherwise.
#include "toolkit_boundary_controls.h"
#include "window_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

using namespace lorvane;

namespace {

double Channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Ratio(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) +
               0.0722 * Channel(c.blueF());
    };
    const double la = lum(a);
    const double lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far `pixel` has gone from `from` towards `to`, projected on the line between them.
double Towards(QRgb pixel, QRgb from, QRgb to)
{
    const std::array<double, 3> d{double(qRed(to) - qRed(from)), double(qGreen(to) - qGreen(from)),
                                  double(qBlue(to) - qBlue(from))};
    const std::array<double, 3> p{double(qRed(pixel) - qRed(from)),
                                  double(qGreen(pixel) - qGreen(from)),
                                  double(qBlue(pixel) - qBlue(from))};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    return length == 0 ? 0.0 : (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length;
}

// As Towards, where the pixel is a mix of the two: else not towards `to` at all.
double Mixed(QRgb pixel, QRgb from, QRgb to)
{
    const double t = Towards(pixel, from, to);
    const auto off = [&](int p, int f, int t0) { return p - (f + t * (t0 - f)); };
    const double r = off(qRed(pixel), qRed(from), qRed(to));
    const double g = off(qGreen(pixel), qGreen(from), qGreen(to));
    const double b = off(qBlue(pixel), qBlue(from), qBlue(to));
    return std::sqrt(r * r + g * g + b * b) <= 12.0 ? t : -1.0;
}

QPalette Palette(const QColor& panel, const QColor& text)
{
    QPalette palette(panel);
    palette.setColor(QPalette::Window, panel);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(20, 20, 60));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(255, 190, 60));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QImage Canvas(QSize logical, double ratio, const QColor& fill, QImage::Format format)
{
    QImage image((QSizeF(logical) * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

QString At(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

// A high-contrast style drawing on Fusion's metrics, as the panel's style has it, with nothing
// drawn over it: what the panel's style starts from.
class OnFusionMetrics final : public QProxyStyle {
public:
    explicit OnFusionMetrics(const QString& name)
        : QProxyStyle(QStyleFactory::create(name)), fusion_(QStyleFactory::create("Fusion"))
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        return fusion_->pixelMetric(metric, option, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        return fusion_->sizeFromContents(type, option, size, widget);
    }
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        return fusion_->subElementRect(element, option, widget);
    }

private:
    std::unique_ptr<QStyle> fusion_;
};

} // namespace

class OutlineShapeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void outline_data();
    void outline();
    void ringFocusBand_data();
    void ringFocusBand();
    void boxFocusBand_data();
    void boxFocusBand();
    void arrows_data();
    void arrows();
    void painterHandedBack_data();
    void painterHandedBack();

private:
    QWidget fusionWindow_;
    std::unique_ptr<QWidget> contrastWindow_;
    std::unique_ptr<QWidget> inverseWindow_;
    QString desktop_;
};

void OutlineShapeTest::initTestCase()
{
    desktop_ = QApplication::style()->name();
    ApplyPanelStyle(fusionWindow_);
    // The panel's style follows the desktop's at the time it is made.
    for (const auto& [name, window] :
         {std::pair(QStringLiteral("Adwaita-HighContrast"), &contrastWindow_),
          std::pair(QStringLiteral("Adwaita-HighContrastInverse"), &inverseWindow_)}) {
        QStyle* style = QStyleFactory::create(name);
        QVERIFY2(style != nullptr, qPrintable(name));
        QApplication::setStyle(style);
        *window = std::make_unique<QWidget>();
        ApplyPanelStyle(**window);
    }
    QApplication::setStyle(QStyleFactory::create(desktop_));
}

void OutlineShapeTest::cleanupTestCase()
{
    contrastWindow_.reset();
    inverseWindow_.reset();
}

void OutlineShapeTest::outline_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("strengthened");
    QTest::addColumn<QColor>("expected");
    const QString inverse = QStringLiteral("Adwaita-HighContrastInverse");
    const QString contrast = QStringLiteral("Adwaita-HighContrast");
    // The inverse style's edge is a mid grey, the other's a warm grey: a panel of about their
    // colour leaves it faint, black or white keeps it.
    const QColor grey(80, 80, 80);
    const QColor warm(120, 110, 100);
    const QColor yellow(255, 255, 0);
    // Above 4.5 : 1 from the grey panel, below twice that.
    const QColor middling(190, 190, 255);
    // Under 4.5 : 1 from the grey panel.
    const QColor dim(150, 150, 150);
    QVERIFY(Ratio(middling, grey) >= 4.5 && Ratio(middling, grey) < 9.0);
    QVERIFY(Ratio(dim, grey) < 4.5);
    for (const auto& [box, element] : {std::pair("box", QStyle::PE_IndicatorCheckBox),
                                       std::pair("ring", QStyle::PE_IndicatorRadioButton)}) {
        for (const double ratio : {1.0, 1.5, 2.0, 2.5}) {
            for (const QSize size : {QSize(13, 13), QSize(20, 20), QSize(22, 16)}) {
                // An option ring is as high as wide.
                if (element == QStyle::PE_IndicatorRadioButton && size.width() != size.height())
                    continue;
                const QByteArray at = QByteArray(box) + ' ' + QByteArray::number(size.width()) +
                                      'x' + QByteArray::number(size.height()) + " at " +
                                      QByteArray::number(ratio);
                QTest::newRow(at + ", inverse, yellow text")
                    << inverse << element << size << ratio << grey << yellow << true << yellow;
                QTest::newRow(at + ", contrast, yellow text")
                    << contrast << element << size << ratio << warm << yellow << true << yellow;
            }
            const QByteArray at = QByteArray(box) + " at " + QByteArray::number(ratio);
            QTest::newRow(at + ", text under twice 4.5")
                << inverse << element << QSize(13, 13) << ratio << grey << middling << true
                << middling;
            QTest::newRow(at + ", faint text, white")
                << inverse << element << QSize(13, 13) << ratio << grey << dim << true
                << QColor(Qt::white);
            QTest::newRow(at + ", faint text, black")
                << contrast << element << QSize(13, 13) << ratio << QColor(140, 130, 120)
                << QColor(150, 140, 130) << true << QColor(Qt::black);
            QTest::newRow(at + ", edge already seen")
                << inverse << element << QSize(13, 13) << ratio << QColor(Qt::white)
                << QColor(Qt::black) << false << QColor();
            // About 4 : 1 between the inverse style's edge and a light grey panel.
            QTest::newRow(at + ", edge seen, under twice 3")
                << inverse << element << QSize(13, 13) << ratio << QColor(180, 180, 180)
                << QColor(Qt::black) << false << QColor();
        }
    }
}

// On the straight runs of the style's own edge, the outline colour, 1 logical pixel deep; off
// the style's ink, at most half of it; deeper inside, the style's drawing untouched.
void OutlineShapeTest::outline()
{
    QFETCH(QString, style);
    QFETCH(QStyle::PrimitiveElement, element);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(QColor, panel);
    QFETCH(QColor, text);
    QFETCH(bool, strengthened);
    QFETCH(QColor, expected);
    const QWidget& window =
        style.endsWith(QLatin1String("Inverse")) ? *inverseWindow_ : *contrastWindow_;
    const auto own = std::make_unique<OnFusionMetrics>(style);
    QStyleOptionButton option;
    // Away from the picture's corner, as a control's indicator lies, on whole device pixels at
    // each scale here: the outline is found on a drawing of its own that starts on one.
    option.rect = QRect(QPoint(4, 4), size);
    const QSize canvas = size + QSize(8, 8);
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    option.palette = Palette(panel, text);
    // The row's colour as worked here: the text's where it stands 4.5 : 1, else black or white.
    if (strengthened && expected == text) {
        QVERIFY(Ratio(text, panel) >= 4.5);
    } else if (strengthened) {
        QVERIFY(Ratio(text, panel) < 4.5);
        QCOMPARE(expected, Ratio(Qt::black, panel) > Ratio(Qt::white, panel) ? QColor(Qt::black)
                                                                             : QColor(Qt::white));
    }

    QImage alone = Canvas(canvas, ratio, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&alone);
        own->drawPrimitive(element, &option, &painter, nullptr);
    }
    QImage composed = Canvas(canvas, ratio, panel, QImage::Format_RGB32);
    {
        QPainter painter(&composed);
        painter.drawImage(QPoint(0, 0), alone);
    }
    QImage drawn = Canvas(canvas, ratio, panel, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        // A caller's painter as an item view may leave it: the style draws the same over it.
        painter.setPen(QPen(QColor(0, 160, 0), 3));
        painter.setBrush(QColor(0, 160, 0));
        window.style()->drawPrimitive(element, &option, &painter, nullptr);
    }
    if (!strengthened) {
        // Composed through an image of premultiplied alpha: a step of rounding or two.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = composed.pixel(x, y);
                QVERIFY2(std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                             std::abs(qBlue(a) - qBlue(b)) <= 2,
                         qPrintable(At(x, y)));
            }
        return;
    }
    const auto alpha = [&alone](int x, int y) { return qAlpha(alone.pixel(x, y)); };
    const int w = alone.width();
    const int h = alone.height();
    // 1 logical pixel: the device pixels it covers whole, and the first it leaves alone.
    const int depth = static_cast<int>(std::floor(ratio));
    const int past = static_cast<int>(std::ceil(ratio));
    const QRgb to = expected.rgb();
    // The style's edge, where it is straight: a row or column of whole ink whose outer
    // neighbour has none.
    int straight = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) != 255)
                continue;
            for (const QPoint out : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                const QPoint beyond(x + out.x(), y + out.y());
                if (beyond.x() >= 0 && beyond.y() >= 0 && beyond.x() < w && beyond.y() < h &&
                    alpha(beyond.x(), beyond.y()) != 0)
                    continue;
                // Along the edge, whole ink on both sides with nothing beyond it: straight.
                const QPoint along(out.y(), out.x());
                bool run = true;
                for (int k = -past; k <= past && run; ++k) {
                    const QPoint p(x + along.x() * k, y + along.y() * k);
                    const QPoint q = p + out;
                    run = p.x() >= 0 && p.y() >= 0 && p.x() < w && p.y() < h &&
                          alpha(p.x(), p.y()) == 255 &&
                          !(q.x() >= 0 && q.y() >= 0 && q.x() < w && q.y() < h &&
                            alpha(q.x(), q.y()) != 0);
                }
                if (!run)
                    continue;
                ++straight;
                for (int d = 0; d < depth; ++d) {
                    const int px = x - out.x() * d;
                    const int py = y - out.y() * d;
                    QVERIFY2(Mixed(drawn.pixel(px, py), composed.pixel(px, py), to) > 0.9,
                             qPrintable(At(px, py)));
                }
                // Just inside the outline: the style's own drawing.
                const int ix = x - out.x() * past;
                const int iy = y - out.y() * past;
                QVERIFY2(Towards(drawn.pixel(ix, iy), composed.pixel(ix, iy), to) < 0.1,
                         qPrintable(At(ix, iy)));
            }
        }
    }
    // The box's sides are straight where it is larger than the smallest.
    if (element == QStyle::PE_IndicatorCheckBox && size.height() > 13)
        QVERIFY2(straight >= 4 * depth, qPrintable(QString::number(straight)));
    // Across the middle, from each side: the first ink is the outline, 1 logical pixel deep.
    const int midX = w / 2;
    const int midY = h / 2;
    for (const auto& [start, step] :
         {std::pair(QPoint(0, midY), QPoint(1, 0)), std::pair(QPoint(w - 1, midY), QPoint(-1, 0)),
          std::pair(QPoint(midX, 0), QPoint(0, 1)),
          std::pair(QPoint(midX, h - 1), QPoint(0, -1))}) {
        QPoint p = start;
        while (alpha(p.x(), p.y()) < 128)
            p += step;
        for (int d = 0; d < depth; ++d)
            QVERIFY2(Mixed(drawn.pixel(p.x() + step.x() * d, p.y() + step.y() * d),
                           composed.pixel(p.x() + step.x() * d, p.y() + step.y() * d), to) > 0.75,
                     qPrintable(At(p.x(), p.y())));
        p += step * past;
        QVERIFY2(Towards(drawn.pixel(p.x(), p.y()), composed.pixel(p.x(), p.y()), to) < 0.25,
                 qPrintable(At(p.x(), p.y())));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) == 0)
                QVERIFY2(Towards(drawn.pixel(x, y), panel.rgb(), to) <= 0.5, qPrintable(At(x, y)));
    // Antialiased: a ring's outline has pixels it covers in part.
    int partial = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = Mixed(drawn.pixel(x, y), composed.pixel(x, y), to);
            if (t > 0.15 && t < 0.85)
                ++partial;
        }
    if (element == QStyle::PE_IndicatorRadioButton)
        QVERIFY2(partial >= 8, qPrintable(QString::number(partial)));
}

void OutlineShapeTest::ringFocusBand_data()
{
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("ratio");
    for (const bool contrast : {false, true})
        for (const double ratio : {1.0, 1.5, 2.0})
            for (const QRect rect : {QRect(0, 0, 13, 13), QRect(0, 0, 14, 14), QRect(0, 0, 17, 17)})
                QTest::addRow("%s, %d, at %.1f", contrast ? "high contrast" : "Fusion",
                              rect.width(), ratio)
                    << contrast << rect << ratio;
}

// Every pixel whose centre lies well inside the band is the highlight; none well outside it.
void OutlineShapeTest::ringFocusBand()
{
    QFETCH(bool, contrast);
    QFETCH(QRect, rect);
    QFETCH(double, ratio);
    const QWidget& window = contrast ? *inverseWindow_ : fusionWindow_;
    QStyleOptionButton option;
    option.rect = rect;
    option.state = QStyle::State_Enabled | QStyle::State_Off | QStyle::State_HasFocus;
    option.palette = Palette(QColor(80, 80, 80), Qt::yellow);
    // The highlight stands 4.5 : 1 from the field the band lies on: the panel under a
    // high-contrast style, a text box's field under Fusion.
    const QColor highlight = option.palette.color(QPalette::Highlight);
    QVERIFY(Ratio(highlight, option.palette.color(contrast ? QPalette::Window : QPalette::Base)) >=
            4.5);
    const QRgb focus = highlight.rgb();
    QImage drawn =
        Canvas(rect.size() + QSize(2, 2), ratio, QColor(80, 80, 80), QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        window.style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, nullptr);
    }
    // Whole pixels: w / 2 and (w + 1) / 2 rounded down.
    const QPointF centre(static_cast<double>(rect.left() + (rect.width() + 1) / 2),
                         static_cast<double>(rect.top() + (rect.height() + 1) / 2));
    const double outer = static_cast<double>(rect.width() / 2 - (contrast ? 0 : 1));
    const double inner = outer - 2.5;
    const double margin = 0.05;
    int inside = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const double d =
                std::hypot((x + 0.5) / ratio - centre.x(), (y + 0.5) / ratio - centre.y());
            if (d < outer - margin && d > inner + margin) {
                ++inside;
                QVERIFY2(drawn.pixel(x, y) == focus, qPrintable(At(x, y)));
            } else if (d > outer + margin || d < inner - margin) {
                QVERIFY2(drawn.pixel(x, y) != focus, qPrintable(At(x, y)));
            }
        }
    }
    QVERIFY(inside > 0);
}

void OutlineShapeTest::boxFocusBand_data()
{
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<QRect>("rect");
    for (const bool contrast : {false, true})
        for (const QRect rect : {QRect(2, 3, 13, 13), QRect(3, 2, 16, 16), QRect(2, 2, 20, 14)})
            QTest::addRow("%s, %dx%d", contrast ? "high contrast" : "Fusion", rect.width(),
                          rect.height())
                << contrast << rect;
}

// A box's focus band: 2 pixels deep just inside its outline (1 pixel under Fusion, none counted
// under a high-contrast style, whose box is drawn inside the band), the highlight; no highlight
// elsewhere.
void OutlineShapeTest::boxFocusBand()
{
    QFETCH(bool, contrast);
    QFETCH(QRect, rect);
    const QWidget& window = contrast ? *inverseWindow_ : fusionWindow_;
    QStyleOptionButton option;
    option.rect = rect;
    option.state = QStyle::State_Enabled | QStyle::State_Off | QStyle::State_HasFocus;
    option.palette = Palette(QColor(80, 80, 80), Qt::yellow);
    const QRgb focus = option.palette.color(QPalette::Highlight).rgb();
    QImage drawn(rect.right() + 4, rect.bottom() + 4, QImage::Format_RGB32);
    drawn.fill(QColor(80, 80, 80));
    {
        QPainter painter(&drawn);
        window.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
    }
    const QRect band = contrast ? rect : rect.adjusted(1, 1, -1, -1);
    const QRect within = band.adjusted(2, 2, -2, -2);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2((drawn.pixel(x, y) == focus) ==
                         (band.contains(x, y) && !within.contains(x, y)),
                     qPrintable(At(x, y)));
}

void OutlineShapeTest::arrows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("narrow vertical") << QSize(14, 120) << Qt::Vertical;
    QTest::newRow("wide vertical") << QSize(30, 120) << Qt::Vertical;
}

// Both arrows: pixels well inside the triangle are the text colour, those well outside it
// within the box's frame are not; the one towards the start points up.
void OutlineShapeTest::arrows()
{
    QFETCH(QSize, size);
    QFETCH(Qt::Orientation, orientation);
    QStyleOptionSlider bar;
    bar.rect = QRect(QPoint(0, 0), size);
    bar.orientation = orientation;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.sliderPosition = bar.sliderValue = 50;
    bar.pageStep = 10;
    bar.state = QStyle::State_Enabled |
                (orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    bar.subControls = QStyle::SC_All;
    bar.palette = Palette(QColor(80, 80, 80), Qt::yellow);
    const QStyle* style = fusionWindow_.style();
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        style->drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter, nullptr);
    }
    const QRgb ink = QColor(Qt::yellow).rgb();
    for (const auto sub : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect box = style->subControlRect(QStyle::CC_ScrollBar, &bar, sub, nullptr);
        QVERIFY(!box.isEmpty());
        const QPointF c = QRectF(box).center();
        const double half = std::max(2.0, std::min(box.width(), box.height()) / 4.0);
        // Up for the start: the apex above the base.
        const double apexY =
            sub == QStyle::SC_ScrollBarSubLine ? c.y() - half / 2 : c.y() + half / 2;
        const double baseY =
            sub == QStyle::SC_ScrollBarSubLine ? c.y() + half / 2 : c.y() - half / 2;
        // Signed depth inside the triangle, in pixels: the least of the distances to its sides.
        const auto depth = [&](QPointF p) {
            const double toBase = (p.y() - baseY) * (apexY < baseY ? -1 : 1);
            const double slope = std::hypot(half, half);
            const double t = (apexY < baseY ? p.y() - apexY : apexY - p.y());
            const double toLeft = (t * half - (c.x() - p.x()) * half) / slope;
            const double toRight = (t * half - (p.x() - c.x()) * half) / slope;
            return std::min({toBase, toLeft, toRight});
        };
        int filled = 0;
        for (int y = box.top() + 1; y < box.bottom(); ++y) {
            for (int x = box.left() + 1; x < box.right(); ++x) {
                const double d = depth(QPointF(x + 0.5, y + 0.5));
                if (d > 0.05) {
                    ++filled;
                    QVERIFY2(drawn.pixel(x, y) == ink, qPrintable(At(x, y)));
                } else if (d < -0.05) {
                    QVERIFY2(drawn.pixel(x, y) != ink, qPrintable(At(x, y)));
                }
            }
        }
        QVERIFY2(filled > 0, qPrintable(QString::number(sub)));
    }
}

void OutlineShapeTest::painterHandedBack_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::addColumn<QStyle::State>("state");
    const QStyle::State off = QStyle::State_Enabled | QStyle::State_Off;
    for (const auto& [name, element] : {std::pair("box", QStyle::PE_IndicatorCheckBox),
                                        std::pair("ring", QStyle::PE_IndicatorRadioButton)}) {
        QTest::addRow("%s", name) << element << off;
        QTest::addRow("%s, focused", name) << element << (off | QStyle::State_HasFocus);
    }
}

// Over a high-contrast style, with its outline strengthened: the caller's pen, brush, hints and
// transform as they were.
void OutlineShapeTest::painterHandedBack()
{
    QFETCH(QStyle::PrimitiveElement, element);
    QFETCH(QStyle::State, state);
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(QColor(80, 80, 80));
    QStyleOptionButton option;
    option.rect = QRect(2, 3, 13, 13);
    option.state = state;
    option.palette = Palette(QColor(80, 80, 80), Qt::yellow);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 160, 0), 3));
    painter.setBrush(QColor(0, 160, 0));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(1, 2);
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QTransform transform = painter.worldTransform();
    const QPainter::RenderHints hints = painter.renderHints();
    inverseWindow_->style()->drawPrimitive(element, &option, &painter, nullptr);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.renderHints(), hints);
    QCOMPARE(painter.worldTransform(), transform);
    painter.end();
    // The outline was strengthened: the yellow text colour is on the picture, mostly, however
    // small the ring.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Mixed(image.pixel(x, y), QColor(80, 80, 80).rgb(), QColor(Qt::yellow).rgb()) > 0.5)
                ++yellow;
    QVERIFY2(yellow >= 8, qPrintable(QString::number(yellow)));
}

QTEST_MAIN(OutlineShapeTest)
#include "outline_shape_test.moc"
