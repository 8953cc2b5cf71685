// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The validation's message as the window shows it: the real, modal box, its title, text and one
// OK button, and what is read once it is answered; its text centred, read from its pixels.

#include "gui_fixture.h"
#include "try_wait.h"

#include <QLabel>

using namespace lorvane;
using namespace lorvane::test;

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void realMessageBox();
    // The columns holding the text's ink, as far from the box's left edge as from its right,
    // within a device pixel.
    void textCentred();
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

void MessageBoxTest::textCentred()
{
    Gui gui;
    QImage shot;
    QRect label;
    gui.onMessage = [&](QMessageBox& box) {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text != nullptr);
        label = text->geometry();
        shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        box.close();
    };
    gui.Type(0, "2");
    gui.Type(1, "abc"); // refused
    gui.Click(gui.w().BTN(2));
    LORVANE_TRY_VERIFY(!shot.isNull(), 5000);
    const double ratio = shot.devicePixelRatio();
    const QRgb back = shot.pixel(0, 0);
    // The text's rows only, so the OK button below does not count.
    const int top = qRound(label.top() * ratio);
    const int bottom = qRound(label.bottom() * ratio);
    int first = shot.width();
    int last = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != back) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    QVERIFY(last >= first);
    const int left = first;
    const int right = shot.width() - 1 - last;
    qInfo("message box text: %d px left, %d px right of %d", left, right, shot.width());
    QVERIFY2(std::abs(left - right) <= 1,
             qPrintable(QString("%1 against %2").arg(left).arg(right)));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
