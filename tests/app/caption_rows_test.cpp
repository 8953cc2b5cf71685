// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The labels' captions on the window's own pixels, at the scale and under the desktop style
// this run was started with (the labels keep their own colours under any of them): the
// two squeezed formulas as crisp as the same text drawn plain, clear of their cells' ends, and
// each row's ink centred in it, on one baseline. Ink is any pixel of a label's cell that is not
// its pink.
#include "gui_fixture.h"
#include "panel_label.h"

#include <QPainter>

namespace lorvane::test {

namespace {

const QRgb Pink = qRgb(255, 128, 128);

// Black ink on the pink the ink scan tells apart from it.
void BlackOnPink(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Pink);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
}

struct Cell {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
};

// The device pixels a label's logical rectangle covers, each edge rounded to the nearest.
Cell Find(const QRect& logical, double ratio)
{
    return {qRound(logical.left() * ratio), qRound((logical.right() + 1) * ratio) - 1,
            qRound(logical.top() * ratio), qRound((logical.bottom() + 1) * ratio) - 1};
}

struct Ink {
    QRect box;
    int pixels = 0;
    int dark = 0; // exactly the caption's black
};

Ink InkIn(const QImage& shot, const Cell& c)
{
    Ink ink;
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (p == Pink)
                continue;
            ++ink.pixels;
            ink.box |= QRect(x, y, 1, 1);
            if (p == qRgb(0, 0, 0))
                ++ink.dark;
        }
    return ink;
}

QString Palette()
{
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    return style.isEmpty() ? QStringLiteral("light") : style;
}

// The caption drawn plain by QPainter on pink, at the same scale and font, on a whole row.
double PlainShare(const QLabel& label, double ratio)
{
    const QFontMetricsF metrics(label.font(), &label);
    const int w = qCeil((metrics.horizontalAdvance(label.text()) + 8) * ratio);
    const int h = qCeil(metrics.height() * 2 * ratio);
    QImage image(w, h, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterY(qRound(label.logicalDpiY() / 0.0254));
    image.fill(Pink);
    {
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4, std::floor(metrics.ascent() * ratio + 2) / ratio),
                         label.text());
    }
    Cell all{0, w - 1, 0, h - 1};
    const Ink ink = InkIn(image, all);
    return ink.pixels > 0 ? static_cast<double>(ink.dark) / ink.pixels : 0.0;
}

} // namespace

class CaptionRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        gui_ = std::make_unique<Gui>();
        shot_ = gui_->w().grab().toImage().convertToFormat(QImage::Format_RGB32);
        ratio_ = shot_.devicePixelRatio();
    }
    void cleanupTestCase() { gui_.reset(); }

    void squeezed_data()
    {
        QTest::addColumn<int>("lbl");
        QTest::newRow("LBL(14)") << 14;
        QTest::newRow("LBL(15)") << 15;
    }

    // At least a logical pixel clear of either end, and a share of fully dark ink pixels within
    // 0.05 of the same caption's drawn plain: a squeeze that scales the glyphs smooths their
    // stems into grey (0.067 where plain has 0.127 at scale 1, 0.334 against 0.410 at 2).
    void squeezed()
    {
        QFETCH(int, lbl);
        QLabel* label = gui_->w().LBL(lbl);
        const Cell cell = Find(label->geometry(), ratio_);
        const Ink ink = InkIn(shot_, cell);
        QVERIFY(ink.pixels > 0);
        const int leftClear = ink.box.left() - cell.left;
        const int rightClear = cell.right - ink.box.right();
        const double share = static_cast<double>(ink.dark) / ink.pixels;
        const double plain = PlainShare(*label, ratio_);

        qInfo("%s x%.2f LBL(%d): clear %d left, %d right; dark share %.3f, plain %.3f",
              qPrintable(Palette()), ratio_, lbl, leftClear, rightClear, share, plain);
        const int clear = static_cast<int>(std::floor(ratio_));
        QVERIFY(leftClear >= clear);
        QVERIFY(rightClear >= clear);
        QVERIFY2(share >= plain - 0.05, qPrintable(QString("%1 against %2").arg(share).arg(plain)));
    }

    void rows_data()
    {
        QTest::addColumn<QList<int>>("labels");
        // Each row's labels.
        QTest::newRow("row 7") << QList<int>{11, 19};
        QTest::newRow("row 8") << QList<int>{12, 20};
        QTest::newRow("row 10") << QList<int>{0};
        QTest::newRow("row 12") << QList<int>{1, 2};
        QTest::newRow("row 13") << QList<int>{3};
        QTest::newRow("row 14") << QList<int>{4, 5};
        QTest::newRow("row 18") << QList<int>{13};
        QTest::newRow("row 20") << QList<int>{14};
        QTest::newRow("row 21") << QList<int>{15};
        QTest::newRow("row 25") << QList<int>{6};
        QTest::newRow("row 27") << QList<int>{7};
    }

    // The row's ink as many rows from the cell's top as from its bottom, within one; captions
    // without descenders on one baseline.
    void rows()
    {
        QFETCH(QList<int>, labels);
        int top = 0;
        int bottom = 0;
        QRect rowInk;
        std::vector<int> bottoms;
        for (const int lbl : labels) {
            QLabel* label = gui_->w().LBL(lbl);
            const Cell cell = Find(label->geometry(), ratio_);
            const Ink ink = InkIn(shot_, cell);
            QVERIFY(ink.pixels > 0);
            top = cell.top;
            bottom = cell.bottom;
            rowInk |= ink.box;
            static const QString descenders = QStringLiteral("gjpqy_(),");
            if (std::none_of(label->text().begin(), label->text().end(),
                             [](QChar ch) { return descenders.contains(ch); }))
                bottoms.push_back(ink.box.bottom());
        }
        const int above = rowInk.top() - top;
        const int below = bottom - rowInk.bottom();
        qInfo("%s x%.2f %s: %d rows, ink %d rows, %d above, %d below", qPrintable(Palette()),
              ratio_, QTest::currentDataTag(), bottom - top + 1, rowInk.height(), above, below);
        QVERIFY(std::abs(above - below) <= 1);
        // A round letter's overshoot may light one more row below the baseline.
        for (const int b : bottoms)
            QVERIFY(std::abs(b - bottoms.front()) <= 1);
    }

    void narrowedAlone_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("squeeze");
        // DejaVu Sans Mono has no condensed face: set closer by at most an eighth of its 12 px
        // size per letter, its 7.2 px advance narrows to 0.79 at most, so a narrower room is
        // met by the stretch alone. DejaVu Sans narrows in its condensed face.
        QTest::newRow("mono, letters closer") << QStringLiteral("DejaVu Sans Mono") << 0.9;
        QTest::newRow("mono, stretched to 0.7") << QStringLiteral("DejaVu Sans Mono") << 0.7;
        QTest::newRow("mono, stretched to 0.55") << QStringLiteral("DejaVu Sans Mono") << 0.55;
        QTest::newRow("sans, condensed face") << QStringLiteral("DejaVu Sans") << 0.8;
        // 0: the narrowest room a longer caption's ink fits at a stretch of 45 %, a little under
        // the narrowest scale of one half, kept for the ends' clearance; 46 % would overrun it.
        QTest::newRow("mono, the narrowest stretch") << QStringLiteral("DejaVu Sans Mono") << 0.0;
    }

    // A caption narrowed into a label of its own, in a family with or without a condensed face:
    // its ink a logical pixel clear of either end, and as wide as the room allows within a
    // twentieth (no face or stretch narrower than it needs).
    void narrowedAlone()
    {
        QFETCH(QString, family);
        QFETCH(double, squeeze);
        QWidget parent;
        PanelLabel label(&parent);
        QFont font(family);
        font.setPointSize(9);
        label.setFont(font);
        BlackOnPink(label);
        // Long enough for one percent of stretch to be more than the two pixels kept clear.
        const QString caption = squeeze == 0.0
                                    ? QStringLiteral("r^2 = f^2 - a^2 cos(2t) - f^4 + a^4 sin(2t)")
                                    : QStringLiteral("r^2 = f^2 - a^2 cos(2t)");
        const double plain = QFontMetricsF(font, &label).horizontalAdvance(caption);
        int width = qRound(plain * squeeze);
        if (squeeze == 0.0) {
            const auto inkAt = [&](int stretch) {
                QFont stretched = font;
                stretched.setStretch(stretch);
                return QFontMetricsF(stretched, &label).tightBoundingRect(caption).width();
            };
            // The room is the label's width less a pixel at either end.
            width = qCeil(inkAt(45) + 2.0);
            QVERIFY2(inkAt(46) > width, "46 % fits in the label as well");
        }
        label.setGeometry(0, 0, width, 17);
        label.SetCaption(caption);
        const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double ratio = shot.devicePixelRatio();
        const Ink ink = InkIn(shot, {0, shot.width() - 1, 0, shot.height() - 1});
        QVERIFY(ink.pixels > 0);
        const int clear = static_cast<int>(std::floor(ratio));
        const int leftClear = ink.box.left();
        const int rightClear = shot.width() - 1 - ink.box.right();
        qInfo("%s x%.2f %.2f of %.1f px: ink %d of %d device px, clear %d left, %d right",
              qPrintable(family), ratio, squeeze, plain, ink.box.width(), shot.width(), leftClear,
              rightClear);
        QVERIFY(leftClear >= clear);
        QVERIFY(rightClear >= clear);
        QVERIFY(ink.box.width() >= 0.95 * (shot.width() - 2 * clear - 2 * ratio));
    }

    // A narrowed caption whose label's font then grows from 9 to 12 points, as the panel sets
    // a label's size after its caption: drawn in the new size, its ink taller by about 12 / 9
    // (hinting moves either edge by up to a pixel), still inside the label.
    void narrowedThenResized()
    {
        QWidget parent;
        PanelLabel label(&parent);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(12);
        const QString caption = QStringLiteral("r^2 = f^2 - a^2 cos(2t)");
        const int width = qRound(QFontMetricsF(font, &label).horizontalAdvance(caption) * 0.7);
        font.setPointSize(9);
        label.setFont(font);
        BlackOnPink(label);
        label.setGeometry(0, 0, width, 24);
        label.SetCaption(caption);
        const auto inkNow = [&label] {
            const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
            return InkIn(shot, {0, shot.width() - 1, 0, shot.height() - 1});
        };
        const Ink small = inkNow();
        font.setPointSize(12);
        label.setFont(font);
        const Ink large = inkNow();
        const double ratio = label.devicePixelRatioF();
        qInfo("x%.2f: ink %d rows at 9 points, %d at 12", ratio, small.box.height(),
              large.box.height());
        QVERIFY(small.pixels > 0);
        QVERIFY(large.box.height() >= small.box.height() * 12.0 / 9.0 - 2 * ratio);
        QVERIFY(large.box.left() >= 0 && large.box.right() < qRound(width * ratio));
    }

private:
    std::unique_ptr<Gui> gui_;
    QImage shot_;
    double ratio_ = 1.0;
};

} // namespace lorvane::test

QTEST_MAIN(lorvane::test::CaptionRowsTest)
#include "caption_rows_test.moc"
