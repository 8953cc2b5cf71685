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

QTEST_MAIN(FrameFittingTest)
#include "frame_fitting_test.moc"
