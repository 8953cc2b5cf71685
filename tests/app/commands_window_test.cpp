// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The window's part of the commands: the access keys from the keyboard, and the mouse readout
// from the pointer over the picture's pixels.

#include "commands.h"
#include "gui_fixture.h"
#include "try_wait.h"

#include <QSignalSpy>

using namespace lorvane;
using namespace lorvane::test;

namespace {

QColor Back(QLabel* label)
{
    return label->palette().color(QPalette::Window);
}

// Moves the pointer over the picture as the window system reports it.
void Hover(Form1Window& w, QPoint pixel)
{
    QTest::mouseMove(w.windowHandle(), w.Picture1()->mapTo(&w, pixel));
}

} // namespace

class CommandsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void readoutBeforeAnyDrawing();
    void colourSampleShowsThePen();
    void readout_data();
    void readout();
    void accessKeys_data();
    void accessKeys();
};

void CommandsWindowTest::readoutBeforeAnyDrawing()
{
    Gui gui;
    Hover(gui.w(), {10, 490});
    QCOMPARE(gui.Text(4), QString("-3.84"));
    QCOMPARE(gui.Text(5), QString("-3.84"));
}

void CommandsWindowTest::colourSampleShowsThePen()
{
    // The sample label's background, as the window paints it, white at start and then the
    // option's colour.
    Gui gui;
    QCOMPARE(Back(gui.w().LBL(10)), QColor(255, 255, 255));
    gui.Click(gui.w().OPT(5));
    QCOMPARE(Back(gui.w().LBL(10)), QColor(192, 64, 0));
}

void CommandsWindowTest::readout_data()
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
    QTest::newRow("a quarter in") << 0 << QPoint(67, 125) << "-2.92"
                                  << "2";
    QTest::newRow("one step left of the centre") << 0 << QPoint(247, 253) << "-0.04"
                                                 << "-0.04";
    QTest::newRow("zoom 100, corner") << 20 << QPoint(1, 1) << "-0.04"
                                      << "0.04";
    QTest::newRow("zoom 100, centre") << 20 << QPoint(250, 250) << "0"
                                      << "0";
}

void CommandsWindowTest::readout()
{
    QFETCH(int, zoomPosition);
    QFETCH(QPoint, pixel);
    QFETCH(QString, x);
    QFETCH(QString, y);

    Gui gui;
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

void CommandsWindowTest::accessKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("ticked"); // indicator box afterwards
    QTest::addColumn<bool>("clears");
    QTest::newRow("Alt+O draws the focal conic") << int(Qt::Key_O) << 2 << 0 << false;
    QTest::newRow("Alt+R draws the lemniscate family") << int(Qt::Key_R) << 6 << 1 << false;
    QTest::newRow("Alt+C draws the product oval") << int(Qt::Key_C) << 11 << 4 << false;
    QTest::newRow("Alt+L clears the lemniscate") << int(Qt::Key_L) << 10 << 1 << true;
}

void CommandsWindowTest::accessKeys()
{
    QFETCH(int, key);
    QFETCH(int, button);
    QFETCH(int, ticked);
    QFETCH(bool, clears);

    Gui gui;
    QVERIFY(gui.w().BTN(button)->text().contains('&'));
    if (clears)
        gui.Click(gui.w().BTN(6)); // something to clear
    QSignalSpy clicked(gui.w().BTN(button), &QPushButton::clicked);
    // From the text box that has the focus at open.
    QTest::keyClick(gui.w().TXT(0), static_cast<Qt::Key>(key), Qt::AltModifier);
    LORVANE_TRY_COMPARE(clicked.count(), 1, 5000);
    for (int i = 0; i <= 4; ++i)
        QCOMPARE(gui.w().chk(i)->isChecked(), i == ticked);
    if (clears)
        QCOMPARE(CountNotBlack(gui.Picture()), 0);
    else
        QVERIFY(CountNotBlack(gui.Picture()) > 0);
}

QTEST_MAIN(CommandsWindowTest)
#include "commands_window_test.moc"
