// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// What the user reads and hears of the labels and controls beyond their places: the names a
// screen reader announces where a caption is a symbol, empty or missing (beside those the
// accessibility test covers), and long captions narrowed no more than they need, on the
// baseline of their row.

#include "gui_fixture.h"

#include <QAccessible>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

using namespace lorvane;
using namespace lorvane::test;

namespace {

QString Spoken(QWidget* widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->text(what) : QString();
}

// One panel label on its own at 12 points, shown, placed just wide enough for its caption.
struct LoneLabel {
    explicit LoneLabel(std::string_view caption)
        : widget(new PanelLabel(&parent)), label(widget, scale)
    {
        label.SetFontSize(12);
        label.SetCaption(caption);
        // Glyphs are placed at fractions of a pixel: the caption's width is fractional.
        need = static_cast<int>(
            std::ceil(QFontMetricsF(widget->font(), widget).horizontalAdvance(widget->text())));
        label.Move(0, 0, Twips(need), 250);
        parent.show();
    }

    // The label's width in twips for a caption room of `pixels`.
    [[nodiscard]] std::int16_t Twips(int pixels) const
    {
        return static_cast<std::int16_t>((pixels + 2 * widget->margin()) * 15);
    }

    QWidget parent;
    const TwipsScale scale{96.0, 96.0};
    PanelLabel* widget;
    QtLabel label;
    int need = 0;
};

// The bounding box of a shown label's caption ink, in device pixels.
QRect Ink(PanelLabel* widget)
{
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = widget->palette().color(QPalette::Window).rgb();
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class SpokenNamesTest : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void pictureTellsHowToReadCoordinates();
    void longCaptionsNarrowedOnlyAsNeeded();
    void captionNarrowingStopsAtHalfAndLeavesAFittingCaption();
    void narrowedCaptionFillsItsRoom_data();
    void narrowedCaptionFillsItsRoom();
    void shownCaptionFittedAgainAfterMoveOrFont_data();
    void shownCaptionFittedAgainAfterMoveOrFont();
    void captionsOfOneRowShareABaseline();
    void fittingCaptionCentredAndKeptInView();
    void fittingCaptionDrawnAsTheFontDrawsIt();
    void squeezedStrokesAllKept();
};

void SpokenNamesTest::names_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("sign of f") << "BTN" << 1 << "sign of f: +";
    QTest::newRow("function of theta") << "BTN" << 3 << "function of theta: COS theta";
    QTest::newRow("function of 2 theta") << "BTN" << 5 << "function of 2 theta: COS 2theta";
    QTest::newRow("colour sample") << "LBL" << 10 << "pen colour: white";
    QTest::newRow("conic box") << "chk" << 0 << "oval and twin curves selected";
    QTest::newRow("lemniscate box") << "chk" << 1 << "twin and remnis selected";
    QTest::newRow("oval box") << "chk" << 4 << "lorvane selected";
}

void SpokenNamesTest::names()
{
    QFETCH(QString, kind);
    QFETCH(int, index);
    QFETCH(QString, name);
    Gui gui;
    Form1Window& w = gui.w();
    QWidget* widget = kind == "BTN"   ? static_cast<QWidget*>(w.BTN(index))
                      : kind == "LBL" ? static_cast<QWidget*>(w.LBL(index))
                                      : static_cast<QWidget*>(w.chk(index));
    QCOMPARE(Spoken(widget), name);
}

void SpokenNamesTest::pictureTellsHowToReadCoordinates()
{
    Gui gui;
    QCOMPARE(Spoken(gui.w().Picture1(), QAccessible::Description),
             QString("Move the pointer over it to read x and y"));
}

void SpokenNamesTest::longCaptionsNarrowedOnlyAsNeeded()
{
    // A caption too wide for its label is drawn narrower until it fits, and no further: its ink
    // stays a pixel or more clear of either edge of its label, and comes within four of each.
    Gui gui;
    Form1Window& w = gui.w();
    int narrowed = 0;
    for (int i = 0; i <= 20; ++i) {
        auto* label = static_cast<PanelLabel*>(w.LBL(i));
        if (!label->isVisibleTo(&w) || label->CaptionScale() == 1.0)
            continue;
        ++narrowed;
        const QRect ink = Ink(label);
        const QString where = QStringLiteral("%1: ink %2 to %3 of %4")
                                  .arg(label->text())
                                  .arg(ink.left())
                                  .arg(ink.right())
                                  .arg(label->width());
        QVERIFY2(ink.left() >= 1 && ink.right() <= label->width() - 2, qPrintable(where));
        QVERIFY2(ink.left() <= 4 && ink.right() >= label->width() - 5, qPrintable(where));
    }
    QVERIFY(narrowed > 0); // the two long formulas at least
}

void SpokenNamesTest::captionNarrowingStopsAtHalfAndLeavesAFittingCaption()
{
    // One label on its own: a caption that fits exactly is not narrowed, and one far too long
    // for any narrowing stops at half width, where text stops being legible.
    LoneLabel lone("f^4-a^2");
    PanelLabel* widget = lone.widget;
    QtLabel& label = lone.label;
    QCOMPARE(widget->contentsRect().width() - 2 * widget->margin(), lone.need);
    QCOMPARE(widget->CaptionScale(), 1.0);

    label.SetCaption("(x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0 (x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0");
    QCOMPARE(widget->CaptionScale(), 0.5);
}

void SpokenNamesTest::narrowedCaptionFillsItsRoom_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("inkInPath"); // the plain caption's ink within its pen's path
    QTest::addColumn<bool>("dark");      // a dark background, so a white caption
    QTest::newRow("formula") << "(x^2+y^2)^2-2f^2" << true << false;
    QTest::newRow("formula, white") << "(x^2+y^2)^2-2f^2" << true << true;
    QTest::newRow("short formula") << "f^4-a^2" << true << false;
    QTest::newRow("row of dashes") << QString(26, '-') << true << false;
    // Ink a pixel beyond either end.
    QTest::newRow("underscores") << QString(20, '_') << false << false;
}

void SpokenNamesTest::narrowedCaptionFillsItsRoom()
{
    // For every room from half the caption's width to one pixel less than it, the ink fills the
    // room less a pixel clear at either end and one for the edges' smoothing (the widest that
    // fits, not more than two stretch steps of a hundredth narrower), on the plain caption's rows
    // (narrowed across only, its hinting kept); in the caption's colour; and inside the room: a
    // margin around the room shows any ink beyond it.
    QFETCH(QString, caption);
    QFETCH(bool, inkInPath);
    QFETCH(bool, dark);
    LoneLabel lone(caption.toStdString());
    if (dark)
        lone.label.SetBackColour(Rgb{0, 0, 128});
    const int background = qGray(lone.widget->palette().color(QPalette::Window).rgb());
    constexpr int m = 3;
    lone.widget->setMargin(m);
    lone.label.Move(0, 0, lone.Twips(lone.need), 250);
    const double width = QFontMetricsF(lone.widget->font(), lone.widget).horizontalAdvance(caption);
    const QRect plainInk = Ink(lone.widget);
    const int plain = plainInk.width();
    for (int room = (lone.need + 1) / 2; room < lone.need; ++room) {
        lone.label.Move(0, 0, lone.Twips(room), 250);
        const QRect ink = Ink(lone.widget);
        const QString where = QStringLiteral("room %1, ink %2 to %3")
                                  .arg(room)
                                  .arg(ink.left() - m)
                                  .arg(ink.right() - m);
        const double fits = std::min(room - 3.0, plain * room / width);
        QVERIFY2(ink.width() >= fits - 1.0 - plain / 50.0 && ink.width() <= room - 2,
                 qPrintable(where));
        if (inkInPath)
            QVERIFY2(ink.left() >= m + 1 && ink.right() <= m + room - 2, qPrintable(where));
        QVERIFY2(ink.top() == plainInk.top() && ink.bottom() == plainInk.bottom(),
                 qPrintable(where));
        // The ink furthest from the background is on the side of the caption's colour.
        const QImage shot = lone.widget->grab().toImage();
        int lightest = 0;
        int darkest = 255;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                lightest = std::max(lightest, qGray(shot.pixel(x, y)));
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            }
        QVERIFY2(dark ? lightest - background > background - darkest
                      : background - darkest > lightest - background,
                 qPrintable(where));
    }
}

void SpokenNamesTest::shownCaptionFittedAgainAfterMoveOrFont_data()
{
    // Each row starts from a shown label whose caption just fits at 12 points.
    QTest::addColumn<int>("widthPercent"); // of the width that just fits
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("moved narrower") << 70 << 12 << true;
    QTest::newRow("moved narrower, then as wide again") << 100 << 12 << false;
    QTest::newRow("font enlarged") << 100 << 15 << true;
}

void SpokenNamesTest::shownCaptionFittedAgainAfterMoveOrFont()
{
    QFETCH(int, widthPercent);
    QFETCH(int, points);
    QFETCH(bool, narrowed);
    LoneLabel lone("(x^2+y^2)^2-2f^2");
    PanelLabel* widget = lone.widget;
    QtLabel& label = lone.label;
    const int need = lone.need;
    const auto Twips = [&lone](int pixels) { return lone.Twips(pixels); };
    QCOMPARE(widget->CaptionScale(), 1.0);

    // Narrowed first, so that a row which widens again must undo it.
    label.Move(0, 0, Twips(need * 60 / 100), 250);
    QVERIFY(widget->CaptionScale() < 1.0);
    label.Move(0, 0, Twips(need * widthPercent / 100), 250);
    label.SetFontSize(static_cast<std::int16_t>(points));

    QCOMPARE(widget->font().pointSize(), points);
    QCOMPARE(widget->CaptionScale() < 1.0, narrowed);
    // Drawn as a label given that width and font from the start draws it.
    LoneLabel fresh("(x^2+y^2)^2-2f^2");
    fresh.label.SetFontSize(static_cast<std::int16_t>(points));
    fresh.label.Move(0, 0, Twips(need * widthPercent / 100), 250);
    QCOMPARE(Ink(widget), Ink(fresh.widget));
}

void SpokenNamesTest::captionsOfOneRowShareABaseline()
{
    // "ax" and "ay" have the same top of ink; "ay" reaches lower. Side by side in one row they
    // read as one line when their tops meet, the ink of both centred in the row; centred each on
    // its own ink, "ay" would sit higher. Alone in a row, "ax" is centred on its own ink.
    for (int cell : {17, 18, 24, 34}) {
        QWidget row;
        auto* ax = new PanelLabel(&row);
        auto* ay = new PanelLabel(&row);
        auto* alone = new PanelLabel(&row);
        ax->setText("ax");
        ay->setText("ay");
        alone->setText("ax");
        ax->setGeometry(0, 0, 40, cell);
        ay->setGeometry(40, 0, 40, cell);
        alone->setGeometry(80, cell, 40, cell);
        const QString where = QString::number(cell);
        const QRect inkX = Ink(ax);
        const QRect inkY = Ink(ay);
        const QRect inkAlone = Ink(alone);
        QVERIFY2(inkY.bottom() > inkX.bottom(), qPrintable(where));
        QVERIFY2(inkY.top() == inkX.top(), qPrintable(where));
        QVERIFY2(std::abs(inkX.top() - (cell - 1 - inkY.bottom())) <= 1, qPrintable(where));
        QVERIFY2(std::abs(inkAlone.top() - (cell - 1 - inkAlone.bottom())) <= 1, qPrintable(where));
    }
}

void SpokenNamesTest::fittingCaptionCentredAndKeptInView()
{
    // A caption that just fills its room starts at the room's left edge; four pixels more room
    // moves it two pixels right, half of the spare room on either side.
    LoneLabel lone("f^4-a^2");
    const QRect snug = Ink(lone.widget);
    lone.label.Move(0, 0, lone.Twips(lone.need + 4), 250);
    const QRect roomy = Ink(lone.widget);
    QCOMPARE(roomy.width(), snug.width());
    QCOMPARE(roomy.left() - snug.left(), 2);
}

void SpokenNamesTest::fittingCaptionDrawnAsTheFontDrawsIt()
{
    // A caption that fits is not resampled: it is the font's own glyphs, centred across its
    // room, on the baseline (a whole pixel) whose drawing puts the ink on the label's rows.
    LoneLabel lone("f^4-a^2");
    lone.label.Move(0, 0, lone.Twips(lone.need + 1), 250);
    const QImage shown = lone.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect ink = Ink(lone.widget);
    const double width =
        QFontMetricsF(lone.widget->font(), lone.widget).horizontalAdvance("f^4-a^2");
    const double left = (lone.widget->width() - width) / 2.0;
    bool found = false;
    for (int baseline = 0; baseline < shown.height() && !found; ++baseline) {
        QImage drawn(shown.size(), QImage::Format_RGB32);
        drawn.setDotsPerMeterY(qRound(lone.widget->logicalDpiY() / 0.0254));
        drawn.fill(lone.widget->palette().color(QPalette::Window));
        {
            QPainter painter(&drawn);
            painter.setFont(lone.widget->font());
            painter.setPen(lone.widget->palette().color(QPalette::WindowText));
            painter.drawText(QPointF(left, baseline), "f^4-a^2");
        }
        found = drawn == shown;
    }
    QVERIFY2(found, qPrintable(QStringLiteral("ink at (%1, %2)").arg(ink.left()).arg(ink.top())));
}

void SpokenNamesTest::squeezedStrokesAllKept()
{
    // Squeezed, every upright stroke of a row of them still shows, the faintest at least two
    // fifths as dark as the darkest: none thinned away by taking the plain drawing's columns
    // one by one, without smoothing between them (which leaves some a third as dark).
    const QString caption = QString("l ").repeated(19) + "l"; // gaps wide enough to stay open
    LoneLabel lone(caption.toStdString());
    const QRgb background = lone.widget->palette().color(QPalette::Window).rgb();
    for (int room = (lone.need + 1) / 2; room < lone.need; ++room) {
        lone.label.Move(0, 0, lone.Twips(room), 250);
        const QImage shot = lone.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int row = Ink(lone.widget).center().y();
        // Each stroke's darkness: a run of inked pixels along the middle row.
        std::vector<int> strokes;
        bool inStroke = false;
        for (int x = 0; x < shot.width(); ++x) {
            const int dark = qGray(background) - qGray(shot.pixel(x, row));
            if (dark > 0 && !inStroke)
                strokes.push_back(0);
            if (dark > 0)
                strokes.back() += dark;
            inStroke = dark > 0;
        }
        const QString where = QStringLiteral("room %1: %2 strokes").arg(room).arg(strokes.size());
        QVERIFY2(strokes.size() == 20, qPrintable(where));
        const auto [lightest, darkest] = std::minmax_element(strokes.begin(), strokes.end());
        QVERIFY2(*lightest * 5 >= *darkest * 2, qPrintable(where));
    }
}

QTEST_MAIN(SpokenNamesTest)
#include "spoken_names_test.moc"
