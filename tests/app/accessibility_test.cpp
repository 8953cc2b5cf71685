// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// What a screen reader announces for each control, read through Qt's accessibility interface.
#include "gui_fixture.h"

#include <QAccessible>

#include <algorithm>
#include <array>
#include <cmath>

namespace lorvane::test {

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

    // The colour sample is announced with the caption of the option whose colour the pen has,
    // the first option and the last among them (a search that skips an end names it "#ff0000").
    void colourSampleNamesThePensOption_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("name");
        const std::array<const char*, 7> captions{"red",    "yellow", "blue", "green",
                                                  "purple", "orange", "white"};
        for (std::size_t i = 0; i < captions.size(); ++i)
            QTest::newRow(captions[i])
                << static_cast<int>(i) << QString("pen colour: ") + captions[i];
    }

    void colourSampleNamesThePensOption()
    {
        QFETCH(int, option);
        QFETCH(QString, name);
        Gui gui;
        Form1Window& w = gui.w();
        // From another option first, so that each row's click changes the pen.
        gui.Click(w.OPT(option == 0 ? 6 : 0));
        gui.Click(w.OPT(option));
        QCOMPARE(Spoken(w.LBL(10)), name);
    }

    // The window's children as a screen reader walks them: each index gives the child whose
    // index it is, and an index or a child outside them gives nothing (a reader asks both while
    // the window changes under it).
    void windowChildrenIndexedBothWays()
    {
        Gui gui;
        Form1Window& w = gui.w();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(window != nullptr);
        const int count = window->childCount();
        // Every control and label of the panel, shown or not, is a child.
        const auto widgets = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(count, static_cast<int>(std::count_if(widgets.begin(), widgets.end(),
                                                       [](QWidget* c) { return !c->isWindow(); })));
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = window->child(i);
            QVERIFY2(child != nullptr, qPrintable(QString::number(i)));
            QCOMPARE(window->indexOfChild(child), i);
            QCOMPARE(child->parent(), window);
        }
        QCOMPARE(window->child(-1), nullptr);
        QCOMPARE(window->child(count), nullptr);
        QCOMPARE(window->indexOfChild(nullptr), -1);
        QCOMPARE(window->indexOfChild(window), -1);
        // Nor is a label of another window.
        QWidget elsewhere;
        auto* label = new QLabel("a", &elsewhere);
        QAccessibleInterface* other = QAccessible::queryAccessibleInterface(label);
        QVERIFY(other != nullptr);
        QCOMPARE(window->indexOfChild(other), -1);
    }

    // The bars' values, their ends and their text are the parameters they set (a and f are
    // 10^(p / 100), 0.1 at the top end to 10 at the bottom; the zoom 10^(p / 10), 10^-10 to
    // 10^10, 10^0.4 = 2.51188643150958 at position 4); the values once taken, though the thumb
    // then stands at a rounded position: the typed 1.1 at 10^(4 / 100) = 1.0965, and for the
    // typed 0.8, moved second, the text 0.794 of its new position 10^(-10 / 100) = 0.7943.
    void barsTellTheirParameters_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps"); // arrow clicks towards the bottom end first
        QTest::newRow("a") << "a" << 0.1 << 10.0 << 1.1 << "1.1" << 0;
        QTest::newRow("f") << "f" << 0.1 << 10.0 << 0.794 << "0.794" << 0;
        QTest::newRow("zoom") << "zoom" << 1e-10 << 1e10 << 1.0 << "1" << 0;
        // At the position where a's thumb stands, the zoom is still the zoom, not a.
        QTest::newRow("zoom at a's position")
            << "zoom" << 1e-10 << 1e10 << 2.51188643150958 << "2.51188643150958" << 4;
    }

    void barsTellTheirParameters()
    {
        QFETCH(QString, bar);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, taken);
        QFETCH(QString, text);
        QFETCH(int, steps);
        Gui gui;
        Form1Window& w = gui.w();
        PanelScrollBar* widget = bar == "a" ? w.vsb(0) : bar == "f" ? w.vsb(1) : w.ZoomVSB();
        gui.Type(0, "1.1");
        gui.Type(1, "0.8");
        gui.Click(w.BTN(2));
        for (int i = 0; i < steps; ++i)
            gui.StepDown(widget);
        QCOMPARE(w.vsb(0)->value(), 4);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::ScrollBar);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value != nullptr);
        const auto near = [](double got, double want) {
            return std::abs(got - want) <= 1e-12 * want;
        };
        QVERIFY2(near(value->minimumValue().toDouble(), minimum),
                 qPrintable(value->minimumValue().toString()));
        QVERIFY2(near(value->maximumValue().toDouble(), maximum),
                 qPrintable(value->maximumValue().toString()));
        QCOMPARE(value->currentValue().toDouble(), taken);
        QCOMPARE(iface->text(QAccessible::Value), text);
        // No step is promised: one step of the bar changes the parameter by a factor, not by a
        // fixed amount, so a reader must not be told a step larger than the smallest.
        const double before = value->currentValue().toDouble();
        gui.StepUp(widget);
        const double after = value->currentValue().toDouble();
        QVERIFY2(after < before, qPrintable(QString::number(after)));
        QVERIFY2(value->minimumStepSize().toDouble() <= before - after,
                 qPrintable(value->minimumStepSize().toString()));
    }
};

} // namespace lorvane::test

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(lorvane::test::AccessibilityTest)
#include "accessibility_test.moc"
