// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The picture repaints only what changed: after each drawing, the window's flushed pixels must
// equal the off-screen image everywhere, on pictures wider and taller than square (this test
// also runs with QT_SCALE_FACTOR=2), with drawings placed so that no one's bounds cover another's.

#include "toolkit_boundary_picture.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <vector>

using namespace lorvane;

namespace {

// 15 twips to the logical pixel.
const TwipsScale Scale(96.0, 96.0);
constexpr double TwipsPerPixel = 15.0;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb White{255, 255, 255};

// The picture's device pixels as last flushed. The headless screen keeps a window's area in
// logical pixels and cuts its device pixels there, so the window is made twice the picture's size
// and the picture is read from its top-left corner.
QImage Flushed(PictureWidget& picture)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QWidget* window = picture.window();
    QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    shown = shown.copy(QRect(QPoint(0, 0), picture.Image().size()));
    shown = shown.convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1.0);
    return shown;
}

QImage Drawn(const PictureWidget& picture)
{
    QImage image = picture.Image().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The device pixel holding a point given in twips, worked from the logical size and the ratio.
QPoint DevicePixel(const PictureWidget& picture, double x, double y)
{
    const double ratio = picture.devicePixelRatioF();
    return {static_cast<int>(std::floor(x / TwipsPerPixel * ratio)),
            static_cast<int>(std::floor(y / TwipsPerPixel * ratio))};
}

QColor Colour(Rgb c)
{
    return {c.red, c.green, c.blue};
}

PlotStep Point(float x, float y)
{
    PlotStep s{};
    s.x = x;
    s.y = y;
    s.point = true;
    return s;
}

PlotStep Joined(float x, float y, float pastX, float pastY)
{
    PlotStep s{};
    s.x = x;
    s.y = y;
    s.pastX = pastX;
    s.pastY = pastY;
    s.line = true;
    return s;
}

// A black picture of the given size with a white pen, its window shown and the clear handed to the
// screen, so that what is drawn next is all that is repainted.
[[nodiscard]] bool ShownClear(QWidget& window, PictureWidget& picture, int widthTwips,
                              int heightTwips)
{
    picture.setFocusPolicy(Qt::NoFocus); // its focus frame is not the drawing
    picture.SetBackColour(Black);
    picture.SetPenColour(White);
    picture.Move(0, 0, static_cast<std::int16_t>(widthTwips),
                 static_cast<std::int16_t>(heightTwips));
    picture.Clear();
    window.resize(picture.size() * 2);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    picture.ShowDrawing();
    return true;
}

struct Step {
    const char* what;
    std::function<void(PictureWidget&)> draw;
    // Pixels, in twips, that the step must have set in the image, and their colour.
    std::vector<std::array<double, 2>> inked;
    Rgb colour;
    long pointsSet; // points the step counts as set, whether or not inside the picture
};

} // namespace

class PictureRepaintTest : public QObject {
    Q_OBJECT

private slots:
    void eachDrawingReachesTheScreen_data();
    void eachDrawingReachesTheScreen();
    void aSweepRepaintsAroundItsPointsOnly_data();
    void aSweepRepaintsAroundItsPointsOnly();
    void aSweepRepaintsItsPointsSquares_data();
    void aSweepRepaintsItsPointsSquares();
};

void PictureRepaintTest::eachDrawingReachesTheScreen_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::newRow("wide") << 4500 << 3000;
    QTest::newRow("tall") << 3000 << 4500;
}

void PictureRepaintTest::eachDrawingReachesTheScreen()
{
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    const auto W = static_cast<float>(widthTwips);
    const auto H = static_cast<float>(heightTwips);
    // Beyond the shorter side, so that a bound taken from the other side shows.
    const float farX = W - 150.0F;
    const float farY = H - 150.0F;

    QWidget window;
    PictureWidget picture(Scale, &window);
    QVERIFY(ShownClear(window, picture, widthTwips, heightTwips));
    QCOMPARE(Flushed(picture), Drawn(picture));

    const std::vector<Step> steps = {
        {"a point far along the longer side",
         [=](PictureWidget& p) {
             p.SetPenColour(Red);
             p.SetPoint(farX, farY);
         },
         {{farX, farY}},
         Red,
         1},
        {"points alone through the surface's steps",
         [=](PictureWidget& p) {
             p.SetPenColour(Green);
             const std::array<PlotStep, 2> s = {Point(farX, 600.0F), Point(600.0F, farY)};
             p.PlotSteps(s);
         },
         {{farX, 600.0}, {600.0, farY}},
         Green,
         2},
        {"lines alone through the surface's steps, a rectangle's sides",
         [=](PictureWidget& p) {
             p.SetPenColour(Blue);
             const float l = 1500.0F;
             const float t = 1200.0F;
             const float r = W - 900.0F;
             const float b = H - 900.0F;
             const std::array<PlotStep, 4> s = {Joined(l, t, r, t), Joined(r, t, r, b),
                                                Joined(r, b, l, b), Joined(l, b, l, t)};
             p.PlotSteps(s);
         },
         {{1500.0, 2000.0}, {2000.0, 1200.0}, {W - 900.0, 2000.0}, {2000.0, H - 900.0}},
         Blue,
         0},
        // Lines whose bounds have no height or no width are still repainted.
        {"a level line alone through the surface's steps",
         [=](PictureWidget& p) {
             p.SetPenColour(Green);
             const std::array<PlotStep, 1> s = {Joined(600.0F, 2700.0F, W - 600.0F, 2700.0F)};
             p.PlotSteps(s);
         },
         {{1200.0, 2700.0}, {W - 1200.0, 2700.0}},
         Green,
         0},
        {"an upright line alone through the surface's steps",
         [=](PictureWidget& p) {
             p.SetPenColour(Red);
             const std::array<PlotStep, 1> s = {Joined(900.0F, 1200.0F, 900.0F, H - 300.0F)};
             p.PlotSteps(s);
         },
         {{900.0, 1500.0}, {900.0, H - 600.0}},
         Red,
         0},
        {"a line in the pen, upright",
         [](PictureWidget& p) {
             p.SetPenColour(White);
             p.Line(300.0F, 300.0F, 300.0F, 900.0F);
         },
         {{300.0, 600.0}},
         White,
         0},
        {"a line in its own colour, level",
         [=](PictureWidget& p) { p.Line(W - 1200.0F, 300.0F, W - 300.0F, 300.0F, Green); },
         {{W - 600.0, 300.0}},
         Green,
         0},
        {"a sweep written in the room the picture offers",
         [=](PictureWidget& p) {
             p.SetPenColour(Red);
             PlotStep* const room = p.StepRoom(2);
             room[0] = Point(farX - 300.0F, 1800.0F);
             room[1] = Joined(farX - 300.0F, 2400.0F, farX - 300.0F, 1800.0F);
             p.PlotSteps(std::span<const PlotStep>(room, 2));
         },
         {{farX - 300.0, 1800.0}, {farX - 300.0, 2100.0}},
         Red,
         1},
        {"a sweep cleared before it is shown, then a point",
         [=](PictureWidget& p) {
             p.SetPenColour(Blue);
             const std::array<PlotStep, 2> s = {Point(1800.0F, 2400.0F),
                                                Joined(2400.0F, 2400.0F, 1800.0F, 2400.0F)};
             p.PlotSteps(s);
             p.Clear();
             p.SetPenColour(Green);
             p.SetPoint(2100.0F, farY - 300.0F);
         },
         {{2100.0, farY - 300.0}},
         Green,
         2},
        {"cleared in the same colour", [](PictureWidget& p) { p.Clear(); }, {}, Black, 0},
        {"a point, then cleared in a new colour",
         [](PictureWidget& p) {
             p.SetPenColour(White);
             p.SetPoint(900.0F, 900.0F);
             p.SetBackColour(Red);
             p.Clear();
         },
         {{900.0, 900.0}, {farX, farY}},
         Red,
         1},
    };

    for (const Step& step : steps) {
        const long before = picture.PointsSet();
        step.draw(picture);
        QCOMPARE(picture.PointsSet() - before, step.pointsSet);
        picture.ShowDrawing();
        const QImage drawn = Drawn(picture);
        for (const auto& [x, y] : step.inked)
            QVERIFY2(drawn.pixelColor(DevicePixel(picture, x, y)) == Colour(step.colour),
                     step.what);
        QVERIFY2(Flushed(picture) == drawn, step.what);
    }
}

namespace {

class PaintedRegion : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

// A sweep of one point far along the longer side repaints the picture near that point alone.
void PictureRepaintTest::aSweepRepaintsAroundItsPointsOnly_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("wide, far right") << 4500 << 3000 << 4400.0 << 1500.0;
    QTest::newRow("tall, far down") << 3000 << 4500 << 1500.0 << 4400.0;
}

void PictureRepaintTest::aSweepRepaintsAroundItsPointsOnly()
{
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    QFETCH(double, x);
    QFETCH(double, y);
    QWidget window;
    PictureWidget picture(Scale, &window);
    QVERIFY(ShownClear(window, picture, widthTwips, heightTwips));
    Flushed(picture);
    PaintedRegion region;
    picture.installEventFilter(&region);
    const std::array<PlotStep, 1> s = {Point(static_cast<float>(x), static_cast<float>(y))};
    picture.PlotSteps(s);
    picture.ShowDrawing();
    Flushed(picture);
    // The point's logical pixel, and at most one more on each side for a wider pen's square,
    // and one more again where the image is no whole multiple of the widget.
    const QPoint at(static_cast<int>(x / TwipsPerPixel), static_cast<int>(y / TwipsPerPixel));
    QVERIFY(region.painted.contains(at));
    const bool whole = picture.Image().width() % picture.width() == 0 &&
                       picture.Image().height() % picture.height() == 0;
    const int more = whole ? 1 : 2;
    QVERIFY2(QRect(at - QPoint(more, more), QSize(2 * more + 1, 2 * more + 1))
                 .contains(region.painted.boundingRect()),
             qPrintable(QString("painted %1,%2 %3x%4")
                            .arg(region.painted.boundingRect().x())
                            .arg(region.painted.boundingRect().y())
                            .arg(region.painted.boundingRect().width())
                            .arg(region.painted.boundingRect().height())));
}

Q_DECLARE_METATYPE(std::vector<PlotStep>)

// A sweep's points repaint their squares' logical pixels and nothing more: the pen's square is
// one device pixel at ratio 1 and two, centred on the point, at ratios 1.5 and 2, cut at the
// picture's edges; points on the right or the bottom edge lie off the picture. At 1.5 the image
// is no whole multiple of the widget, so a logical pixel more is repainted on every side.
// Rectangles in logical pixels, worked by hand from the twips (15 to the logical pixel), with
// the squares at 1.5 placed so that neither of their edges falls on a logical pixel's.
void PictureRepaintTest::aSweepRepaintsItsPointsSquares_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<std::vector<PlotStep>>("steps");
    QTest::addColumn<QRect>("atOne");
    QTest::addColumn<QRect>("atOneAndAHalf");
    QTest::addColumn<QRect>("atTwo");
    // At ratio 2 a point on a whole logical pixel's corner, device (200, 200), has the square
    // (199, 199) to (200, 200): logical 99.5 to 100.5, two pixels each way. At 1.5, device 150:
    // the square 149 and 150, logical 99.3 to 100.7, and one more each side.
    QTest::newRow("inside") << 4500 << 3000 << std::vector<PlotStep>{Point(1500.0F, 1500.0F)}
                            << QRect(100, 100, 1, 1) << QRect(98, 98, 4, 4) << QRect(99, 99, 2, 2);
    // Device x 0: the square's left column (-1) is cut off, and so is the pixel more.
    QTest::newRow("on the left edge")
        << 4500 << 3000 << std::vector<PlotStep>{Point(0.0F, 1500.0F)} << QRect(0, 100, 1, 1)
        << QRect(0, 98, 2, 4) << QRect(0, 99, 1, 2);
    QTest::newRow("on the top edge")
        << 4500 << 3000 << std::vector<PlotStep>{Point(1500.0F, 0.0F)} << QRect(100, 0, 1, 1)
        << QRect(98, 0, 4, 2) << QRect(99, 0, 2, 1);
    QTest::newRow("on the top-left corner")
        << 4500 << 3000 << std::vector<PlotStep>{Point(0.0F, 0.0F)} << QRect(0, 0, 1, 1)
        << QRect(0, 0, 2, 2) << QRect(0, 0, 1, 1);
    // 4407 twips: logical 293.8; device 440.7 at 1.5, whose square is 440 and 441 (logical
    // 293.3 to 294.7); device 587.6 at 2, whose square is 587 and 588.
    QTest::newRow("beyond the shorter side, wide")
        << 4500 << 3000 << std::vector<PlotStep>{Point(4407.0F, 1500.0F)} << QRect(293, 100, 1, 1)
        << QRect(292, 98, 4, 4) << QRect(293, 99, 2, 2);
    QTest::newRow("beyond the shorter side, tall")
        << 3000 << 4500 << std::vector<PlotStep>{Point(1500.0F, 4407.0F)} << QRect(100, 293, 1, 1)
        << QRect(98, 292, 4, 4) << QRect(99, 293, 2, 2);
    QTest::newRow("one inside, one on the bottom edge")
        << 4500 << 3000 << std::vector<PlotStep>{Point(1500.0F, 1500.0F), Point(1500.0F, 3000.0F)}
        << QRect(100, 100, 1, 1) << QRect(98, 98, 4, 4) << QRect(99, 99, 2, 2);
    QTest::newRow("one inside, one on the right edge")
        << 4500 << 3000 << std::vector<PlotStep>{Point(1500.0F, 1500.0F), Point(4500.0F, 1500.0F)}
        << QRect(100, 100, 1, 1) << QRect(98, 98, 4, 4) << QRect(99, 99, 2, 2);
    // At 1.5 the square of device 60 is 59 and 60: logical 39.3 on.
    QTest::newRow("two apart") << 4500 << 3000
                               << std::vector<PlotStep>{Point(1500.0F, 600.0F),
                                                        Point(600.0F, 1500.0F)}
                               << QRect(40, 40, 61, 61) << QRect(38, 38, 64, 64)
                               << QRect(39, 39, 62, 62);
    // A picture one logical pixel wide is still a whole multiple of its image across; at 1.5
    // not down, and the pixel more is cut off across.
    QTest::newRow("a picture one pixel wide")
        << 15 << 3000 << std::vector<PlotStep>{Point(0.0F, 1500.0F)} << QRect(0, 100, 1, 1)
        << QRect(0, 98, 1, 4) << QRect(0, 99, 1, 2);
    // With no finite end, a line marks nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("a line with no finite x")
        << 4500 << 3000 << std::vector<PlotStep>{Joined(nan, 600.0F, nan, 1500.0F)} << QRect()
        << QRect() << QRect();
}

void PictureRepaintTest::aSweepRepaintsItsPointsSquares()
{
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    QFETCH(std::vector<PlotStep>, steps);
    QFETCH(QRect, atOne);
    QFETCH(QRect, atOneAndAHalf);
    QFETCH(QRect, atTwo);
    QWidget window;
    PictureWidget picture(Scale, &window);
    QVERIFY(ShownClear(window, picture, widthTwips, heightTwips));
    Flushed(picture);
    const qreal ratio = picture.devicePixelRatioF();
    QVERIFY(ratio == 1.0 || ratio == 1.5 || ratio == 2.0);
    PaintedRegion region;
    picture.installEventFilter(&region);
    picture.PlotSteps(steps);
    picture.ShowDrawing();
    QCOMPARE(Flushed(picture), Drawn(picture));
    QCOMPARE(region.painted.boundingRect(),
             ratio == 1.0 ? atOne : (ratio == 1.5 ? atOneAndAHalf : atTwo));
}

QTEST_MAIN(PictureRepaintTest)
#include "picture_repaint_test.moc"
