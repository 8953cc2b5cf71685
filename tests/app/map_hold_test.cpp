// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The X11 map hold waits for the server to resize the window unless the size the server holds is
// the fitted one up to the rounding of a fractional scale: one pixel a side is rounding, two are
// a resize still to come (a frame of one-pixel borders changes the client by two).

#include "x11_map_hold.h"

#include <QTest>

using namespace lorvane;

class MapHoldTest : public QObject {
    Q_OBJECT

private slots:
    void sameUpToRounding_data();
    void sameUpToRounding();
};

void MapHoldTest::sameUpToRounding_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("held");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << QSize(1280, 750) << QSize(1280, 750) << true;
    QTest::newRow("one narrower") << QSize(1279, 750) << QSize(1280, 750) << true;
    QTest::newRow("one wider") << QSize(1281, 750) << QSize(1280, 750) << true;
    QTest::newRow("one lower") << QSize(1280, 749) << QSize(1280, 750) << true;
    QTest::newRow("one off each way") << QSize(1281, 749) << QSize(1280, 750) << true;
    QTest::newRow("two narrower") << QSize(1278, 750) << QSize(1280, 750) << false;
    QTest::newRow("two lower") << QSize(1280, 748) << QSize(1280, 750) << false;
    QTest::newRow("two taller") << QSize(1280, 752) << QSize(1280, 750) << false;
    QTest::newRow("a title bar less") << QSize(851, 512) << QSize(853, 533) << false;
}

void MapHoldTest::sameUpToRounding()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, held);
    QFETCH(bool, same);
    QCOMPARE(SameUpToRounding(asked, held), same);
    QCOMPARE(SameUpToRounding(held, asked), same);
}

QTEST_APPLESS_MAIN(MapHoldTest)
#include "map_hold_test.moc"
