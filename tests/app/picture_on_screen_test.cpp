// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// What reaches the screen from the picture, checked on the window's own pixels against what was
// asked of the surface, not against a picture the same code draws.

#include "gui_fixture.h"

#include <QScreen>
#include <QWindow>

using namespace lorvane;
using namespace lorvane::test;

namespace {

int CountRow(const QImage& image, int y, QColor colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour)
            ++n;
    return n;
}

} // namespace

class PictureOnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void lineWithoutColourUsesThePen();
    void pointsAloneReachTheScreen();
    void clearReachesTheScreen();
    void mouseMovesRepaintNoPicture();
};

void PictureOnScreenTest::lineWithoutColourUsesThePen()
{
    // Across the middle of the picture, 7500 twips wide: every pixel of that row in the pen.
    Gui gui;
    PictureWidget* picture = gui.w().Picture1();
    picture->SetPenColour({255, 0, 0});
    picture->Line(0.0F, 3750.0F, 7500.0F, 3750.0F);
    const QImage image = gui.Picture();
    // As many rows as the device pixel ratio rounded: about one logical pixel.
    const int rows = qRound(image.width() / static_cast<double>(picture->width()));
    int red = 0;
    int redRows = 0;
    for (int row = 0; row < image.height(); ++row) {
        const int n = CountRow(image, row, QColor(255, 0, 0));
        red += n;
        if (n > 0) {
            ++redRows;
            QVERIFY(n >= image.width() - 1);
        }
    }
    QCOMPARE(redRows, rows);
    QCOMPARE(CountNotBlack(image), red);
}

void PictureOnScreenTest::pointsAloneReachTheScreen()
{
    // With line joining off only points are set, and they must still be shown.
    Gui gui;
    Form1Window& w = gui.w();
    gui.Click(w.LinePermitCHK());
    QVERIFY(!w.LinePermitCHK()->isChecked());
    gui.Click(w.BTN(6));
    const QImage shown = PictureOnScreen(w);
    QVERIFY(CountColour(shown, Qt::white) > 100);
    QImage image = gui.Picture().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    if (w.Picture1()->devicePixelRatioF() == 1.0)
        QCOMPARE(shown, image);
}

void PictureOnScreenTest::clearReachesTheScreen()
{
    Gui gui;
    Form1Window& w = gui.w();
    gui.Click(w.BTN(2));
    QVERIFY(CountNotBlack(PictureOnScreen(w)) > 0);
    gui.Click(w.BTN(10));
    QCOMPARE(CountNotBlack(PictureOnScreen(w)), 0);
}

namespace {

struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

void PictureOnScreenTest::mouseMovesRepaintNoPicture()
{
    // Once a drawing is shown, moving the pointer only rewrites the readout.
    Gui gui;
    Form1Window& w = gui.w();
    gui.Click(w.BTN(6));
    PictureOnScreen(w);
    PaintCount count;
    w.Picture1()->installEventFilter(&count);
    for (const QPoint p : {QPoint(10, 10), QPoint(200, 300), QPoint(400, 100)}) {
        QTest::mouseMove(w.windowHandle(), w.Picture1()->mapTo(&w, p));
        QCoreApplication::processEvents();
    }
    QVERIFY(gui.Text(4) != QString("0"));
    QCOMPARE(count.paints, 0);
}

QTEST_MAIN(PictureOnScreenTest)
#include "picture_on_screen_test.moc"
