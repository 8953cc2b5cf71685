// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The X11 map hold waits for the server to resize the window unless the size the server holds is
// the fitted one up to the rounding of the scale: at a fractional scale one pixel a side is
// rounding, two are a resize still to come (a frame of one-pixel borders changes the client by
// two); at a whole scale there is no rounding, and a frame of one pixel is a resize to come.

#include "x11/map_hold.h"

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
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("same");
    QTest::newRow("150 %, equal") << QSize(1280, 750) << QSize(1280, 750) << 1.5 << true;
    QTest::newRow("150 %, one narrower") << QSize(1279, 750) << QSize(1280, 750) << 1.5 << true;
    QTest::newRow("150 %, one wider") << QSize(1281, 750) << QSize(1280, 750) << 1.5 << true;
    QTest::newRow("150 %, one lower") << QSize(1280, 749) << QSize(1280, 750) << 1.5 << true;
    QTest::newRow("150 %, one off each way") << QSize(1281, 749) << QSize(1280, 750) << 1.5 << true;
    QTest::newRow("150 %, two narrower") << QSize(1278, 750) << QSize(1280, 750) << 1.5 << false;
    QTest::newRow("150 %, two lower") << QSize(1280, 748) << QSize(1280, 750) << 1.5 << false;
    QTest::newRow("150 %, two taller") << QSize(1280, 752) << QSize(1280, 750) << 1.5 << false;
    QTest::newRow("125 %, one narrower") << QSize(1066, 666) << QSize(1067, 666) << 1.25 << true;
    QTest::newRow("100 %, equal") << QSize(853, 533) << QSize(853, 533) << 1.0 << true;
    QTest::newRow("100 %, a one-pixel side") << QSize(852, 533) << QSize(853, 533) << 1.0 << false;
    QTest::newRow("100 %, a one-pixel top") << QSize(853, 532) << QSize(853, 533) << 1.0 << false;
    QTest::newRow("200 %, one wider") << QSize(1707, 1066) << QSize(1706, 1066) << 2.0 << false;
    QTest::newRow("100 %, a title bar less") << QSize(851, 512) << QSize(853, 533) << 1.0 << false;
}

void MapHoldTest::sameUpToRounding()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, held);
    QFETCH(qreal, ratio);
    QFETCH(bool, same);
    QCOMPARE(SameUpToRounding(asked, held, ratio), same);
    QCOMPARE(SameUpToRounding(held, asked, ratio), same);
}

QTEST_APPLESS_MAIN(MapHoldTest)
#include "map_hold_test.moc"
