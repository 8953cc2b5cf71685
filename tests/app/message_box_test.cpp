// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The validation message as shown: its text centred in the box, read from the box's pixels.
#include "gui_fixture.h"

#include <QLabel>

namespace lorvane::test {

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // The columns holding the text's ink, as far from the box's left edge as from its right,
    // within a device pixel.
    void textCentred()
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
        QTRY_VERIFY(!shot.isNull());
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
};

} // namespace lorvane::test

QTEST_MAIN(lorvane::test::MessageBoxTest)
#include "message_box_test.moc"
