// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The validation's message as the window shows it: the real, modal box, its title, text and one
// OK button, and what is read once it is answered.

#include "gui_fixture.h"

using namespace lorvane;
using namespace lorvane::test;

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void realMessageBox();
};

void MessageBoxTest::realMessageBox()
{
    Gui gui;
    gui.w().SetMessagePresenter({}); // the real, modal box
    bool seen = false;
    QTimer::singleShot(0, &gui.w(), [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), QString("Lorvane1"));
        QCOMPARE(box->text(), QString("par are only 0<par<10 and not A=F"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->buttons().size(), 1);
        seen = true;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    gui.Type(0, "abc");
    gui.Click(gui.w().BTN(2));
    QVERIFY(seen);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(gui.Text(0), QString("1"));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
