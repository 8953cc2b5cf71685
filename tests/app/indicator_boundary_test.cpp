// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The boundary the panel's style strokes again over Fusion's check box and option ring, drawn
// into an image on a grey palette whose only colour is the blue window text. Everything Fusion
// draws is then grey, so a pixel's blue above its red, over the boundary colour's, is how much of
// the pixel the boundary covers. Where each outline lies is worked from the indicator's rect of
// width w and height h:
//   box:  a 1-pixel line on the rect's outermost rows and columns;
//   ring: Fusion's, centred on the pixel corner ((w + 1) / 2, (h + 1) / 2) from the rect's top
//         left, in integer halves, its outer edge at a radius of w / 2 rounded down, so a 1-pixel
//         line of mid radius w / 2 rounded down less 0.5: an even width fills the rect's width,
//         an odd one leaves its first column and row free. The width alone sets the radius.
// Fusion's own ring, measured the same way by its darkness, lies there too (Qt 6.4): the test
// checks that as well, so that the boundary stays on Fusion's outline, not beside it.

#include "window_style.h"

#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

using namespace lorvane;

namespace {

const QColor Panel(210, 210, 210);
const QColor Ink(0, 0, 255);
constexpr int Side = 28;

QPalette GreyPalette()
{
    QPalette palette(QColor(200, 200, 200));
    palette.setColor(QPalette::Window, Panel);
    palette.setColor(QPalette::WindowText, Ink);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(80, 80, 80));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// A caller's painter, as an item view's delegate may leave it: a brush and a wide pen set, no
// antialiasing. The style must draw the same over it and hand it back as it came.
void PrepareCaller(QPainter& painter)
{
    painter.setPen(QPen(QColor(0, 160, 0), 3));
    painter.setBrush(QColor(0, 160, 0));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QStyleOptionButton Option(const QRect& rect, QStyle::State state)
{
    QStyleOptionButton option;
    option.rect = rect;
    option.state = state;
    option.palette = GreyPalette();
    return option;
}

QImage Draw(const QStyle& style, QStyle::PrimitiveElement element, const QRect& rect,
            QStyle::State state)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Panel);
    const QStyleOptionButton option = Option(rect, state);
    QPainter painter(&image);
    PrepareCaller(painter);
    style.drawPrimitive(element, &option, &painter, nullptr);
    return image;
}

QRgb Boundary()
{
    return BoundaryColour(Panel, Ink).rgb();
}

double Coverage(QRgb pixel)
{
    return static_cast<double>(qBlue(pixel) - qRed(pixel)) / (qBlue(Boundary()) - qRed(Boundary()));
}

QString At(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

} // namespace

class IndicatorBoundaryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ring_data();
    void ring();
    void box_data();
    void box();
    void keyboardFocus_data();
    void keyboardFocus();
    void otherElements_data();
    void otherElements();
    void painterHandedBack_data();
    void painterHandedBack();

private:
    QWidget window_;
    std::unique_ptr<QStyle> fusion_;
    const QStyle* panel_ = nullptr;
};

void IndicatorBoundaryTest::initTestCase()
{
    fusion_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion_ != nullptr);
    ApplyPanelStyle(window_);
    panel_ = window_.style();
    QVERIFY(panel_ != nullptr);
    QVERIFY(panel_ != QApplication::style());
    // The grey palette's boundary is a blue well apart from grey.
    QVERIFY(qBlue(Boundary()) - qRed(Boundary()) > 100);
}

void IndicatorBoundaryTest::ring_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    // Fusion's 13 pixels at scale 1, and widths of either parity around it; a taller rect, whose
    // ring still follows its width.
    QTest::newRow("13, odd") << QRect(3, 2, 13, 13) << QPointF(10, 9) << 5.5;
    QTest::newRow("14, even") << QRect(3, 2, 14, 14) << QPointF(10, 9) << 6.5;
    QTest::newRow("17, odd") << QRect(3, 2, 17, 17) << QPointF(12, 11) << 7.5;
    QTest::newRow("20, even") << QRect(4, 3, 20, 20) << QPointF(14, 13) << 9.5;
    QTest::newRow("13 by 16") << QRect(3, 2, 13, 16) << QPointF(10, 10) << 5.5;
}

// The boundary's coverage, weighted, has the ring's centre and mid radius and the area of a
// 1-pixel line; it is antialiased; and outside the annulus Fusion's ring and fill are as
// Fusion leaves them, not filled by the caller's brush.
void IndicatorBoundaryTest::ring()
{
    QFETCH(QRect, rect);
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    const QStyle::State state = QStyle::State_Enabled | QStyle::State_Off;
    const QImage drawn = Draw(*panel_, QStyle::PE_IndicatorRadioButton, rect, state);
    const QImage fusion = Draw(*fusion_, QStyle::PE_IndicatorRadioButton, rect, state);

    double sum = 0, sumX = 0, sumY = 0, sumDistance = 0;
    int partial = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const double a = Coverage(drawn.pixel(x, y));
            const double distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            // A pixel reaches 0.71 from its centre; the line, 0.5 from the mid radius.
            if (std::abs(distance - radius) > 0.5 + 0.75) {
                QVERIFY2(drawn.pixel(x, y) == fusion.pixel(x, y), qPrintable(At(x, y)));
                continue;
            }
            if (a > 0.5)
                QVERIFY2(std::abs(distance - radius) < 0.75, qPrintable(At(x, y)));
            if (a > 0.1 && a < 0.9)
                ++partial;
            sum += a;
            sumX += a * (x + 0.5);
            sumY += a * (y + 0.5);
            sumDistance += a * distance;
        }
    }
    QVERIFY2(std::abs(sumX / sum - centre.x()) < 0.1, qPrintable(QString::number(sumX / sum)));
    QVERIFY2(std::abs(sumY / sum - centre.y()) < 0.1, qPrintable(QString::number(sumY / sum)));
    QVERIFY2(std::abs(sumDistance / sum - radius) < 0.2,
             qPrintable(QString::number(sumDistance / sum)));
    // Qt's thin antialiased line covers about 0.87 of its area (30.13 pixels of 34.56 at 13); a
    // line 2 pixels wide, twice as much.
    const double annulus = 2 * std::numbers::pi * radius;
    QVERIFY2(sum > 0.8 * annulus && sum < 1.05 * annulus, qPrintable(QString::number(sum)));
    // An aliased ring has each pixel all boundary or none.
    QVERIFY2(partial >= 8, qPrintable(QString::number(partial)));

    // Fusion's ring alone, on a base the colour of the panel, by how dark each pixel is.
    QImage outline(Side, Side, QImage::Format_RGB32);
    outline.fill(Panel);
    QStyleOptionButton option = Option(rect, state);
    option.palette.setColor(QPalette::Base, Panel);
    QPainter painter(&outline);
    fusion_->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, nullptr);
    painter.end();
    const QColor dark = Panel.darker(150);
    double fusionSum = 0, fusionX = 0, fusionY = 0, fusionDistance = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const double a = static_cast<double>(Panel.red() - qRed(outline.pixel(x, y))) /
                             (Panel.red() - dark.red());
            fusionSum += a;
            fusionX += a * (x + 0.5);
            fusionY += a * (y + 0.5);
            fusionDistance += a * std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
        }
    }
    QVERIFY(fusionSum > 0.8 * annulus);
    QVERIFY2(std::abs(fusionX / fusionSum - centre.x()) < 0.1, "Fusion's ring");
    QVERIFY2(std::abs(fusionY / fusionSum - centre.y()) < 0.1, "Fusion's ring");
    QVERIFY2(std::abs(fusionDistance / fusionSum - radius) < 0.2, "Fusion's ring");
}

void IndicatorBoundaryTest::box_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::newRow("13") << QRect(3, 2, 13, 13);
    QTest::newRow("14") << QRect(3, 2, 14, 14);
    QTest::newRow("16 by 11") << QRect(4, 5, 16, 11);
}

// The boundary colour, whole, on the rect's outermost rows and columns (the corners, bevelled,
// mostly); every other pixel as Fusion leaves it, its fill not covered by the caller's brush.
void IndicatorBoundaryTest::box()
{
    QFETCH(QRect, rect);
    const QStyle::State state = QStyle::State_Enabled | QStyle::State_Off;
    const QImage drawn = Draw(*panel_, QStyle::PE_IndicatorCheckBox, rect, state);
    const QImage fusion = Draw(*fusion_, QStyle::PE_IndicatorCheckBox, rect, state);
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool edgeColumn = (x == left || x == right) && y >= top && y <= bottom;
            const bool edgeRow = (y == top || y == bottom) && x >= left && x <= right;
            if (edgeColumn && edgeRow)
                QVERIFY2(Coverage(drawn.pixel(x, y)) > 0.5, qPrintable(At(x, y)));
            else if (edgeColumn || edgeRow)
                QVERIFY2(drawn.pixel(x, y) == Boundary(), qPrintable(At(x, y)));
            else
                QVERIFY2(drawn.pixel(x, y) == fusion.pixel(x, y), qPrintable(At(x, y)));
        }
    }
}

void IndicatorBoundaryTest::keyboardFocus_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::addColumn<QStyle::State>("focus");
    const QStyle::State shown = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    for (const auto& [name, element] : {std::pair("box", QStyle::PE_IndicatorCheckBox),
                                        std::pair("ring", QStyle::PE_IndicatorRadioButton)}) {
        QTest::addRow("%s, focus shown by the keyboard", name) << element << shown;
        QTest::addRow("%s, focus only", name) << element << QStyle::State(QStyle::State_HasFocus);
        QTest::addRow("%s, keyboard change only", name)
            << element << QStyle::State(QStyle::State_KeyboardFocusChange);
    }
}

// Focus, shown by the keyboard or not, keeps the boundary: Fusion's highlighted one is navy,
// lost on a dark panel.
void IndicatorBoundaryTest::keyboardFocus()
{
    QFETCH(QStyle::PrimitiveElement, element);
    QFETCH(QStyle::State, focus);
    const QRect rect(3, 2, 13, 13);
    const QStyle::State state = QStyle::State_Enabled | QStyle::State_Off | focus;
    const QImage drawn = Draw(*panel_, element, rect, state);
    double sum = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            sum += Coverage(drawn.pixel(x, y));
    // The ring covers about 30 pixels in all, the box's outline 48; nothing drawn, none.
    QVERIFY2(sum > 20, qPrintable(QString::number(sum)));
}

void IndicatorBoundaryTest::otherElements_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::newRow("button panel") << QStyle::PE_PanelButtonCommand;
    QTest::newRow("tool button panel") << QStyle::PE_PanelButtonTool;
    QTest::newRow("arrow") << QStyle::PE_IndicatorArrowDown;
    QTest::newRow("line edit frame") << QStyle::PE_FrameLineEdit;
}

// Every other element exactly as Fusion draws it.
void IndicatorBoundaryTest::otherElements()
{
    QFETCH(QStyle::PrimitiveElement, element);
    const QRect rect(3, 2, 16, 16);
    const QStyle::State state = QStyle::State_Enabled | QStyle::State_HasFocus;
    const QImage drawn = Draw(*panel_, element, rect, state);
    const QImage fusion = Draw(*fusion_, element, rect, state);
    QImage blank(Side, Side, QImage::Format_RGB32);
    blank.fill(Panel);
    QVERIFY2(fusion != blank, "Fusion draws the element");
    QCOMPARE(drawn, fusion);
}

void IndicatorBoundaryTest::painterHandedBack_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::newRow("box") << QStyle::PE_IndicatorCheckBox;
    QTest::newRow("ring") << QStyle::PE_IndicatorRadioButton;
}

// The caller's pen, brush, hints and transform, as they were.
void IndicatorBoundaryTest::painterHandedBack()
{
    QFETCH(QStyle::PrimitiveElement, element);
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Panel);
    QStyleOptionButton option;
    option.rect = QRect(3, 2, 13, 13);
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    option.palette = GreyPalette();
    QPainter painter(&image);
    PrepareCaller(painter);
    painter.translate(1, 2);
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QTransform transform = painter.worldTransform();
    const QPainter::RenderHints hints = painter.renderHints();
    QVERIFY(!hints.testFlag(QPainter::Antialiasing));
    panel_->drawPrimitive(element, &option, &painter, nullptr);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.renderHints(), hints);
    QCOMPARE(painter.worldTransform(), transform);
}

QTEST_MAIN(IndicatorBoundaryTest)
#include "indicator_boundary_test.moc"
