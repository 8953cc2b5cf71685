// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The window's scroll bars as the user works them: each arrow, trough and key one notification,
// a dragged thumb on its release, the ends, and one step for one click with the message open.

#include "gui_fixture.h"

#include <cmath>
#include <utility>

using namespace lorvane;
using namespace lorvane::test;

namespace {

constexpr long ConicPoints = 360;

} // namespace

class ScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void barNotifications_data();
    void barNotifications();
    void draggedThumbNotifiesOnRelease();
    void barEnds();
    void oneClickIsOneStepAlsoWithTheMessage();
};

void ScrollBarTest::barNotifications_data()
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

void ScrollBarTest::barNotifications()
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

void ScrollBarTest::draggedThumbNotifiesOnRelease()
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

void ScrollBarTest::barEnds()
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

void ScrollBarTest::oneClickIsOneStepAlsoWithTheMessage()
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

QTEST_MAIN(ScrollBarTest)
#include "scroll_bar_test.moc"
