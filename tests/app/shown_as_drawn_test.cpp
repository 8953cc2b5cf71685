// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Repaints cover only what changed: a moved thumb where it was and where it is, the picture
// what was drawn or cleared. What the screen shows must still be each bar drawn afresh and the
// picture's whole image, after every kind of change.

#include "gui_fixture.h"

#include <QPaintEvent>
#include <QScreen>

#include <algorithm>
#include <array>

#include <functional>
#include <vector>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The bar as the window's screen shows it, and the bar drawn from nothing at this moment.
QImage Shown(const QWidget* bar)
{
    const QPoint at = bar->mapTo(bar->window(), QPoint(0, 0));
    return bar->screen()
        ->grabWindow(bar->window()->winId(), at.x(), at.y(), bar->width(), bar->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Fresh(QWidget* bar)
{
    return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ShownAsDrawnTest : public QObject {
    Q_OBJECT

private slots:
    void shownAsDrawnAfterEveryMove_data();
    void shownAsDrawnAfterEveryMove();
    void barsPaintEveryPixel();
    void stepRepaintsTheThumbAndTheArrow_data();
    void stepRepaintsTheThumbAndTheArrow();
    void pictureShownWhole_data();
    void pictureShownWhole();
};

using Move = std::function<void(Gui&, PanelScrollBar*)>;
Q_DECLARE_METATYPE(Move)

void ShownAsDrawnTest::shownAsDrawnAfterEveryMove_data()
{
    QTest::addColumn<int>("bar"); // 0, 1: vsb(0), vsb(1); 2: ZoomVSB
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("times");

    const Move down = [](Gui& g, PanelScrollBar* b) { g.StepDown(b); };
    const Move up = [](Gui& g, PanelScrollBar* b) { g.StepUp(b); };
    const Move pageDown = [](Gui& g, PanelScrollBar* b) {
        g.ClickPart(b, QStyle::SC_ScrollBarAddPage);
    };
    const Move pageUp = [](Gui& g, PanelScrollBar* b) {
        g.ClickPart(b, QStyle::SC_ScrollBarSubPage);
    };
    QTest::newRow("a arrow down") << 0 << down << 3;
    QTest::newRow("f arrow up") << 1 << up << 3;
    QTest::newRow("zoom arrow down") << 2 << down << 2;
    QTest::newRow("a trough down to the end and on") << 0 << pageDown << 12;
    QTest::newRow("f trough up to the end and on") << 1 << pageUp << 12;
    // Validation sets both parameter bars from code inside the click.
    QTest::newRow("both bars from typed values") << 0 << Move([](Gui& g, PanelScrollBar*) {
        g.Type(0, "2");
        g.Type(1, "1.5");
        g.Click(g.w().BTN(2));
    }) << 1;
    QTest::newRow("both bars to their ends from typed values")
        << 0 << Move([](Gui& g, PanelScrollBar*) {
               g.Type(0, "10");
               g.Type(1, "0.1");
               g.Click(g.w().BTN(2));
           })
        << 1;
    // The pointer on an arrow repaints that arrow alone, so where the thumb is shown is not
    // known at the next move from code.
    QTest::newRow("typed value after the pointer rested on an arrow")
        << 0 << Move([](Gui& g, PanelScrollBar* b) {
               const QPoint arrow = b->PartRect(QStyle::SC_ScrollBarAddLine).center();
               QTest::mouseMove(b, arrow);
               QApplication::processEvents();
               QTest::mouseMove(b, b->PartRect(QStyle::SC_ScrollBarSubLine).center());
               QApplication::processEvents();
               g.Type(0, b->value() > 50 ? "1" : "5");
               g.Click(g.w().BTN(2));
           })
        << 2;
    QTest::newRow("back from the end by the arrow") << 1 << Move([](Gui& g, PanelScrollBar* b) {
        if (b->value() != b->maximum())
            b->setValue(b->maximum());
        g.StepUp(b);
    }) << 2;
}

void ShownAsDrawnTest::shownAsDrawnAfterEveryMove()
{
    QFETCH(int, bar);
    QFETCH(Move, move);
    QFETCH(int, times);
    Gui gui;
    Form1Window& w = gui.w();
    const std::array<PanelScrollBar*, 3> bars{w.vsb(0), w.vsb(1), w.ZoomVSB()};
    QApplication::processEvents();
    for (int i = 0; i < times; ++i) {
        const int before = bars[static_cast<std::size_t>(bar)]->value();
        move(gui, bars[static_cast<std::size_t>(bar)]);
        QApplication::processEvents();
        if (i == 0)
            QVERIFY(bars[static_cast<std::size_t>(bar)]->value() != before);
        for (PanelScrollBar* b : bars)
            QCOMPARE(Shown(b), Fresh(b));
    }
}

// The bars are painted without the window beneath them first: the style must cover them whole,
// at rest, with the thumb anywhere, and with an arrow held down.
void ShownAsDrawnTest::barsPaintEveryPixel()
{
    Gui gui;
    Form1Window& w = gui.w();
    const QRgb unpainted = qRgb(255, 0, 255);
    for (PanelScrollBar* bar : {w.vsb(0), w.vsb(1), w.ZoomVSB(), w.VScroll3()}) {
        for (int value : {bar->minimum(), 0, 37, bar->maximum()}) {
            bar->setValue(value);
            for (bool pressed : {false, true}) {
                const QPoint arrow = bar->PartRect(QStyle::SC_ScrollBarSubLine).center();
                if (pressed)
                    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
                QImage image(bar->size(), QImage::Format_RGB32);
                image.fill(unpainted);
                bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
                if (pressed) {
                    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
                    bar->setValue(value);
                }
                QCOMPARE(CountColour(image, QColor(unpainted)), 0);
            }
        }
    }
}

// An arrow's step repaints the arrow, drawn pressed and released, and the thumb where it was and
// where it is, with the pixel of frame the style draws beyond it: never the whole bar, and no
// part of a paint 96 rows or more, which Qt's raster engine would fill on its thread pool.
void ShownAsDrawnTest::stepRepaintsTheThumbAndTheArrow_data()
{
    QTest::addColumn<int>("bar"); // 0, 1: vsb(0), vsb(1); 2: ZoomVSB
    QTest::addColumn<bool>("down");
    QTest::newRow("a down") << 0 << true;
    QTest::newRow("a up") << 0 << false;
    QTest::newRow("f down") << 1 << true;
    QTest::newRow("f up") << 1 << false;
    QTest::newRow("zoom down") << 2 << true;
}

namespace {

class PaintRegions : public QObject {
public:
    QRegion painted;
    int tallest = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRegion r = static_cast<QPaintEvent*>(event)->region();
            painted += r;
            for (const QRect& part : r)
                tallest = std::max(tallest, part.height());
        }
        return false;
    }
};

} // namespace

void ShownAsDrawnTest::stepRepaintsTheThumbAndTheArrow()
{
    QFETCH(int, bar);
    QFETCH(bool, down);
    Gui gui;
    Form1Window& w = gui.w();
    PanelScrollBar* b = std::array<PanelScrollBar*, 3>{w.vsb(0), w.vsb(1),
                                                       w.ZoomVSB()}[static_cast<std::size_t>(bar)];
    // Away from the ends, where the bar is repainted whole, and shown once since.
    b->setValue((b->minimum() + b->maximum()) / 2);
    QApplication::processEvents();
    gui.StepDown(b);
    QApplication::processEvents();
    const int before = b->value();
    const QStyle::SubControl arrow =
        down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
    const QRect wasThumb = b->PartRect(QStyle::SC_ScrollBarSlider);
    PaintRegions regions;
    b->installEventFilter(&regions);
    (down ? gui.StepDown(b) : gui.StepUp(b));
    QApplication::processEvents();
    b->removeEventFilter(&regions);
    QVERIFY(b->value() != before);
    const QRect isThumb = b->PartRect(QStyle::SC_ScrollBarSlider);
    const auto across = [b](const QRect& thumb) {
        return QRect(0, thumb.top() - 1, b->width(), thumb.height() + 2);
    };
    const QRegion allowed = QRegion(across(wasThumb)) + across(isThumb) + b->PartRect(arrow);
    QVERIFY(!regions.painted.isEmpty());
    QCOMPARE(regions.painted.subtracted(allowed), QRegion());
    QVERIFY2(regions.tallest * b->devicePixelRatioF() < 96,
             qPrintable(QString::number(regions.tallest)));
}

using Action = std::function<void(Gui&)>;
Q_DECLARE_METATYPE(Action)

void ShownAsDrawnTest::pictureShownWhole_data()
{
    QTest::addColumn<std::vector<Action>>("actions");
    const Action conic = [](Gui& g) { g.Click(g.w().BTN(2)); };
    const Action oval = [](Gui& g) { g.Click(g.w().BTN(11)); };
    const Action lemniscate = [](Gui& g) { g.Click(g.w().BTN(6)); };
    const Action clear = [](Gui& g) { g.Click(g.w().BTN(10)); };
    const Action zoomIn = [](Gui& g) { g.StepDown(g.w().ZoomVSB()); };
    const Action bigger = [](Gui& g) {
        g.Type(0, "9");
        g.Click(g.w().BTN(2));
    };
    const Action red = [](Gui& g) { g.Click(g.w().OPT(0)); };
    QTest::newRow("conic, then cleared") << std::vector<Action>{conic, clear};
    QTest::newRow("a larger conic over a smaller") << std::vector<Action>{conic, bigger};
    QTest::newRow("zoomed in on the oval") << std::vector<Action>{oval, zoomIn, zoomIn};
    QTest::newRow("hyperbolas, cleared, another colour")
        << std::vector<Action>{lemniscate, clear, red, conic};
    QTest::newRow("every family in turn")
        << std::vector<Action>{conic, lemniscate, oval, clear, oval};
}

void ShownAsDrawnTest::pictureShownWhole()
{
    QFETCH(std::vector<Action>, actions);
    Gui gui;
    QApplication::processEvents();
    PictureWidget* picture = gui.w().Picture1();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actions[i](gui);
        QApplication::processEvents();
        QCOMPARE(Shown(picture), gui.Picture());
    }
}

QTEST_MAIN(ShownAsDrawnTest)
#include "shown_as_drawn_test.moc"
