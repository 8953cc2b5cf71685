// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The one dispatch of every drawing and the bar handlers, end to end through the widgets: the
// re-entrant validation, the texts it writes, the bars it moves and what stays on the picture.

#include "gui_fixture.h"

#include <cmath>
#include <utility>

using namespace lorvane;
using namespace lorvane::test;

namespace {

constexpr long ConicPoints = 360;

} // namespace

class RedrawDispatchTest : public QObject {
    Q_OBJECT

private slots:
    void goClickAfterTypingAndZoomStep();
    void firstGoClickAfterStartUp();
    void firstZoomStepAfterStartUp();
    void goWithoutBarMovesAddsToThePicture();
    void barMoveClearsAnEarlierDrawing();
    void lemniscateNeverValidates();
    void barNotifications_data();
    void barNotifications();
    void draggedThumbNotifiesOnRelease();
    void barEnds();
    void oneClickIsOneStepAlsoWithTheMessage();
};

void RedrawDispatchTest::goClickAfterTypingAndZoomStep()
{
    Gui gui;
    Form1Window& w = gui.w();

    // A go click after typing: the first bar it moves keeps its typed text, the second is
    // rewritten from its new position, and the conic is traced three times over itself.
    gui.Type(0, "2");
    gui.Type(1, "1.5");
    long before = gui.Points();
    gui.Click(w.BTN(2));
    QVERIFY(gui.messages.empty());
    QCOMPARE(gui.Text(0), QString("2"));
    QCOMPARE(gui.Text(1), QString("1.514"));
    QCOMPARE(w.vsb(0)->value(), 30);
    QCOMPARE(w.vsb(1)->value(), 18);
    QCOMPARE(gui.Caption(2), QString("1.708"));
    QCOMPARE(gui.Caption(4), QString("2"));
    QCOMPARE(gui.Caption(5), QString("1.514"));
    QVERIFY(w.chk(0)->isChecked());
    for (int i : {1, 2, 3, 4})
        QVERIFY(!w.chk(i)->isChecked());
    QCOMPARE(gui.Points() - before, 3 * ConicPoints);
    QCOMPARE(w.State().ParamA, 2.0);
    QCOMPARE(w.State().ParamF, 1.514);
    QCOMPARE(w.State().BtnRedraw, False);
    QCOMPARE(gui.Picture(), ReferenceConic(w, 2.0, 1.514));

    // Then a zoom step after typing 3: the typed value becomes the text of its position.
    gui.Type(0, "3");
    before = gui.Points();
    gui.StepDown(w.ZoomVSB());
    QVERIFY(gui.messages.empty());
    QCOMPARE(w.ZoomVSB()->value(), 1);
    QCOMPARE(w.State().Zoom, std::pow(10.0, 0.1));
    QCOMPARE(gui.Text(0), QString("3.02"));
    QCOMPARE(gui.Text(1), QString("1.514"));
    QCOMPARE(w.vsb(0)->value(), 48);
    QCOMPARE(w.vsb(1)->value(), 18);
    QCOMPARE(gui.Caption(2), QString("6.828"));
    QCOMPARE(gui.Caption(4), QString("3.02"));
    QCOMPARE(gui.Caption(5), QString("1.514"));
    QCOMPARE(gui.Points() - before, 2 * ConicPoints);
    QCOMPARE(gui.Picture(), ReferenceConic(w, 3.02, 1.514));
}

void RedrawDispatchTest::firstGoClickAfterStartUp()
{
    Gui gui;
    gui.Click(gui.w().BTN(2));
    QCOMPARE(gui.w().vsb(0)->value(), 4);
    QCOMPARE(gui.w().vsb(1)->value(), 0);
    QCOMPARE(gui.Text(0), QString("1.1"));
    QCOMPARE(gui.Text(1), QString("1"));
    QCOMPARE(gui.Caption(2), QString("0.21"));
    QCOMPARE(gui.Caption(4), QString("1.1"));
    QCOMPARE(gui.Picture(), ReferenceConic(gui.w(), 1.1, 1.0));
}

void RedrawDispatchTest::firstZoomStepAfterStartUp()
{
    // CurveType starts at the conic: the first bar change draws it and ticks its box.
    Gui gui;
    gui.StepDown(gui.w().ZoomVSB());
    QCOMPARE(gui.w().vsb(0)->value(), 4);
    QCOMPARE(gui.Text(0), QString("1.096"));
    QCOMPARE(gui.Caption(4), QString("1.096"));
    // Ticked by the nested change of vsb(0), not by the zoom handler.
    QVERIFY(gui.w().chk(0)->isChecked());
    QCOMPARE(gui.Picture(), ReferenceConic(gui.w(), 1.096, 1.0));
}

void RedrawDispatchTest::goWithoutBarMovesAddsToThePicture()
{
    Gui gui;
    gui.Type(0, "1");
    gui.Click(gui.w().BTN(6)); // lemniscate family first
    gui.Type(1, "0.5");
    gui.Type(0, "1");
    // a = 1 and f = 0.5 at positions 0 and -30: only f's bar moves, and that clears.
    gui.Click(gui.w().BTN(2));
    QCOMPARE(gui.w().vsb(1)->value(), -30);
    const QImage once = gui.Picture();
    QCOMPARE(once, ReferenceConic(gui.w(), 1.0, 0.5));

    // Now nothing moves: the same conic lands on the same pixels, nothing is cleared.
    const long before = gui.Points();
    gui.Click(gui.w().BTN(2));
    QCOMPARE(gui.Points() - before, ConicPoints);
    QCOMPARE(gui.Picture(), once);

    // And a different family is laid over it.
    gui.Click(gui.w().BTN(6));
    QCOMPARE(gui.Picture(), Reference(gui.w(), White, [](PlotContext& ctx) {
                 Conic(1.0, 0.5)(ctx);
                 Lemniscate(ctx);
             }));
}

void RedrawDispatchTest::barMoveClearsAnEarlierDrawing()
{
    // After a lemniscate drawing the start-up texts move vsb(0) from 0 to 4, which clears.
    Gui gui;
    gui.Click(gui.w().BTN(6));
    gui.Click(gui.w().BTN(2));
    QCOMPARE(gui.Picture(), ReferenceConic(gui.w(), 1.1, 1.0));
}

void RedrawDispatchTest::lemniscateNeverValidates()
{
    Gui gui;
    gui.Type(0, "abc");
    gui.Click(gui.w().BTN(6));
    QVERIFY(gui.messages.empty());
    QCOMPARE(gui.Text(0), QString("abc"));
    QVERIFY(gui.w().chk(1)->isChecked());
    QCOMPARE(gui.Picture(), Reference(gui.w(), White, Lemniscate));

    // A bar change with the lemniscate selected clears and redraws it, still unvalidated.
    gui.StepDown(gui.w().vsb(1));
    QVERIFY(gui.messages.empty());
    QCOMPARE(gui.Text(0), QString("abc"));
    QCOMPARE(gui.Text(1), QString("1.023"));
    QCOMPARE(gui.Picture(), Reference(gui.w(), White, Lemniscate));
}

void RedrawDispatchTest::barNotifications_data()
{
    QTest::addColumn<int>(
        "action"); // 0 down arrow, 1 up arrow, 2 trough below, 3 key down, 4 key up
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("down arrow") << 0 << 1 << "1.023";
    QTest::newRow("up arrow") << 1 << -1 << "0.977";
    QTest::newRow("trough below the thumb") << 2 << 1 << "1.023";
    QTest::newRow("arrow key down") << 3 << 1 << "1.023";
    QTest::newRow("arrow key up") << 4 << -1 << "0.977";
}

void RedrawDispatchTest::barNotifications()
{
    QFETCH(int, action);
    QFETCH(int, position);
    QFETCH(QString, text);

    Gui gui;
    PanelScrollBar* bar = gui.w().vsb(1);
    switch (action) {
    case 0:
        gui.StepDown(bar);
        break;
    case 1:
        gui.StepUp(bar);
        break;
    case 2: {
        const QRect thumb = bar->PartRect(QStyle::SC_ScrollBarSlider);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.center().x(), thumb.bottom() + 20));
        break;
    }
    default:
        bar->setFocus();
        QTest::keyClick(bar, action == 3 ? Qt::Key_Down : Qt::Key_Up);
        break;
    }
    QCOMPARE(bar->value(), position);
    QCOMPARE(gui.Text(1), text);
    // One change, one redraw: the nested one for a's bar (0 to 4) and the outer one.
    QCOMPARE(gui.Points(), 2 * ConicPoints);
}

void RedrawDispatchTest::draggedThumbNotifiesOnRelease()
{
    Gui gui;
    PanelScrollBar* bar = gui.w().vsb(1);
    const QPoint grab = bar->PartRect(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    for (int dy = 10; dy <= 60; dy += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(0, dy)),
                         QPointF(bar->mapToGlobal(grab + QPoint(0, dy))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QVERIFY(bar->sliderPosition() > 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(gui.Text(1), QString("1"));
    QCOMPARE(gui.Points(), 0L);

    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(0, 60));
    const int p = bar->value();
    QVERIFY(p > 0);
    const double f = Round3(std::pow(10.0, p / 100.0));
    QCOMPARE(gui.Text(1), QString::fromStdString(GeneralText64(f)));
    QCOMPARE(gui.Picture(), ReferenceConic(gui.w(), 1.096, f));
}

void RedrawDispatchTest::barEnds()
{
    Gui gui;
    PanelScrollBar* f = gui.w().vsb(1);
    f->setFocus();
    QTest::keyClick(f, Qt::Key_End);
    QCOMPARE(f->value(), 100);
    QCOMPARE(gui.Text(1), QString("10"));
    QCOMPARE(gui.Caption(5), QString("10"));

    PanelScrollBar* zoom = gui.w().ZoomVSB();
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Home);
    QCOMPARE(gui.w().State().Zoom, 1e-10);
    QTest::keyClick(zoom, Qt::Key_End);
    QCOMPARE(gui.w().State().Zoom, 1e10);
    // Cleared and redrawn at that zoom.
    QCOMPARE(gui.Picture(), ReferenceConic(gui.w(), 1.096, 10.0));
}

void RedrawDispatchTest::oneClickIsOneStepAlsoWithTheMessage()
{
    // The message opens inside the arrow press and stays open past the repeat's delay, as a
    // user reads it; the bar must not go on repeating behind it.
    Gui gui;
    PanelScrollBar* bar = gui.w().vsb(0);
    bool read = false;
    gui.onMessage = [&read, bar](QMessageBox&) {
        if (!std::exchange(read, true))
            LetRepeat(*bar);
    };
    gui.Type(1, "abc");
    const QPoint arrow = bar->PartRect(QStyle::SC_ScrollBarAddLine).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    QVERIFY(DeliverPosted());
    QCOMPARE(gui.messages.size(), 1U);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(gui.Text(0), QString("1.023"));
    QCOMPARE(gui.Text(1), QString("1"));
}

QTEST_MAIN(RedrawDispatchTest)
#include "redraw_dispatch_test.moc"
