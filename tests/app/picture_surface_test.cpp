// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The picture as the user sees it, at the screen's device pixel ratio (this test also runs with
// QT_SCALE_FACTOR=2): sharp one-pixel lines, shown exactly as drawn, repainted once a handler.

#include "gui_fixture.h"
#include "try_wait.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

using namespace lorvane;
using namespace lorvane::test;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class PictureSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void imageHasDevicePixels();
    void linesAreAboutOneLogicalPixelAndShownAsDrawn();
    void oneRepaintForAWholeDrawing();
    void pointsOffThePictureAreLeftOut();
    void drawnAsTheCallsDrawInTurn_data();
    void drawnAsTheCallsDrawInTurn();
    void sweepsOfTheSameEndsToldApartInTheMiddle();
    void sweepPointsOnTheRightAndBottomEdgesAreLeftOut();
};

void PictureSurfaceTest::imageHasDevicePixels()
{
    Gui gui;
    PictureWidget* picture = gui.w().Picture1();
    const qreal ratio = picture->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 2.0 : 1.0);
    QCOMPARE(gui.Picture().size(), picture->size() * ratio);
}

void PictureSurfaceTest::linesAreAboutOneLogicalPixelAndShownAsDrawn()
{
    Gui gui;
    gui.Click(gui.w().BTN(2));
    const QImage image = gui.Picture();
    QCOMPARE(image, ReferenceConic(gui.w(), 1.1, 1.0));

    // A column through the cross's horizontal arm, clear of its vertical one and of the conic.
    const int cx = image.width() / 2;
    const int column = cx + image.width() / 200;
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(column, y) == QColor(255, 255, 0))
            ++yellow;
    // About one logical pixel: the device pixel ratio rounded, in whole device pixels.
    QCOMPARE(yellow, qRound(image.width() / static_cast<double>(gui.w().Picture1()->width())));
    // Not smoothed: every pixel drawn is the pen's white or the cross's yellow.
    int blended = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255) && p != qRgb(255, 255, 0))
                ++blended;
        }
    QCOMPARE(blended, 0);

    // What the widget paints is the image, pixel for pixel.
    QImage shown = gui.w().Picture1()->grab().toImage().convertToFormat(image.format());
    shown.setDevicePixelRatio(image.devicePixelRatio());
    QCOMPARE(shown.size(), image.size());
    QCOMPARE(shown, image);
}

void PictureSurfaceTest::oneRepaintForAWholeDrawing()
{
    Gui gui;
    QApplication::processEvents();
    PaintCounter counter;
    gui.w().Picture1()->installEventFilter(&counter);
    gui.Click(gui.w().BTN(11)); // 4000 points and the nested redraw
    QVERIFY(gui.Points() > 4000);
    LORVANE_TRY_VERIFY(counter.paints > 0, 5000);
    QApplication::processEvents();
    QCOMPARE(counter.paints, 1);
}

// Whatever reaches the surface, a point outside the image, or not a number at all, marks nothing.
void PictureSurfaceTest::pointsOffThePictureAreLeftOut()
{
    Gui gui;
    PictureWidget* picture = gui.w().Picture1();
    const QImage before = gui.Picture();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto [x, y] : {std::pair{nan, 100.0F},
                        {100.0F, nan},
                        {inf, 100.0F},
                        {-inf, -inf},
                        {-1.0F, 100.0F},
                        {100.0F, 7500.0F},
                        {7500.0F, 0.0F}})
        picture->SetPoint(x, y);
    QCOMPARE(gui.Picture(), before);
    picture->SetPoint(0.0F, 0.0F); // the corner itself is inside
    QVERIFY(gui.Picture() != before);
}

namespace {

// One call on the picture, in device pixels: a sweep (a point at each step and, after the
// first, the line back to the step before), handed from elsewhere or written into the room the
// picture offers, a line of its own, a fill, a pen colour, a read of the image between the
// calls, or a new size.
struct Call {
    enum class Kind { Sweep, InPlace, Line, Clear, Pen, Read, Resize } kind;
    std::vector<QPointF> points;
    Rgb colour;
};

Call Sweep(std::vector<QPointF> points)
{
    return {Call::Kind::Sweep, std::move(points), {}};
}
Call InPlace(std::vector<QPointF> points)
{
    return {Call::Kind::InPlace, std::move(points), {}};
}
Call Line(QPointF from, QPointF to, Rgb colour)
{
    return {Call::Kind::Line, {from, to}, colour};
}
Call Pen(Rgb colour)
{
    return {Call::Kind::Pen, {}, colour};
}
const Call cleared{Call::Kind::Clear, {}, {}};
const Call readBack{Call::Kind::Read, {}, {}};
const Call resized{Call::Kind::Resize, {}, {}};

QColor Colour(Rgb c)
{
    return {c.red, c.green, c.blue};
}

// The calls drawn one after the other with a plain painter, each point as the square of `side`
// device pixels centred on it and each line on its own, `side` wide with flat ends (square ones
// at one pixel, where flat ones lose the last pixel): nothing of the picture's code.
QImage DrawnInTurn(QSize size, const std::vector<Call>& calls, int side)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    Rgb pen{255, 255, 255};
    for (const Call& c : calls) {
        const auto line = [&image, side](QPointF a, QPointF b, Rgb colour) {
            QPainter painter(&image);
            QPen p(Colour(colour));
            p.setWidth(side);
            p.setCapStyle(side > 1 ? Qt::FlatCap : Qt::SquareCap);
            p.setCosmetic(true);
            painter.setPen(p);
            painter.drawLine(QLineF(a, b));
        };
        switch (c.kind) {
        case Call::Kind::Sweep:
        case Call::Kind::InPlace:
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const double half = (side - 1) / 2.0;
                QPainter(&image).fillRect(
                    QRect(static_cast<int>(std::floor(c.points[i].x() - half)),
                          static_cast<int>(std::floor(c.points[i].y() - half)), side, side),
                    Colour(pen));
                if (i > 0)
                    line(c.points[i], c.points[i - 1], pen);
            }
            break;
        case Call::Kind::Line:
            line(c.points[0], c.points[1], c.colour);
            break;
        case Call::Kind::Clear:
            image.fill(Qt::black);
            break;
        case Call::Kind::Pen:
            pen = c.colour;
            break;
        case Call::Kind::Read:
        case Call::Kind::Resize:
            break;
        }
    }
    return image;
}

// A black picture of 3000 twips each way, cleared, with a white pen.
void ClearedWhiteOnBlack(PictureWidget& picture)
{
    picture.SetBackColour({0, 0, 0});
    picture.SetPenColour({255, 255, 255});
    picture.Move(0, 0, 3000, 3000);
    picture.Clear();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Call>)

// The picture writes what it is handed when it is shown, and not again what lands on itself; what
// it holds must still be what the calls draw one after the other. A is a white row in two
// sweeps' worth, B a red column through it at (20, 20), where the first of A's two sweeps
// crosses it too; the pixel there says which was drawn last.
void PictureSurfaceTest::drawnAsTheCallsDrawInTurn_data()
{
    QTest::addColumn<std::vector<Call>>("calls");
    QTest::addColumn<QColor>("crossing"); // at (20, 20)
    // Calls written into the image, worked by hand: a repeat of every call since some call,
    // up to the last, lands on itself and is not written again.
    QTest::addColumn<long>("written");

    const Rgb white{255, 255, 255};
    const Rgb red{255, 0, 0};
    const Call a = Sweep({{10.5, 20.5}, {30.5, 20.5}, {70.5, 20.5}});
    const Call aFirst = Sweep({{10.5, 20.5}, {30.5, 20.5}});
    const Call aSecond = Sweep({{30.5, 20.5}, {70.5, 20.5}});
    const Call b = Line({20.5, 5.5}, {20.5, 60.5}, red);
    const Call beside = Sweep({{10.5, 50.5}, {25.5, 55.5}});
    const QColor w(Qt::white);
    const QColor r(Qt::red);
    const QColor k(Qt::black);
    QTest::newRow("A") << std::vector<Call>{a} << w << 1L;
    QTest::newRow("A B") << std::vector<Call>{a, b} << r << 2L;
    QTest::newRow("A B A: A over B") << std::vector<Call>{a, b, a} << w << 3L;
    QTest::newRow("A B A B: B over A") << std::vector<Call>{a, b, a, b} << r << 2L;
    QTest::newRow("A A A") << std::vector<Call>{a, a, a} << w << 1L;
    QTest::newRow("A B, A B again") << std::vector<Call>{a, b, a, b, a, b} << r << 2L;
    QTest::newRow("A, cleared, A") << std::vector<Call>{a, cleared, a} << w << 1L;
    QTest::newRow("A, cleared") << std::vector<Call>{a, cleared} << k << 0L;
    QTest::newRow("B A, cleared, A") << std::vector<Call>{b, a, cleared, a} << w << 1L;
    QTest::newRow("A, red pen, A") << std::vector<Call>{a, Pen(red), a} << r << 2L;
    QTest::newRow("A, red pen, A, white pen, A")
        << std::vector<Call>{a, Pen(red), a, Pen(white), a} << w << 3L;
    QTest::newRow("A in two sweeps, B, the first sweep again")
        << std::vector<Call>{aFirst, aSecond, b, aFirst} << w << 4L;
    QTest::newRow("A in two sweeps, B, then the first sweep and another")
        << std::vector<Call>{aFirst, aSecond, b, aFirst, beside} << w << 5L;
    QTest::newRow("A in two sweeps, B, A in two sweeps")
        << std::vector<Call>{aFirst, aSecond, b, aFirst, aSecond} << w << 5L;
    QTest::newRow("A B, read, A") << std::vector<Call>{a, b, readBack, a} << w << 3L;
    QTest::newRow("A B, part of A B again, read")
        << std::vector<Call>{aFirst, aSecond, b, aFirst, aSecond, readBack} << w << 5L;
    QTest::newRow("A B, resized, A") << std::vector<Call>{a, b, resized, a} << w << 3L;
    // More calls than the first index of them holds, all again, then A: the index grows. A fan
    // from one point, so that lines told apart by one end alone meet in the index.
    std::vector<Call> many;
    for (int i = 0; i < 80; ++i)
        many.push_back(Line({20.5, 5.5}, {40.5 + i, 60.5}, red));
    const std::vector<Call> once = many;
    many.insert(many.end(), once.begin(), once.end());
    many.push_back(a);
    QTest::newRow("eighty lines, again, A") << many << w << 81L;
    // Then every tail of them again, the last line first: each is found where it was put.
    std::vector<Call> tails(many.begin(), many.begin() + 80);
    for (int from = 79; from >= 0; --from)
        tails.insert(tails.end(), many.begin() + from, many.begin() + 80);
    QTest::newRow("eighty lines, then each tail of them again") << tails << k << 80L;
    QTest::newRow("B, B in white")
        << std::vector<Call>{b, Line({20.5, 5.5}, {20.5, 60.5}, white)} << w << 2L;
    QTest::newRow("A B A, then C over them")
        << std::vector<Call>{a, b, a, Line({20.5, 5.5}, {20.5, 60.5}, Rgb{0, 255, 0})}
        << QColor(Qt::green) << 4L;
    QTest::newRow("A in two sweeps and another, the two again")
        << std::vector<Call>{aFirst, aSecond, beside, aFirst, aSecond} << w << 5L;
    QTest::newRow("A in two sweeps, again")
        << std::vector<Call>{aFirst, aSecond, aFirst, aSecond} << w << 2L;
    // Written into the picture's own room, a sweep is the same sweep.
    const Call aInPlace = InPlace({{10.5, 20.5}, {30.5, 20.5}, {70.5, 20.5}});
    QTest::newRow("A in place") << std::vector<Call>{aInPlace} << w << 1L;
    // A sweep's point on the left or the top edge lies on the image.
    QTest::newRow("points of sweeps on the left and the top edge")
        << std::vector<Call>{Sweep({{0.0, 30.5}}), Sweep({{30.5, 0.0}})} << k << 2L;
    // The picture's steps grow from one sweep of a step to room for more: the first is kept.
    QTest::newRow("a sweep of one step, then a longer one")
        << std::vector<Call>{Sweep({{20.5, 20.5}}),
                             Sweep({{10.5, 50.5}, {25.5, 55.5}, {40.5, 50.5}})}
        << w << 2L;
    QTest::newRow("A in place, then A") << std::vector<Call>{aInPlace, a} << w << 1L;
    QTest::newRow("A, then A in place") << std::vector<Call>{a, aInPlace} << w << 1L;
    QTest::newRow("A B, A in place: A over B") << std::vector<Call>{a, b, aInPlace} << w << 3L;
    QTest::newRow("A in two sweeps in place, B, the two in place again")
        << std::vector<Call>{InPlace({{10.5, 20.5}, {30.5, 20.5}}),
                             InPlace({{30.5, 20.5}, {70.5, 20.5}}), b,
                             InPlace({{10.5, 20.5}, {30.5, 20.5}}),
                             InPlace({{30.5, 20.5}, {70.5, 20.5}})}
        << w << 5L;
    QTest::newRow("another in place, cleared, A in place, read, A in place")
        << std::vector<Call>{InPlace({{10.5, 50.5}, {25.5, 55.5}}), cleared, aInPlace, readBack,
                             aInPlace}
        << w << 2L;
    // Minus zero lies where zero does.
    QTest::newRow("A from -0, again from 0")
        << std::vector<Call>{Sweep({{-0.0, 20.5}, {30.5, 20.5}}),
                             Sweep({{0.0, 20.5}, {30.5, 20.5}})}
        << w << 1L;
    QTest::newRow("B from -0, again from 0")
        << std::vector<Call>{Line({-0.0, 20.5}, {30.5, 20.5}, red),
                             Line({0.0, 20.5}, {30.5, 20.5}, red)}
        << r << 1L;
}

void PictureSurfaceTest::drawnAsTheCallsDrawInTurn()
{
    QFETCH(std::vector<Call>, calls);
    QFETCH(QColor, crossing);
    QFETCH(long, written);
    Gui gui;
    PictureWidget picture(gui.w().Scale(), nullptr);
    ClearedWhiteOnBlack(picture);
    const QSize size = picture.Image().size();
    const double toTwipsX = static_cast<double>(picture.Width()) / size.width();
    const double toTwipsY = static_cast<double>(picture.Height()) / size.height();
    const auto twips = [&](QPointF p) {
        return std::pair{static_cast<float>(p.x() * toTwipsX),
                         static_cast<float>(p.y() * toTwipsY)};
    };
    for (const Call& c : calls) {
        switch (c.kind) {
        case Call::Kind::Sweep:
        case Call::Kind::InPlace: {
            std::vector<PlotStep> steps;
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const auto [x, y] = twips(c.points[i]);
                const auto [px, py] = twips(c.points[i == 0 ? 0 : i - 1]);
                steps.push_back({x, y, px, py, true, i > 0, 0});
            }
            if (c.kind == Call::Kind::Sweep) {
                picture.PlotSteps(steps);
                break;
            }
            PlotStep* const room = picture.StepRoom(steps.size());
            QVERIFY(room != nullptr);
            std::copy(steps.begin(), steps.end(), room);
            picture.PlotSteps(std::span<const PlotStep>(room, steps.size()));
            break;
        }
        case Call::Kind::Line: {
            const auto [x1, y1] = twips(c.points[0]);
            const auto [x2, y2] = twips(c.points[1]);
            picture.Line(x1, y1, x2, y2, c.colour);
            break;
        }
        case Call::Kind::Clear:
            picture.Clear();
            break;
        case Call::Kind::Pen:
            picture.SetPenColour(c.colour);
            break;
        case Call::Kind::Read:
            QVERIFY(!picture.Image().isNull());
            break;
        case Call::Kind::Resize:
            // Away and back: what was drawn is kept where it lies.
            picture.Move(0, 0, 2000, 2000);
            picture.Move(0, 0, 3000, 3000);
            break;
        }
    }
    const QImage image = picture.Image();
    QCOMPARE(image.pixelColor(20, 20), crossing);
    QCOMPARE(picture.CallsWritten(), written);
    // About one logical pixel, in whole device pixels.
    const int side = std::max(1, static_cast<int>(std::lround(picture.devicePixelRatioF())));
    std::vector<Call> inTurn;
    for (const Call& c : calls)
        if (c.kind != Call::Kind::Resize)
            inTurn.push_back(c);
    if (inTurn.size() == calls.size()) {
        QCOMPARE(image, DrawnInTurn(size, calls, side));
        return;
    }
    // A resize cuts the image to the smaller size on the way: only that part is kept.
    const QRect kept(QPoint(0, 0), picture.Image().size() * 2 / 3);
    QCOMPARE(image.copy(kept), DrawnInTurn(size, inTurn, side).copy(kept));
}

// Two sweeps of the same length and ends, apart only in a middle point whose first byte in memory
// is one more in the second: the second is another sweep, and is drawn.
void PictureSurfaceTest::sweepsOfTheSameEndsToldApartInTheMiddle()
{
    Gui gui;
    PictureWidget picture(gui.w().Scale(), nullptr);
    ClearedWhiteOnBlack(picture);
    // 600 and about 1200 twips: 0x44160000 and 0x44960001, the lowest bytes 0 and 1.
    const auto far = std::bit_cast<float>(std::uint32_t{0x44960001});
    const auto sweep = [](float middle) {
        const float y = 300.0F;
        return std::array<PlotStep, 4>{PlotStep{300.0F, y, 300.0F, y, true, false, 0},
                                       PlotStep{middle, y, 300.0F, y, true, true, 0},
                                       PlotStep{900.0F, y, middle, y, true, true, 0},
                                       PlotStep{900.0F, 600.0F, 900.0F, y, true, true, 0}};
    };
    picture.PlotSteps(sweep(600.0F));
    picture.PlotSteps(sweep(far));
    const double toDevice = picture.Image().width() / 3000.0;
    // On the second sweep's line back from about 1200 to 900 twips, beyond all of the first.
    const QPoint beyond(static_cast<int>(1100.0 * toDevice), static_cast<int>(300.0 * toDevice));
    QCOMPARE(picture.Image().pixelColor(beyond), QColor(Qt::white));
    QCOMPARE(picture.CallsWritten(), 2L);
}

// The right and the bottom edges are just off the image: a sweep's points there mark nothing.
void PictureSurfaceTest::sweepPointsOnTheRightAndBottomEdgesAreLeftOut()
{
    Gui gui;
    PictureWidget picture(gui.w().Scale(), nullptr);
    ClearedWhiteOnBlack(picture);
    const QImage before = picture.Image().copy();
    const std::array<PlotStep, 3> edges = {PlotStep{3000.0F, 1500.0F, 0, 0, true, false, 0},
                                           PlotStep{1500.0F, 3000.0F, 0, 0, true, false, 0},
                                           PlotStep{3000.0F, 3000.0F, 0, 0, true, false, 0}};
    picture.PlotSteps(edges);
    QCOMPARE(picture.Image(), before);
    QCOMPARE(picture.PointsSet(), 3L);
}

QTEST_MAIN(PictureSurfaceTest)
#include "picture_surface_test.moc"
