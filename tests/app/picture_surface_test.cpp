// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The picture as the user sees it, at the screen's device pixel ratio (this test also runs with
// QT_SCALE_FACTOR=2): sharp one-pixel lines, shown exactly as drawn, repainted once a handler.

#include "gui_fixture.h"
#include "try_wait.h"

#include <limits>
#include <utility>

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
    void linesAreOneDevicePixelAndShownAsDrawn();
    void oneRepaintForAWholeDrawing();
    void pointsOffThePictureAreLeftOut();
};

void PictureSurfaceTest::imageHasDevicePixels()
{
    Gui gui;
    PictureWidget* picture = gui.w().Picture1();
    const qreal ratio = picture->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 2.0 : 1.0);
    QCOMPARE(gui.Picture().size(), picture->size() * ratio);
}

void PictureSurfaceTest::linesAreOneDevicePixelAndShownAsDrawn()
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
    QCOMPARE(yellow, 1);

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

QTEST_MAIN(PictureSurfaceTest)
#include "picture_surface_test.moc"
