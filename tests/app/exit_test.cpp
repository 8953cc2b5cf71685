// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Closing the window, by its button, its access key or the title bar, ends the program.

#include "gui_fixture.h"

#include <QEventLoop>
#include <QPointer>
#include <QStyle>
#include <QTimer>

using namespace lorvane;
using namespace lorvane::test;

class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void closingEndsTheEventLoop_data();
    void closingEndsTheEventLoop();
    void windowTakesItsStyleWithIt();
};

void ExitTest::closingEndsTheEventLoop_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Exit button") << 0;
    QTest::newRow("Alt+X") << 1;
    QTest::newRow("title bar") << 2;
    // Qt's own quit on the last window's close is a posted event, and every event loop opened
    // after it throws it away, as a message box's does: the program ends all the same.
    QTest::newRow("title bar as a handler starts, a loop opened after it") << 3;
}

void ExitTest::closingEndsTheEventLoop()
{
    QFETCH(int, how);
    Gui gui;
    Form1Window& w = gui.w();
    QTimer::singleShot(0, &w, [&w, how] {
        switch (how) {
        case 0:
            QTest::mouseClick(w.BTN(7), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(w.TXT(0), Qt::Key_X, Qt::AltModifier);
            break;
        case 2:
            w.windowHandle()->close();
            break;
        default:
            w.SetHandlerObserver([&w](const EventGate::Call& call, bool entering) {
                if (!entering || call.name != "BTN_Click")
                    return;
                w.windowHandle()->close();
                QEventLoop loop;
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
                loop.exec();
            });
            QTest::mouseClick(w.BTN(10), Qt::LeftButton);
            break;
        }
    });
    // Only a guard against a hang: a program that does not end fails with 1.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(30000);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w.isVisible());
}

void ExitTest::windowTakesItsStyleWithIt()
{
    // The window's own style, shared by its controls, goes when the window goes: nothing of it
    // is left at exit.
    Gui gui;
    const QPointer<QStyle> style = gui.w().style();
    QVERIFY(!style.isNull());
    QVERIFY(style != QApplication::style());
    QCOMPARE(gui.w().BTN(7)->style(), style.data());
    gui.window.reset();
    QVERIFY(style.isNull());
}

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
