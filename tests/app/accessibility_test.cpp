// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// What a screen reader announces for each control, read through Qt's accessibility interface.
#include "gui_fixture.h"

#include <QAccessible>

namespace lorvane::test {

// Opens a fresh Gui in each test and compares what Spoken reads from its widgets with the expected
// names. A table of rows feeds namedControls, a sweep over the child widgets looks for nameless
// ones, and the last test clicks two toggles to see their names follow their state. Visible
// captions are checked beside the names, since the two may differ on the same button.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    static QString Spoken(QWidget* w)
    {
        // Qt's cache owns the interface, so it is not deleted here. A missing one gives an empty
        // name, which fails the checks below without a crash.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface != nullptr ? iface->text(QAccessible::Name) : QString();
    }

private slots:
    // QtTest pairs this with namedControls by the _data suffix and runs that test once per row.
    void namedControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("a text") << "TXT0"
                                << "a";
        QTest::newRow("f text") << "TXT1"
                                << "f";
        QTest::newRow("x readout") << "TXT4"
                                   << "x under the pointer";
        QTest::newRow("y readout") << "TXT5"
                                   << "y under the pointer";
        QTest::newRow("zoom bar") << "ZoomVSB"
                                  << "zoom";
        QTest::newRow("a bar") << "vsb0"
                               << "a";
        QTest::newRow("f bar") << "vsb1"
                               << "f";
        QTest::newRow("picture") << "Picture1"
                                 << "Curve picture";
        QTest::newRow("sign of a") << "BTN0"
                                   << "sign of a: +";
        QTest::newRow("reciprocal") << "BTN4"
                                    << "reciprocal: 1/";
        QTest::newRow("go button keeps its caption") << "BTN2"
                                                     << "go oval/twin o";
        QTest::newRow("colour option keeps its caption") << "OPT3"
                                                         << "green";
    }

    void namedControls()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        Gui gui;
        Form1Window& w = gui.w();
        QWidget* widget = nullptr;
        // Only the last character counts: "TXT4" gives 4, but "BTN10" would give 0. "ZoomVSB"
        // gives -1, which its branch ignores. A name that matches no branch falls through to the
        // picture.
        const int index = control.back().digitValue();
        if (control.startsWith("TXT"))
            widget = w.TXT(index);
        else if (control.startsWith("BTN"))
            widget = w.BTN(index);
        else if (control.startsWith("OPT"))
            widget = w.OPT(index);
        else if (control.startsWith("vsb"))
            widget = w.vsb(index);
        else if (control == "ZoomVSB")
            widget = w.ZoomVSB();
        else
            widget = w.Picture1();
        QCOMPARE(Spoken(widget), name);
    }

    // Every shown control can be announced, and naming changed no caption the user sees.
    void everyShownControlHasANameAndCaptionsStay()
    {
        Gui gui;
        Form1Window& w = gui.w();
        for (QWidget* child : w.findChildren<QWidget*>()) {
            // isVisibleTo asks about visibility relative to the window, so controls hidden on the
            // panel are skipped. Labels are exempt from the check.
            if (!child->isVisibleTo(&w) || qobject_cast<QLabel*>(child) != nullptr)
                continue;
            QVERIFY2(!Spoken(child).isEmpty(), child->metaObject()->className());
        }
        QCOMPARE(w.BTN(0)->text(), QString("+"));
        QCOMPARE(w.BTN(4)->text(), QString("1/"));
        QCOMPARE(w.LBL(10)->text(), QString("Now_Color"));
    }

    // A toggle is announced with its new state, and its empty caption still has a name.
    void toggleAnnouncesItsState()
    {
        Gui gui;
        Form1Window& w = gui.w();
        gui.Click(w.BTN(4));
        // With the caption empty, a name taken from it would be silent, so "none" has to come from
        // the name itself.
        QCOMPARE(w.BTN(4)->text(), QString());
        QCOMPARE(Spoken(w.BTN(4)), QString("reciprocal: none"));
        gui.Click(w.BTN(0));
        QCOMPARE(w.BTN(0)->text(), QString("-"));
        QCOMPARE(Spoken(w.BTN(0)), QString("sign of a: -"));
    }
};

} // namespace lorvane::test

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(lorvane::test::AccessibilityTest)
#include "accessibility_test.moc"
