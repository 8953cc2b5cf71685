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
#include "window_style.h"

#include <QTest>

#include <cstdlib>

using namespace lorvane;

class CaptionColourTest : public QObject {
    Q_OBJECT

private slots:
    void blackOrWhite_data();
    void blackOrWhite();
    void boxBoundary_data();
    void boxBoundary();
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

// The boundary of a check box or an option ring: of the 32 steps from the panel colour to the
// text colour, the first that stands 4.5 : 1 from the panel, else black or white, whichever
// stands further. Worked in Python as above, on QColor's 16-bit channels (round(v * 65535)),
// each step's mix v = panel + (text - panel) * i / 32; the contrast of the step before is below
// 4.5 (4.444, 4.214, 4.265, 4.296 in the rows' order).
void CaptionColourTest::boxBoundary_data()
{
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("boundary");
    const auto rgb16 = [](quint16 r, quint16 g, quint16 b) {
        return QColor(QRgba64::fromRgba64(r, g, b, 65535));
    };
    // Step 18: 4.984 : 1.
    QTest::newRow("white panel, black text")
        << QColor(255, 255, 255) << QColor(0, 0, 0) << rgb16(28672, 28672, 28672);
    // Step 15: 4.725 : 1.
    QTest::newRow("black panel, white text")
        << QColor(0, 0, 0) << QColor(255, 255, 255) << rgb16(30720, 30720, 30720);
    // Step 18, each channel on its own way: 4.718 : 1.
    QTest::newRow("navy panel, yellow text")
        << QColor(0, 0, 128) << QColor(255, 255, 0) << rgb16(36863, 36863, 14392);
    // Step 19: 4.604 : 1.
    QTest::newRow("dark panel, light text")
        << QColor(0x30, 0x30, 0x30) << QColor(0xe0, 0xe0, 0xe0) << rgb16(39192, 39192, 39192);
    // Only the text colour itself, step 32, reaches 4.5: 4.742 : 1.
    QTest::newRow("white panel, text just dark enough")
        << QColor(255, 255, 255) << QColor(0x73, 0x73, 0x73) << rgb16(29555, 29555, 29555);
    // Step 30: 4.744 : 1. The panel's channels, 11 / 255 = 0.0431, lie just past the linear
    // part; taken as linear, step 29 would reach 4.5.
    QTest::newRow("near-black panel, grey text")
        << QColor(11, 11, 11) << QColor(132, 132, 132) << rgb16(31980, 31980, 31980);
    // No step reaches 4.5; black stands 5.317 : 1, white 3.949 : 1.
    QTest::newRow("grey text on a grey panel")
        << QColor(128, 128, 128) << QColor(140, 140, 140) << QColor(Qt::black);
    // Pink on teal reaches 4.5 at no step; black stands 4.399 : 1, white 4.773 : 1.
    QTest::newRow("teal panel, pink text")
        << QColor(0, 0x80, 0x80) << QColor(0xff, 0xc0, 0xcb) << QColor(Qt::white);
}

void CaptionColourTest::boxBoundary()
{
    QFETCH(QColor, panel);
    QFETCH(QColor, text);
    QFETCH(QColor, boundary);
    // Within one 16-bit step: Qt rounds a float channel its own way.
    const QRgba64 got = BoundaryColour(panel, text).rgba64();
    const QRgba64 want = boundary.rgba64();
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    QVERIFY2(near(got.red(), want.red()) && near(got.green(), want.green()) &&
                 near(got.blue(), want.blue()),
             qPrintable(QString("%1 %2 %3, not %4 %5 %6")
                            .arg(got.red())
                            .arg(got.green())
                            .arg(got.blue())
                            .arg(want.red())
                            .arg(want.green())
                            .arg(want.blue())));
}

QTEST_MAIN(CaptionColourTest)
#include "caption_colour_test.moc"
