// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// A size forced on the real window from outside stays, with the layout unchanged, until a
// selector button is pressed; then the window returns to its fitted size and is laid out again
// from the size it then reports. The size is set past Qt, on the X server, as a window manager
// that ignores the size limits does.

#include "toolkit_boundary.h"
#include "try_wait.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace lorvane;

class SizeRestoreTest : public QObject {
    Q_OBJECT

private slots:
    void selectorButtonRestoresAForcedSize();
};

void SizeRestoreTest::selectorButtonRestoresAForcedSize()
{
    Form1Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize client = w.size();
    const QRect bar = w.vsb(1)->geometry();
    const QRect picture = w.Picture1()->geometry();
    const PlotState& st = w.State();
    const auto units = [&st] { return QList<int>{st.PlotSide, st.ColUnit, st.RowUnit}; };
    const QList<int> fittedUnits = units();

    if (QGuiApplication::platformName() != "xcb")
        QSKIP("a size is set past the program only on an X server");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed");
    const QSize forced(600, 400);
    QCOMPARE(QProcess::execute(xdotool,
                               {"windowsize", QString::number(w.winId()),
                                QString::number(forced.width()), QString::number(forced.height())}),
             0);
    // With no window manager the server takes it as it is, and tells the program when it does.
    LORVANE_TRY_COMPARE(w.size(), forced, 20000);
    QCOMPARE(w.vsb(1)->geometry(), bar);
    QCOMPARE(units(), fittedUnits);

    QTest::mouseClick(w.BTN(0), Qt::LeftButton);
    QCOMPARE(w.BTN(0)->text(), QString("-"));
    // Laid out from the size asked for, at once, and the window follows.
    QCOMPARE(units(), fittedUnits);
    QCOMPARE(w.vsb(1)->geometry(), bar);
    QCOMPARE(w.Picture1()->geometry(), picture);
    LORVANE_TRY_COMPARE(w.windowHandle()->size(), client, 20000);
    QCOMPARE(w.size(), client);
    {
        // What the X server holds, not what Qt believes.
        QProcess xwininfo;
        xwininfo.start("xwininfo", {"-id", QString::number(w.winId())});
        QVERIFY(xwininfo.waitForFinished(20000));
        const QString info = QString::fromUtf8(xwininfo.readAllStandardOutput());
        const qreal ratio = w.windowHandle()->devicePixelRatio();
        const QSize native = (QSizeF(client) * ratio).toSize();
        QVERIFY2(info.contains(QString("Width: %1\n").arg(native.width())), qPrintable(info));
        QVERIFY2(info.contains(QString("Height: %1\n").arg(native.height())), qPrintable(info));
    }
}

QTEST_MAIN(SizeRestoreTest)
#include "size_restore_test.moc"
