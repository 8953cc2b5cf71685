// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Start-up, the command buttons with their access keys, the colours and the mouse readout.

#include "commands.h"
#include "gui_fixture.h"
#include "try_wait.h"

#include <QSignalSpy>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Reads the palette's entry, not a rendered pixel, so a swatch can be compared exactly.
QColor Back(QLabel* label)
{
    return label->palette().color(QPalette::Window);
}

// Moves the pointer over the picture as the window system reports it.
void Hover(Form1Window& w, QPoint pixel)
{
    // The event goes to the window's handle, so a picture pixel must first be turned into window
    // coordinates; Qt then finds the widget under it.
    QTest::mouseMove(w.windowHandle(), w.Picture1()->mapTo(&w, pixel));
}

} // namespace

// Each test slot builds its own Gui, so no panel state carries over from one to the next. A slot
// with a `_data` partner runs once per row, and QFETCH reads the row's columns by name.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void startUpState();
    void toggles_data();
    void toggles();
    void togglesRestoreTheConicLabels();
    void hiddenButtonsDoNothing();
    void clear();
    void colours_data();
    void colours();
    void newColourRepaintsTheNextDrawing();
    void checkBoxesRedrawNothingButSteerTheNextDrawing();
    void readout_data();
    void readout();
    void accessKeys_data();
    void accessKeys();
};

void CommandsTest::startUpState()
{
    Gui gui;
    Form1Window& w = gui.w();
    QCOMPARE(CountNotBlack(gui.Picture()), 0); // no cross before the first drawing
    QCOMPARE(gui.Points(), 0L);
    QVERIFY(w.OPT(6)->isChecked());
    for (int i = 0; i < 6; ++i)
        QVERIFY(!w.OPT(i)->isChecked());
    QCOMPARE(Back(w.LBL(10)), QColor(255, 255, 255));
    for (int i = 0; i <= 4; ++i)
        QVERIFY(!w.chk(i)->isChecked());
    QVERIFY(w.LinePermitCHK()->isChecked());
    QVERIFY(!w.ImaginaryPermitCHK()->isChecked());

    const PlotState& st = w.State();
    QCOMPARE(st.Zoom, 1.0);
    QCOMPARE(st.ViewHalf, 4.0);
    // The drawings work with this four-decimal value, and a closer pi would shift some points by a
    // pixel.
    QCOMPARE(st.PiApprox, 3.1415);
    QCOMPARE(st.ScrollSpan, std::int16_t{100});
    QCOMPARE(st.CurveType, CurveConic);
    QCOMPARE(st.BtnRedraw, False);
    QCOMPARE(w.Picture1()->PenColour(), White);

    // The readout works before anything is drawn.
    Hover(w, {10, 490});
    // At 15 twips a pixel, (10, 490) is (150, 7350): −1 + 2 · 150 / 7500 = −0.96, and 4 · −0.96 =
    // −3.84. y gives the same, as the pixel lies equally far below the centre.
    QCOMPARE(gui.Text(4), QString("-3.84"));
    QCOMPARE(gui.Text(5), QString("-3.84"));
}

void CommandsTest::toggles_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("toggled");
    QTest::newRow("sign of a") << 0 << "+"
                               << "-";
    QTest::newRow("sign of f") << 1 << "+"
                               << "-";
    QTest::newRow("cos or sin theta") << 3 << "COS theta"
                                      << "SIN theta";
    QTest::newRow("reciprocal") << 4 << "1/"
                                << "";
    QTest::newRow("cos or sin 2theta") << 5 << "COS 2theta"
                                       << "SIN 2theta";
}

void CommandsTest::toggles()
{
    QFETCH(int, button);
    QFETCH(QString, first);
    QFETCH(QString, toggled);

    Gui gui;
    // A curve is drawn first, so that a toggle which cleared or redrew the picture would show.
    gui.Click(gui.w().BTN(2));
    const QImage drawn = gui.Picture();
    // The captions differ in length and one is blank; the button must keep its place and size
    // whatever it shows.
    const QRect place = gui.w().BTN(button)->geometry();

    QCOMPARE(gui.w().BTN(button)->text(), first);
    gui.Click(gui.w().BTN(button));
    QCOMPARE(gui.w().BTN(button)->text(), toggled);
    QCOMPARE(gui.w().BTN(button)->geometry(), place);
    QVERIFY(gui.w().BTN(button)->isVisible());
    QCOMPARE(gui.Picture(), drawn); // nothing redrawn
    gui.Click(gui.w().BTN(button)); // a blank caption still reacts
    QCOMPARE(gui.w().BTN(button)->text(), first);
}

void CommandsTest::togglesRestoreTheConicLabels()
{
    Gui gui;
    gui.Click(gui.w().BTN(2));
    // 1.1² − 1.0² = 0.21. A drawing puts numbers in these labels, and a sign toggle puts the
    // symbols back until the next drawing.
    QCOMPARE(gui.Caption(2), QString("0.21"));
    gui.Click(gui.w().BTN(1));
    QCOMPARE(gui.Caption(2), QString("a^2-f^2"));
    QCOMPARE(gui.Caption(4), QString("a"));
    QCOMPARE(gui.Caption(5), QString("f"));
    QCOMPARE(Back(gui.w().LBL(10)), QColor(255, 255, 255));

    // The new sign takes effect with the next drawing: the conic mirrored.
    gui.Click(gui.w().BTN(10));
    // The clearing before this click matters: no bar moves now, so the curve is drawn over
    // whatever is there, and the unmirrored conic would stay visible.
    gui.Click(gui.w().BTN(2));
    QCOMPARE(gui.Picture(), Reference(gui.w(), White, Conic(1.1, 1.0)));
    QCOMPARE(gui.w().State().SignF, std::int16_t{-1});
}

void CommandsTest::hiddenButtonsDoNothing()
{
    Gui gui;
    gui.Click(gui.w().BTN(2));
    const QImage drawn = gui.Picture();
    const PlotState before = gui.w().State();
    for (int i : {8, 9}) {
        QVERIFY(!gui.w().BTN(i)->isVisible());
        // click() emits the button's signal even while it is hidden, where a simulated mouse click
        // could not reach it, so the handlers themselves are put to the test.
        gui.w().BTN(i)->click();
    }
    QCOMPARE(gui.Picture(), drawn);
    QCOMPARE(gui.w().State().CurveType, before.CurveType);
    QCOMPARE(gui.w().State().SignA, before.SignA);
    QVERIFY(gui.w().isVisible());
}

void CommandsTest::clear()
{
    Gui gui;
    gui.Click(gui.w().BTN(6));
    QVERIFY(CountNotBlack(gui.Picture()) > 0);
    // The colour is chosen between drawing and clearing, so the test also sees that clearing
    // leaves the swatch and the selected family as they were.
    gui.Click(gui.w().OPT(0));
    gui.Click(gui.w().BTN(10));
    QCOMPARE(CountNotBlack(gui.Picture()), 0);
    QCOMPARE(Back(gui.w().LBL(10)), QColor(255, 0, 0));
    QCOMPARE(gui.w().State().CurveType, CurveLemniscate);

    // The next zoom step redraws the family selected last.
    gui.StepDown(gui.w().ZoomVSB());
    QCOMPARE(gui.Picture(), Reference(gui.w(), {255, 0, 0}, Lemniscate));
}

void CommandsTest::colours_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << 0 << QColor(255, 0, 0);
    QTest::newRow("yellow is olive") << 1 << QColor(128, 128, 0);
    QTest::newRow("blue") << 2 << QColor(80, 80, 255);
    QTest::newRow("green") << 3 << QColor(0, 255, 0);
    QTest::newRow("purple") << 4 << QColor(128, 0, 128);
    QTest::newRow("orange") << 5 << QColor(192, 64, 0);
    QTest::newRow("white") << 6 << QColor(255, 255, 255);
}

void CommandsTest::colours()
{
    QFETCH(int, option);
    QFETCH(QColor, colour);
    Gui gui;
    gui.Click(gui.w().BTN(6));
    const QImage before = gui.Picture();
    if (option != 6)
        gui.Click(gui.w().OPT(option)); // white is already selected
    QVERIFY(gui.w().OPT(option)->isChecked());
    QCOMPARE(Back(gui.w().LBL(10)), colour);
    QCOMPARE(gui.Picture(), before); // nothing redrawn

    // Clearing removes the white lemniscate, so that no earlier curve is left beside the one the
    // new pen draws.
    gui.Click(gui.w().BTN(10));
    gui.Click(gui.w().BTN(2));
    const Rgb pen{static_cast<std::uint8_t>(colour.red()),
                  static_cast<std::uint8_t>(colour.green()),
                  static_cast<std::uint8_t>(colour.blue())};
    QCOMPARE(gui.Picture(), Reference(gui.w(), pen, Conic(1.1, 1.0)));
    // Two equal pictures could both lack the curve; a pixel of the pen's colour shows that
    // something was drawn.
    QVERIFY(CountColour(gui.Picture(), colour) > 0);
}

void CommandsTest::newColourRepaintsTheNextDrawing()
{
    Gui gui;
    gui.Click(gui.w().BTN(2)); // white, and vsb(0) moves to 4
    gui.Click(gui.w().OPT(0));
    gui.Click(gui.w().BTN(2)); // no bar moves: drawn over the white one
    // Both drawings use a = 1.1 and f = 1, so the red points cover the white ones pixel for pixel
    // and no white is left.
    QCOMPARE(CountColour(gui.Picture(), Qt::white), 0);
    QCOMPARE(gui.Picture(), Reference(gui.w(), {255, 0, 0}, Conic(1.1, 1.0)));
}

void CommandsTest::checkBoxesRedrawNothingButSteerTheNextDrawing()
{
    Gui gui;
    gui.Click(gui.w().BTN(11));
    const QImage oval = gui.Picture();
    // LinePermitCHK starts ticked and ImaginaryPermitCHK unticked, so these clicks turn the first
    // off and the second on; the reference at the end is drawn with the matching 0 and 1.
    gui.Click(gui.w().LinePermitCHK());
    gui.Click(gui.w().ImaginaryPermitCHK());
    gui.Click(gui.w().chk(1));
    QCOMPARE(gui.Picture(), oval);
    QVERIFY(gui.w().chk(1)->isChecked());

    gui.Click(gui.w().BTN(10));
    gui.Click(gui.w().BTN(11));
    QVERIFY(!gui.w().chk(1)->isChecked()); // rewritten by the go click
    QVERIFY(gui.w().chk(4)->isChecked());
    QCOMPARE(gui.Picture(), Reference(gui.w(), White, ProductOval(1.1, 1.0), 0, 1));
}

void CommandsTest::readout_data()
{
    // Pixels of the picture, 96 dpi, against the texts of the world point under them.
    QTest::addColumn<int>("zoomPosition");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("top-left corner") << 0 << QPoint(1, 1) << "-4"
                                     << "4";
    QTest::newRow("centre") << 0 << QPoint(250, 250) << "0"
                            << "0";
    QTest::newRow("bottom-right corner") << 0 << QPoint(499, 499) << "4"
                                         << "-4";
    // Pixel 67 is 1005 twips: −1 + 2010 / 7500 = −0.732, rounded to −0.73 and times 4 gives −2.92.
    // Pixel 125 is halfway from the centre to the top, so y is 4 · 0.5 = 2.
    QTest::newRow("a quarter in") << 0 << QPoint(67, 125) << "-2.92"
                                  << "2";
    QTest::newRow("one step left of the centre") << 0 << QPoint(247, 253) << "-0.04"
                                                 << "-0.04";
    // Bar position 20 means zoom 10^(20/10) = 100. The whole picture then spans ±0.04, a single
    // step of the readout.
    QTest::newRow("zoom 100, corner") << 20 << QPoint(1, 1) << "-0.04"
                                      << "0.04";
    QTest::newRow("zoom 100, centre") << 20 << QPoint(250, 250) << "0"
                                      << "0";
}

void CommandsTest::readout()
{
    QFETCH(int, zoomPosition);
    QFETCH(QPoint, pixel);
    QFETCH(QString, x);
    QFETCH(QString, y);

    Gui gui;
    // The rows rely on 500 pixels for 7500 twips, 15 twips each; at another scale the expected
    // texts would not apply.
    QCOMPARE(gui.w().Picture1()->width(), 500);
    if (zoomPosition != 0) {
        gui.w().ZoomVSB()->setFocus();
        for (int i = 0; i < zoomPosition; ++i)
            QTest::keyClick(gui.w().ZoomVSB(), Qt::Key_Down);
    }
    QCOMPARE(gui.w().ZoomVSB()->value(), zoomPosition);
    Hover(gui.w(), pixel);
    QCOMPARE(gui.Text(4), x);
    QCOMPARE(gui.Text(5), y);
}

void CommandsTest::accessKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("ticked"); // indicator box afterwards
    QTest::addColumn<bool>("clears");
    QTest::newRow("Alt+O draws the focal conic") << int(Qt::Key_O) << 2 << 0 << false;
    QTest::newRow("Alt+R draws the lemniscate family") << int(Qt::Key_R) << 6 << 1 << false;
    QTest::newRow("Alt+C draws the product oval") << int(Qt::Key_C) << 11 << 4 << false;
    // Clearing leaves the indicators alone: box 1 was ticked by the lemniscate drawn beforehand
    // and stays ticked.
    QTest::newRow("Alt+L clears the lemniscate") << int(Qt::Key_L) << 10 << 1 << true;
}

void CommandsTest::accessKeys()
{
    QFETCH(int, key);
    QFETCH(int, button);
    QFETCH(int, ticked);
    QFETCH(bool, clears);

    Gui gui;
    // In a Qt caption the character after '&' becomes the Alt access key; without it the key press
    // would not reach the button.
    QVERIFY(gui.w().BTN(button)->text().contains('&'));
    if (clears)
        gui.Click(gui.w().BTN(6)); // something to clear
    QSignalSpy clicked(gui.w().BTN(button), &QPushButton::clicked);
    // From the text box that has the focus at open.
    QTest::keyClick(gui.w().TXT(0), static_cast<Qt::Key>(key), Qt::AltModifier);
    // Qt answers a shortcut with an animated click that releases the button a moment later, so
    // `clicked` is waited for; the boxes and the picture can be judged only after it.
    LORVANE_TRY_COMPARE(clicked.count(), 1, 5000);
    for (int i = 0; i <= 4; ++i)
        QCOMPARE(gui.w().chk(i)->isChecked(), i == ticked);
    if (clears)
        QCOMPARE(CountNotBlack(gui.Picture()), 0);
    else
        QVERIFY(CountNotBlack(gui.Picture()) > 0);
}

// The macro supplies a main() that creates the application and runs the slots. The .moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
