// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Run under a comma-decimal locale (see CMakeLists.txt), which QApplication switches the C
// library to: every text of the window, typed and read back through its widgets, still uses a
// point.

#include "gui_fixture.h"

#include <clocale>
#include <cstdio>

using namespace lorvane;
using namespace lorvane::test;

class CommaLocaleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsUseThePoint();
};

void CommaLocaleWindowTest::initTestCase()
{
    // QApplication has switched the C library to the environment's locale; make sure that
    // locale really writes a comma, or this test would prove nothing.
    QCOMPARE(QString(std::localeconv()->decimal_point), QString(","));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    QCOMPARE(QString(buf), QString("1,5"));
    QCOMPARE(QLocale().decimalPoint(), QString(","));
}

void CommaLocaleWindowTest::textsUseThePoint()
{
    Gui gui;
    QCOMPARE(gui.Text(0), QString("1.1"));

    // Written by a bar change, read back by the validation.
    gui.StepDown(gui.w().ZoomVSB());
    QCOMPARE(gui.Text(0), QString("1.096"));
    QCOMPARE(gui.Caption(4), QString("1.096"));

    // Typed with a point: read as the user means it; a comma ends the number.
    gui.Type(0, "2.5");
    gui.Type(1, "1,5");
    gui.Click(gui.w().BTN(2));
    QVERIFY(gui.messages.empty());
    QCOMPARE(gui.Caption(4), QString("2.5"));
    QCOMPARE(gui.Caption(5), QString("1"));
    QCOMPARE(gui.Caption(2), QString("5.25"));

    QTest::mouseMove(gui.w().windowHandle(), gui.w().Picture1()->mapTo(&gui.w(), QPoint(67, 125)));
    // The zoom is 10^0.1 now: x = -0.732 / 1.2589 in steps of 0.04.
    QCOMPARE(gui.Text(4), QString("-2.32"));
    QCOMPARE(gui.Text(5), QString("1.6"));
}

QTEST_MAIN(CommaLocaleWindowTest)
#include "comma_locale_window_test.moc"
