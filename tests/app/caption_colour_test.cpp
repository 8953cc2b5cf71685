// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The caption colour a label takes for its background, on backgrounds chosen around the point
// where black and white contrast equally. Expectations worked outside the program, by WCAG 2's
// relative luminance in Python doubles:
//   lin = lambda n: n / 255 / 12.92 if n / 255 <= 0.04045 else ((n / 255 + 0.055) / 1.055) ** 2.4
//   l = 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)
//   black when (l + 0.05) / 0.05 >= 1.05 / (l + 0.05)
// Black and white contrast equally at l = 0.17913 (√0.0525 − 0.05).

#include "panel_label.h"

#include <QTest>

using namespace lorvane;

class CaptionColourTest : public QObject {
    Q_OBJECT

private slots:
    void blackOrWhite_data();
    void blackOrWhite();
};

void CaptionColourTest::blackOrWhite_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("caption");
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(Qt::white);
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(Qt::black);
    // l = 0.00143: channels under 0.04045 scale down by 12.92, they do not grow by it.
    QTest::newRow("dark blue, channels on the linear part")
        << QColor(0, 5, 15) << QColor(Qt::white);
    // l = 0.15735, contrasts 4.147 on black and 5.064 on white: both sides offset by 0.05.
    QTest::newRow("green a little darker than even") << QColor(0, 129, 15) << QColor(Qt::white);
    // l = 0.179134, contrasts 4.58268 on black and 4.58247 on white; its blue channel, 15, is on
    // the curved part (0.0588 > 0.04045), which gives the luminance that tips it to black.
    QTest::newRow("olive a hair lighter than even") << QColor(116, 123, 15) << QColor(Qt::black);
}

void CaptionColourTest::blackOrWhite()
{
    QFETCH(QColor, background);
    QFETCH(QColor, caption);
    QCOMPARE(CaptionColourOn(background), caption);
}

QTEST_MAIN(CaptionColourTest)
#include "caption_colour_test.moc"
