// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The font a squeezed caption is drawn in, against a search that measures every try: for each
// upright face of the font's weight (neither italic nor oblique), the
// widest letter spacing within an eighth of the font's size that fits, found by twelve halvings
// each measured; the face that needs the least change taken, the first of equals; where none fits
// that close, the stretch measured down from the label's scale until the ink fits. The program
// finds the same font with far fewer measures (a measure loads and shapes the caption); any other
// face, spacing or stretch would draw other pixels.

#include "panel_label.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace lorvane::test {

namespace {

// The DejaVu families name their slanted faces so.
bool Slanted(const QString& style)
{
    return style.contains(QStringLiteral("Oblique")) || style.contains(QStringLiteral("Italic"));
}

// Every try measured, in the order the halving makes them.
QFont EveryTryMeasured(const QFont& font, const QString& caption, double room, double scale,
                       const QPaintDevice* device)
{
    const auto ink = [&](const QFont& f) {
        return QFontMetricsF(f, device).tightBoundingRect(caption).width();
    };
    const double closest = QFontInfo(font).pixelSize() / 8.0;
    const QString family = QFontInfo(font).family();
    QFont best;
    double bestSpacing = closest;
    for (const QString& style : QFontDatabase::styles(family)) {
        if (Slanted(style) || QFontDatabase::weight(family, style) != font.weight())
            continue;
        QFont face = font;
        face.setStyleName(style);
        double low = -closest;
        double high = closest;
        face.setLetterSpacing(QFont::AbsoluteSpacing, low);
        if (ink(face) > room)
            continue;
        for (int step = 0; step < 12; ++step) {
            const double mid = (low + high) / 2.0;
            face.setLetterSpacing(QFont::AbsoluteSpacing, mid);
            if (ink(face) <= room)
                low = mid;
            else
                high = mid;
        }
        face.setLetterSpacing(QFont::AbsoluteSpacing, low);
        if (std::abs(low) < std::abs(bestSpacing)) {
            best = face;
            bestSpacing = low;
        }
    }
    if (std::abs(bestSpacing) < closest)
        return best;
    QFont narrow = font;
    for (int stretch = static_cast<int>(std::floor(scale * 100.0)); stretch >= 45; --stretch) {
        narrow.setStretch(stretch);
        if (ink(narrow) <= room)
            break;
    }
    return narrow;
}

QString Described(const QFont& f)
{
    return QStringLiteral("%1 '%2' spacing %3 stretch %4")
        .arg(f.family(), QFontInfo(f).styleName())
        .arg(f.letterSpacing())
        .arg(f.stretch());
}

// The label in the family at the size, drawn black on white so that its ink can be read.
QFont BlackOnWhite(PanelLabel& label, const QString& family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    return font;
}

} // namespace

class NarrowedFontTest : public QObject {
    Q_OBJECT

private slots:
    void asEveryTryMeasured_data();
    void asEveryTryMeasured();
    void labelDrawsWhatIsFound_data();
    void labelDrawsWhatIsFound();
    void scaleOfCaptionsOfLittleInk_data();
    void scaleOfCaptionsOfLittleInk();
    void narrowedFromAWholeDevicePixel_data();
    void narrowedFromAWholeDevicePixel();
};

void NarrowedFontTest::asEveryTryMeasured_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("caption");
    // DejaVu Sans has oblique and condensed faces (the panel's two formulas are drawn in it),
    // DejaVu Serif italic and condensed ones, DejaVu Sans Mono neither, so its captions end
    // letters closer or stretched.
    const QString conic = QStringLiteral("f^2*cos 2theta=r^2 + (f^4-a^2)/r^2");
    const QString oval = QStringLiteral("(x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0");
    QTest::newRow("sans 12 pt, conic") << QStringLiteral("DejaVu Sans") << 12 << conic;
    QTest::newRow("sans 12 pt, oval") << QStringLiteral("DejaVu Sans") << 12 << oval;
    QTest::newRow("sans 9 pt, oval") << QStringLiteral("DejaVu Sans") << 9 << oval;
    QTest::newRow("serif 12 pt, conic") << QStringLiteral("DejaVu Serif") << 12 << conic;
    QTest::newRow("mono 9 pt, short")
        << QStringLiteral("DejaVu Sans Mono") << 9 << QStringLiteral("r^2 = f^2 - a^2 cos(2t)");
    QTest::newRow("sans 12 pt, two letters")
        << QStringLiteral("DejaVu Sans") << 12 << QStringLiteral("ab");
    // One letter: no spacing moves its ink.
    QTest::newRow("sans 12 pt, one letter")
        << QStringLiteral("DejaVu Sans") << 12 << QStringLiteral("W");
    // A letter whose ink is narrower than its advance, in rooms between the two: every upright
    // face fits at any spacing, all settle alike, and the first of them is taken.
    QTest::newRow("sans 36 pt, one narrow letter")
        << QStringLiteral("DejaVu Sans") << 36 << QStringLiteral("l");
}

// Rooms from the caption's advance (a label narrows a caption whose advance does not
// fit; its ink, without the bearings, may still fit, letters set wider) down to a half of its
// ink, in steps of a third of a pixel for 12 pixels, then of about a hundredth of the ink, so that
// every face and spacing boundary is crossed.
void NarrowedFontTest::asEveryTryMeasured()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, caption);
    QFont font(family);
    font.setPointSize(points);
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(font, &device);
    const double ink = metrics.tightBoundingRect(caption).width();
    const double advance = metrics.horizontalAdvance(caption);
    int compared = 0;
    // Every third room a whole number of pixels, as a label's is: the ink, rounded up to whole
    // pixels, then fits exactly.
    const double top = std::floor(advance);
    for (int i = 0;; ++i) {
        const double room = i <= 36 ? top - i / 3.0 : top - 12.0 - (i - 36) * ink / 100.0;
        if (room <= ink / 2.0)
            break;
        const double scale = std::max(0.5, room / ink);
        const QFont want = EveryTryMeasured(font, caption, room, scale, &device);
        const QFont got = NarrowedFont(font, caption, room, scale, &device);
        QVERIFY2(QFontInfo(got).styleName() == QFontInfo(want).styleName() &&
                     !Slanted(QFontInfo(got).styleName()) &&
                     got.letterSpacing() == want.letterSpacing() && got.stretch() == want.stretch(),
                 qPrintable(QStringLiteral("room %1: %2, not %3")
                                .arg(room)
                                .arg(Described(got), Described(want))));
        ++compared;
    }
    QVERIFY(compared >= 10);
}

void NarrowedFontTest::labelDrawsWhatIsFound_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("squeeze");
    QTest::addColumn<QString>("caption");
    const QString formula = QStringLiteral("r^2 = f^2 - a^2 cos(2t)");
    QTest::newRow("sans, fits") << QStringLiteral("DejaVu Sans") << 12 << 1.05 << formula;
    QTest::newRow("sans, fits with a pixel to spare")
        << QStringLiteral("DejaVu Sans") << 12 << 1.01 << formula;
    // 64 letters of DejaVu Sans Mono's 7 + 14 / 64 px at 9 points: 462 px, a whole number, so
    // the cell is exactly as wide as the advance.
    QTest::newRow("mono, fits exactly")
        << QStringLiteral("DejaVu Sans Mono") << 9 << 1.0 << QString(64, QLatin1Char('x'));
    QTest::newRow("sans, letters closer") << QStringLiteral("DejaVu Sans") << 12 << 0.98 << formula;
    QTest::newRow("sans, condensed face") << QStringLiteral("DejaVu Sans") << 12 << 0.85 << formula;
    QTest::newRow("mono, letters closer")
        << QStringLiteral("DejaVu Sans Mono") << 9 << 0.92 << formula;
    QTest::newRow("mono, stretched") << QStringLiteral("DejaVu Sans Mono") << 9 << 0.7 << formula;
    QTest::newRow("mono, the narrowest scale")
        << QStringLiteral("DejaVu Sans Mono") << 9 << 0.3 << formula;
    QTest::newRow("mono, stretched further")
        << QStringLiteral("DejaVu Sans Mono") << 9 << 0.58 << formula;
}

// A label alone in a cell `squeeze` times its caption's advance: its scale as its comment gives
// it (1 where the advance fits, else the room over the ink less three pixels, or over the
// advance, whichever is less, never under a half), and its caption drawn in the font found for
// its room less a pixel at either end: the ink on its pixels as wide as that font's, within the
// pixel a glyph's smoothing may add.
void NarrowedFontTest::labelDrawsWhatIsFound()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(double, squeeze);
    QFETCH(QString, caption);
    QWidget parent;
    PanelLabel label(&parent);
    const QFont font = BlackOnWhite(label, family, points);
    const QFontMetricsF metrics(font, &label);
    const double advance = metrics.horizontalAdvance(caption);
    const double ink = metrics.tightBoundingRect(caption).width();
    const int width = qRound(advance * squeeze);
    if (squeeze == 1.0)
        QCOMPARE(width, advance);
    label.setGeometry(0, 0, width, 24);
    parent.show();
    label.SetCaption(caption);
    const double room = width;
    const double scale =
        advance <= room ? 1.0 : std::clamp(std::min((room - 3.0) / ink, room / advance), 0.5, 1.0);
    QCOMPARE(label.CaptionScale(), scale);
    // A caption that fits is drawn, and its ink measured, in the label's own font.
    if (scale == 1.0) {
        const QRectF own = metrics.tightBoundingRect(caption);
        QCOMPARE(label.RowInk().left(), own.left());
        QCOMPARE(label.RowInk().width(), own.width());
    }

    const QFont drawn =
        scale == 1.0 ? font : NarrowedFont(font, caption, room - 2.0, scale, &label);
    const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Hinted at another size, the glyphs of a scaled screen are not the measured ones scaled.
    if (shot.devicePixelRatio() != 1.0)
        QSKIP("the ink is compared at one device pixel to the logical pixel");
    int left = shot.width();
    int right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const double want = QFontMetricsF(drawn, &label).tightBoundingRect(caption).width();
    // Under the narrowest stretch, a caption this long still overruns its label, which cuts it.
    if (want > room)
        return;
    QVERIFY2(std::abs((right + 1 - left) - want) <= 1.0,
             qPrintable(QStringLiteral("ink %1 device px, %2 in %3")
                            .arg(right + 1 - left)
                            .arg(want)
                            .arg(Described(drawn))));
}

// Captions whose ink is narrow beside their advance, or nothing at all, in rooms narrower than
// the advance: a caption of no ink is scaled by its advance alone, and one whose ink leaves
// less than the three clear pixels takes the narrowest scale. The ink is measured first, so that
// a row stands for the case it names.
void NarrowedFontTest::scaleOfCaptionsOfLittleInk_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("ink");
    QTest::addColumn<bool>("byAdvance"); // else the narrowest scale, a half
    const QString sans = QStringLiteral("DejaVu Sans");
    const QString space = QStringLiteral(" ");
    // A space of 16 px DejaVu Sans is 5 + 5/64 px wide: 3 / 5.08 is 0.59, 4 / 5.08 is 0.79.
    QTest::newRow("a space in three pixels") << sans << 16 << space << 3 << 0.0 << true;
    QTest::newRow("a space in four pixels") << sans << 16 << space << 4 << 0.0 << true;
    // A bar of 8 px DejaVu Sans: 2 + 44/64 px of advance, one pixel of ink, so that the ink's
    // room, 2 less the 3 clear, is below nothing.
    QTest::newRow("a bar of one pixel's ink in two pixels")
        << sans << 8 << QStringLiteral("|") << 2 << 1.0 << false;
    // Spaces after a word: the ink fits with pixels to spare, the advance does not.
    QTest::newRow("a word and spaces")
        << sans << 16 << QStringLiteral("ab    ") << 30 << -1.0 << true;
}

void NarrowedFontTest::scaleOfCaptionsOfLittleInk()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(double, ink);
    QFETCH(bool, byAdvance);
    QWidget parent;
    PanelLabel label(&parent);
    QFont font(family);
    font.setPixelSize(pixels);
    label.setFont(font);
    label.setGeometry(0, 0, width, 24);
    label.setText(caption);
    QCOMPARE(label.contentsRect().width() - 2 * label.margin(), width);
    const QFontMetricsF metrics(font, &label);
    const double advance = metrics.horizontalAdvance(caption);
    const double measuredInk = metrics.tightBoundingRect(caption).width();
    QVERIFY(advance > width);
    if (ink >= 0.0)
        QCOMPARE(measuredInk, ink);
    else
        QVERIFY((width - 3.0) / measuredInk > width / advance);
    const double scale = label.CaptionScale();
    QCOMPARE(scale, byAdvance ? std::max(0.5, width / advance) : 0.5);
}

namespace {

// The smallest rectangle around the pixels that are not white.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

void NarrowedFontTest::narrowedFromAWholeDevicePixel_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("squeeze");
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    QTest::newRow("mono, letters closer") << mono << 9 << 0.92;
    QTest::newRow("mono, stretched") << mono << 9 << 0.7;
    QTest::newRow("sans, condensed face") << QStringLiteral("DejaVu Sans") << 12 << 0.85;
    QTest::newRow("sans, letters closer") << QStringLiteral("DejaVu Sans") << 12 << 0.98;
}

// A squeezed caption is drawn from a whole device pixel, a quarter of one below its baseline's
// row, at any device pixel ratio: its pixels are those of the same caption in the font found for
// it, drawn alone from such a point, wherever the label puts it.
void NarrowedFontTest::narrowedFromAWholeDevicePixel()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(double, squeeze);
    const QString caption = QStringLiteral("r^2 = f^2 - a^2 cos(2t)");
    QWidget parent;
    PanelLabel label(&parent);
    const QFont font = BlackOnWhite(label, family, points);
    const double advance = QFontMetricsF(font, &label).horizontalAdvance(caption);
    const int width = qRound(advance * squeeze);
    label.setGeometry(0, 0, width, 24);
    parent.show();
    label.SetCaption(caption);
    QVERIFY(label.CaptionScale() < 1.0);
    const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shot.devicePixelRatio();

    const QFont drawn = NarrowedFont(font, caption, width - 2.0, label.CaptionScale(), &label);
    const QRect shotInk = InkBox(shot);
    QVERIFY(!shotInk.isEmpty());
    const QImage seen = shot.copy(shotInk);
    // The engine places the letters from the pen's logical position, so that a whole device
    // pixel's place in a logical one counts too: five whole device pixels in a row take every
    // such place at the ratios tried (1, 1.25, 1.5 and 2).
    QStringList tried;
    for (int start = 8; start < 13; ++start) {
        QImage alone(shot.width() + 16, shot.height() + 16, QImage::Format_RGB32);
        alone.setDevicePixelRatio(ratio);
        alone.fill(Qt::white);
        {
            QPainter pen(&alone);
            pen.setFont(drawn);
            pen.setPen(Qt::black);
            pen.drawText(
                QPointF(start / ratio, (8.0 + std::ceil(shot.height() * 0.75) + 0.25) / ratio),
                caption);
        }
        const QRect aloneInk = InkBox(alone);
        if (alone.copy(aloneInk) == seen)
            return;
        tried
            << QStringLiteral("%1: %2x%3").arg(start).arg(aloneInk.width()).arg(aloneInk.height());
    }
    QFAIL(qPrintable(QStringLiteral("ink %1x%2 at x%3 matches none drawn from device pixels %4")
                         .arg(shotInk.width())
                         .arg(shotInk.height())
                         .arg(ratio)
                         .arg(tried.join(QStringLiteral(", ")))));
}

} // namespace lorvane::test

QTEST_MAIN(lorvane::test::NarrowedFontTest)
#include "narrowed_font_test.moc"
