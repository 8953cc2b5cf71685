// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The order of events as the user can tell it apart on the real window: what the screen shows
// when the message opens, a bar's repeat behind it, the pixels of each drawing, the focus after
// a colour choice or a layout run. The handlers' order itself is tested on the fake controls
// (tests/panel). Expected values are worked by hand beside each table, not drawn by the program.

#include "gui_fixture.h"

#include <QScreen>
#include <QWindow>

#include <utility>

using namespace lorvane;
using namespace lorvane::test;

namespace {

QColor Back(QLabel* label)
{
    return label->palette().color(QPalette::Window);
}

QImage Rgb32(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1.0);
    return out;
}

} // namespace

class WindowDispatchTest : public QObject {
    Q_OBJECT

private slots:
    void messageOpensOverTheNestedRedrawOnScreen();
    void eachBarStopsBehindTheMessage_data();
    void eachBarStopsBehindTheMessage();
    void firstConicOnScreenWhereTheFormulasPutIt();
    void familiesOnScreenWhereTheFormulasPutThem_data();
    void familiesOnScreenWhereTheFormulasPutThem();
    void tabOrderAfterAColourAndALayoutRun_data();
    void tabOrderAfterAColourAndALayoutRun();
    void colourChosenWithArrowKeys_data();
    void colourChosenWithArrowKeys();
    void labelUnderTheOvalButtonIsCoveredEdgeToEdge();
};

void WindowDispatchTest::messageOpensOverTheNestedRedrawOnScreen()
{
    // a = 2 and f = 1.5 put the bars at 30 and 18. Then f is refused: its text becomes "1", its
    // bar goes back to 0, and that change redraws the conic with f = 1 (labels 4 − 1 = 3, 2, 1)
    // before the outer validation shows its message, over that picture.
    Gui gui;
    Form1Window& w = gui.w();
    gui.Type(0, "2");
    gui.Type(1, "1.5");
    gui.Click(w.BTN(2));
    QVERIFY(gui.messages.empty());
    QCOMPARE(w.vsb(1)->value(), 18);
    const QImage stale = Rgb32(gui.Picture());
    QCOMPARE(PictureOnScreen(w), stale);

    gui.Type(1, "abc");
    const long before = gui.Points();
    bool seen = false;
    gui.onMessage = [&](QMessageBox&) {
        seen = true;
        QCOMPARE(gui.Text(1), QString("1"));
        QCOMPARE(w.vsb(1)->value(), 0);
        QCOMPARE(gui.Caption(2), QString("3"));
        QCOMPARE(gui.Caption(4), QString("2"));
        QCOMPARE(gui.Caption(5), QString("1"));
        QCOMPARE(gui.Points() - before, 360L);
        const QImage shown = PictureOnScreen(w);
        QVERIFY2(shown != stale, "the window still shows the picture from before the click");
        QCOMPARE(shown, Rgb32(gui.Picture()));
    };
    gui.Click(w.BTN(2));
    QVERIFY(seen);
    QCOMPARE(gui.messages.size(), std::size_t{1});
    // Nothing more is drawn after the message.
    QCOMPARE(gui.Points() - before, 360L);
}

void WindowDispatchTest::eachBarStopsBehindTheMessage_data()
{
    QTest::addColumn<QString>("bar");
    QTest::newRow("f") << "vsb1";
    QTest::newRow("zoom") << "ZoomVSB";
}

void WindowDispatchTest::eachBarStopsBehindTheMessage()
{
    // An arrow press whose redraw opens the message (a's text refused), with the message open
    // past the bar's repeat delay: one press is one step, on every bar.
    QFETCH(QString, bar);
    Gui gui;
    Form1Window& w = gui.w();
    PanelScrollBar* pressed = bar == "vsb1" ? w.vsb(1) : w.ZoomVSB();
    gui.Type(0, "abc");
    bool read = false;
    gui.onMessage = [&read, pressed](QMessageBox&) {
        if (!std::exchange(read, true))
            LetRepeat(*pressed);
    };
    const QPoint arrow = pressed->PartRect(QStyle::SC_ScrollBarAddLine).center();
    QTest::mousePress(pressed, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, arrow);
    QVERIFY(DeliverPosted());
    QCOMPARE(gui.messages.size(), std::size_t{1});
    QCOMPARE(pressed->value(), 1);
}

void WindowDispatchTest::firstConicOnScreenWhereTheFormulasPutIt()
{
    // a = 1.1, f = 1: r = 0.21 / (1.1 + cos θ), θ = i·3.1415/180. At 96 dpi a pixel is 15 twips
    // and the picture 500 pixels; sx = 3750 + 937.5·x, sy = 3750 − 937.5·y (twips), floored:
    //   i = 0:   (0.1, 0)                → (3843.75, 3750)      → pixel (256, 250)
    //   i = 90:  (8.84e-6, 0.190901)     → (3750.008, 3571.03)  → pixel (250, 238)
    //   i = 270: (−2.49e-5, −0.190900)   → (3749.975, 3928.99)  → pixel (249, 261)
    // The cross's centre (3750, 3750) stays yellow: the nearest conic point is 94 twips away.
    Gui gui;
    Form1Window& w = gui.w();
    if (w.Scale().PixelsX(1440) != 96 || w.Picture1()->devicePixelRatioF() != 1.0)
        QSKIP("the table is worked for 96 dpi and device pixel ratio 1");
    gui.Click(w.BTN(2));
    const QImage shown = PictureOnScreen(w);
    QCOMPARE(shown.size(), QSize(500, 500));
    for (const QPoint p : {QPoint(256, 250), QPoint(250, 238), QPoint(249, 261)})
        QVERIFY2(shown.pixelColor(p) == QColor(Qt::white),
                 qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    QCOMPARE(shown.pixelColor(250, 250), QColor(255, 255, 0));
    // Inside the ellipse, between focus and curve, nothing is drawn.
    QCOMPARE(shown.pixelColor(250, 243), QColor(Qt::black));
}

void WindowDispatchTest::familiesOnScreenWhereTheFormulasPutThem_data()
{
    // Worked in doubles by a few lines of Python from the formulas, with the start texts
    // (a = 1.1, f = 1), then sx = 3750 + 937.5·x and sy = 3750 − 937.5·y as 32-bit reals, a
    // fifteenth of that floored (96 dpi):
    //   lemniscate, r = 1/√|cos 2θ|: i = 0 (1, 0) → (312, 250); i = 30 r 1.41418 → (326, 205);
    //     i = 90 → (250, 187); i = 150 → (173, 205)
    //   product oval, C = r² − 0.21/r²: r = 0.5, angle arctan √((1 − C)/(1 + C)) in the four
    //     quadrants → (264, 277), (235, 222), (264, 222), (235, 277); r = 1 → (309, 270),
    //     (190, 229), (309, 229), (190, 270); r = 3 has no real angle: passes 1 and 3 put it on
    //     the x axis at (437, 250), passes 2 and 4 at the angle 3.1415, y = 3·sin 3.1415 above
    //     it, (62, 249) (π would give row 250)
    QTest::addColumn<int>("go");
    QTest::addColumn<QList<QPoint>>("pixels");
    QTest::newRow("lemniscate family")
        << 6 << QList<QPoint>{{312, 250}, {326, 205}, {250, 187}, {173, 205}};
    QTest::newRow("product oval") << 11
                                  << QList<QPoint>{{264, 277}, {235, 222}, {264, 222}, {235, 277},
                                                   {309, 270}, {190, 229}, {309, 229}, {190, 270},
                                                   {437, 250}, {62, 249}};
}

void WindowDispatchTest::familiesOnScreenWhereTheFormulasPutThem()
{
    QFETCH(int, go);
    QFETCH(QList<QPoint>, pixels);
    Gui gui;
    Form1Window& w = gui.w();
    if (w.Scale().PixelsX(1440) != 96 || w.Picture1()->devicePixelRatioF() != 1.0)
        QSKIP("the table is worked for 96 dpi and device pixel ratio 1");
    gui.Click(w.BTN(go));
    const QImage shown = PictureOnScreen(w);
    for (const QPoint p : pixels)
        QVERIFY2(shown.pixelColor(p) == QColor(Qt::white),
                 qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
}

void WindowDispatchTest::tabOrderAfterAColourAndALayoutRun_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("toggle");
    QTest::newRow("blue, after COS/SIN theta twice") << 2 << 3;
    QTest::newRow("red, after the sign of a") << 0 << 0;
    QTest::newRow("orange, after the reciprocal") << 5 << 4;
}

void WindowDispatchTest::tabOrderAfterAColourAndALayoutRun()
{
    // The layout run puts the sixteen named controls at the front again; the option group
    // stays one stop, on the button the user chose.
    QFETCH(int, option);
    QFETCH(int, toggle);
    Gui gui;
    Form1Window& w = gui.w();
    gui.Click(w.OPT(option));
    QCOMPARE(QApplication::focusWidget(), w.OPT(option)); // a click keeps the focus it gives
    gui.Click(w.BTN(toggle));
    if (toggle == 3)
        gui.Click(w.BTN(toggle));
    QVERIFY(w.OPT(option)->isChecked());
    w.TXT(0)->setFocus(Qt::OtherFocusReason);

    const std::vector<QWidget*> expected{
        w.TXT(0), w.TXT(1),  w.BTN(0),  w.BTN(1),          w.BTN(3),     w.BTN(2),
        w.BTN(4), w.BTN(5),  w.BTN(6),  w.OPT(option),     w.Picture1(), w.BTN(7),
        w.TXT(4), w.TXT(5),  w.BTN(10), w.LinePermitCHK(), w.ZoomVSB(),  w.vsb(0),
        w.vsb(1), w.BTN(11), w.chk(0),  w.chk(1),          w.chk(4),     w.ImaginaryPermitCHK(),
        w.TXT(0)};
    QCOMPARE(QApplication::focusWidget(), w.TXT(0));
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected[i], qPrintable(QString("stop %1").arg(i)));
    }
}

void WindowDispatchTest::colourChosenWithArrowKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("up from white to orange") << 6 << int(Qt::Key_Up) << 5 << QColor(192, 64, 0);
    QTest::newRow("down from red to yellow") << 0 << int(Qt::Key_Down) << 1 << QColor(128, 128, 0);
    QTest::newRow("down from blue to green") << 2 << int(Qt::Key_Down) << 3 << QColor(0, 255, 0);
}

void WindowDispatchTest::colourChosenWithArrowKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QColor, colour);
    Gui gui;
    Form1Window& w = gui.w();
    if (from != 6)
        gui.Click(w.OPT(from));
    w.OPT(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.OPT(from));
    QTest::keyClick(w.OPT(from), static_cast<Qt::Key>(key));
    QVERIFY(w.OPT(to)->isChecked());
    QVERIFY(!w.OPT(from)->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.OPT(to));
    QCOMPARE(Back(w.LBL(10)), colour);

    // The next drawing uses it: the lemniscate family is all in the new pen, over the cross.
    gui.Click(w.BTN(6));
    const QImage picture = gui.Picture();
    QVERIFY(CountColour(picture, colour) > 0);
    QCOMPARE(CountNotBlack(picture),
             CountColour(picture, colour) + CountColour(picture, QColor(255, 255, 0)));
}

void WindowDispatchTest::labelUnderTheOvalButtonIsCoveredEdgeToEdge()
{
    // LBL(16) and BTN(11): column 2, row 23, 18 columns by 1 row. By hand in twips: left
    // 7500 + 2·213 = 7926, top 23·250 = 5750, right 7926 + 18·213 = 11760, bottom 6000; at
    // 96 dpi (15 twips a pixel, edges rounded) x 528 … 784, y 383 … 400.
    Gui gui;
    Form1Window& w = gui.w();
    QCOMPARE(gui.Caption(16), QString("f^4-a^2"));
    if (w.Scale().PixelsX(1440) != 96)
        QSKIP("the table is worked for 96 dpi");
    QCOMPARE(w.LBL(16)->geometry(), QRect(QPoint(528, 383), QPoint(783, 399)));
    QCOMPARE(w.BTN(11)->geometry(), w.LBL(16)->geometry());
    QVERIFY(w.LBL(16)->isVisible());

    // None of the label's colour shows on the button's place, but for the style's rounded
    // corners.
    const QImage shown = w.grab(w.BTN(11)->geometry().adjusted(2, 2, -2, -2)).toImage();
    QCOMPARE(CountColour(shown, QColor(255, 128, 128)), 0);
}

QTEST_MAIN(WindowDispatchTest)
#include "window_dispatch_test.moc"
