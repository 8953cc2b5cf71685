// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Copying the picture: Ctrl+C on the focused picture and "Copy" in its context menu put the
// picture's own pixels on the clipboard at the screen's pixel ratio (this test also runs with
// QT_SCALE_FACTOR=2). The menu pops up without blocking.

#include "gui_fixture.h"
#include "try_wait.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The clipboard's image in the picture's pixel format.
QImage ClipboardImage()
{
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

// Opens the picture's context menu as a right click does and returns it, open. `blocked` tells
// whether the menu ran an event loop of its own (a timer closes it if so).
QMenu* OpenMenu(PictureWidget* picture, bool& blocked)
{
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&blocked] {
        blocked = true;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    inside.start(0);
    const QPoint at = picture->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
    QApplication::sendEvent(picture, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* Named(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class PictureClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void copiesThePicture_data();
    void copiesThePicture();
    void ctrlCElsewhereLeavesThePicture_data();
    void ctrlCElsewhereLeavesThePicture();
};

void PictureClipboardTest::init()
{
    QGuiApplication::clipboard()->clear();
}

void PictureClipboardTest::copiesThePicture_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+C") << false;
    QTest::newRow("context menu") << true;
}

void PictureClipboardTest::copiesThePicture()
{
    QFETCH(bool, byMenu);
    Gui gui;
    Form1Window& w = gui.w();
    PictureWidget* picture = w.Picture1();
    gui.Click(w.BTN(2)); // something on the picture to copy
    const QImage drawn = gui.Picture();
    QVERIFY(CountNotBlack(drawn) > 0);
    const qreal ratio = picture->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 2.0 : 1.0);

    if (byMenu) {
        bool blocked = false;
        QMenu* menu = OpenMenu(picture, blocked);
        QVERIFY(!blocked);
        QVERIFY(menu != nullptr);
        QVERIFY(menu->isVisible());
        QAction* copy = Named(menu, "&Copy");
        QVERIFY(copy != nullptr);
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        QVERIFY(ClipboardImage().isNull()); // nothing copied by opening it
        // Chosen from the keyboard: a click sent to the menu, which Qt 6.4 delivers, is lost
        // under Qt 6.8's offscreen platform (its press closes the menu).
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), copy);
        QTest::keyClick(menu, Qt::Key_Return);
        LORVANE_TRY_VERIFY(!menu->isVisible(), 5000);
    } else {
        picture->setFocus();
        QVERIFY(picture->hasFocus());
        QTest::keyClick(picture, Qt::Key_C, Qt::ControlModifier);
    }

    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.devicePixelRatio(), ratio);
    QCOMPARE(copied.size(), picture->size() * ratio);
    QImage expected = drawn; // the picture's own pixels, device pixel for device pixel
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(ClipboardImage(), expected);
    QCOMPARE(gui.Picture(), drawn); // copying draws nothing
}

// Ctrl+C belongs to the picture only while it has the focus: in a text box it copies the text,
// on a button or a scroll bar it copies nothing.
void PictureClipboardTest::ctrlCElsewhereLeavesThePicture_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("copiedText");
    QTest::newRow("text box") << "TXT(0)"
                              << "1.1";
    QTest::newRow("command button") << "BTN(2)"
                                    << "";
    QTest::newRow("scroll bar") << "vsb(0)"
                                << "";
}

void PictureClipboardTest::ctrlCElsewhereLeavesThePicture()
{
    QFETCH(QString, focused);
    QFETCH(QString, copiedText);
    Gui gui;
    Form1Window& w = gui.w();
    gui.Click(w.BTN(2));
    QVERIFY(CountNotBlack(gui.Picture()) > 0);
    QWidget* control = focused == "TXT(0)"   ? static_cast<QWidget*>(w.TXT(0))
                       : focused == "BTN(2)" ? static_cast<QWidget*>(w.BTN(2))
                                             : static_cast<QWidget*>(w.vsb(0));
    control->setFocus();
    QVERIFY(control->hasFocus());
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
    QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copiedText);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data == nullptr || !data->hasImage());
}

QTEST_MAIN(PictureClipboardTest)
#include "picture_clipboard_test.moc"
