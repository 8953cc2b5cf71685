// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The client size under frames of every size, for the outer size the window asks for at 96 DPI
// (853 × 533 pixels, 12800 × 8000 twips) and the grid it holds there (840 × 500 pixels:
// 7495 + 24 × 213 = 12607 twips wide, 30 × 250 = 7500 high). Worked by hand: the client area is
// the asked size less the frame, but no smaller than the grid; the excess is what the client area
// grew by.

#include "frame_fitting.h"

#include <QTest>

using namespace lorvane;

class FrameFittingTest : public QObject {
    Q_OBJECT

private slots:
    void clientSize_data();
    void clientSize();
    void possibleFrame_data();
    void possibleFrame();
};

void FrameFittingTest::clientSize_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("excess");
    QTest::newRow("no frame") << QSize(0, 0) << QSize(853, 533) << QSize(0, 0);
    QTest::newRow("openbox, usual title bar") << QSize(2, 21) << QSize(851, 512) << QSize(0, 0);
    QTest::newRow("Wayland decoration, just fits")
        << QSize(6, 33) << QSize(847, 500) << QSize(0, 0);
    QTest::newRow("title bar one pixel too tall") << QSize(2, 34) << QSize(851, 500) << QSize(0, 1);
    QTest::newRow("openbox, 30-point title") << QSize(2, 57) << QSize(851, 500) << QSize(0, 24);
    QTest::newRow("frame one pixel too wide") << QSize(14, 0) << QSize(840, 533) << QSize(1, 0);
    QTest::newRow("frame with a shadow") << QSize(76, 97) << QSize(840, 500) << QSize(63, 64);
    QTest::newRow("read while reparenting") << QSize(-852, -532) << QSize(853, 533) << QSize(0, 0);
}

void FrameFittingTest::clientSize()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, client);
    QFETCH(QSize, excess);
    const FrameFit fit = FitFrame(QSize(853, 533), frame, QSize(840, 500));
    QCOMPARE(fit.client, client);
    QCOMPARE(fit.excess, excess);
}

// Sides as another X client may write them into _NET_FRAME_EXTENTS (32 bits each, read as
// unsigned) or as Qt holds them (int, a wrapped value negative), on a screen of 1280 × 1024.
void FrameFittingTest::possibleFrame_data()
{
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("bottom");
    QTest::addColumn<bool>("possible");
    QTest::newRow("none") << 0LL << 0LL << 0LL << 0LL << true;
    QTest::newRow("uneven, as late_frame_wm tells") << 3LL << 9LL << 28LL << 4LL << true;
    QTest::newRow("one-pixel left side") << 1LL << 0LL << 0LL << 0LL << true;
    QTest::newRow("sides that fill the screen") << 640LL << 640LL << 1000LL << 24LL << true;
    QTest::newRow("all ones, as 32 bits") << 0xffffffffLL << 0LL << 20LL << 0LL << false;
    QTest::newRow("largest int, twice") << 0x7fffffffLL << 0x7fffffffLL << 20LL << 0LL << false;
    QTest::newRow("the sign bit alone") << 0x80000000LL << 0LL << 0LL << 0LL << false;
    QTest::newRow("the sign bit, wrapped") << -0x80000000LL << 0LL << 0LL << 0LL << false;
    QTest::newRow("the sign bit at the bottom") << 0LL << 0LL << 20LL << 0x80000000LL << false;
    QTest::newRow("minus one, as Qt wraps all ones") << -1LL << 0LL << 20LL << 0LL << false;
    QTest::newRow("one side wider than the screen") << 1281LL << 0LL << 0LL << 0LL << false;
    QTest::newRow("one side taller than the screen") << 0LL << 0LL << 0LL << 1025LL << false;
    QTest::newRow("sides one past the width") << 641LL << 640LL << 0LL << 0LL << false;
    QTest::newRow("sides one past the height") << 0LL << 0LL << 1000LL << 25LL << false;
}

void FrameFittingTest::possibleFrame()
{
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    QFETCH(qint64, top);
    QFETCH(qint64, bottom);
    QFETCH(bool, possible);
    const std::optional<QMargins> frame =
        PossibleFrame(left, right, top, bottom, QSize(1280, 1024));
    QCOMPARE(frame.has_value(), possible);
    if (frame)
        QCOMPARE(*frame, QMargins(int(left), int(top), int(right), int(bottom)));
}

QTEST_MAIN(FrameFittingTest)
#include "frame_fitting_test.moc"
