// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Hostile parameter texts typed into the real boxes, then a go button: what the texts, the
// parameters, the bars, the message count and the picture show afterwards.

#include "hostile_texts.h"

using namespace lorvane;
using namespace lorvane::test;

namespace {

enum class Go { Conic = 2, Lemniscate = 6, ProductOval = 11 };

} // namespace

Q_DECLARE_METATYPE(Go)

class HostileTextTest : public QObject {
    Q_OBJECT

private slots:
    void goAfterTyping_data();
    void goAfterTyping();
};

void HostileTextTest::goAfterTyping_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<Go>("go");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");

    const std::vector<std::pair<Go, const char*>> gos{
        {Go::Conic, "conic"}, {Go::ProductOval, "product oval"}, {Go::Lemniscate, "lemniscate"}};
    for (const HostileText& h : HostileTexts()) {
        for (const int box : {0, 1}) {
            for (const auto& [go, goName] : gos) {
                QTest::addRow("%s in %s, %s", h.name, box == 0 ? "a" : "f", goName)
                    << box << go << h.text << !h.value.has_value() << h.value.value_or(0.0)
                    << h.position << (h.value ? h.shown.value_or(h.text) : QString("1"));
            }
        }
    }
}

void HostileTextTest::goAfterTyping()
{
    QFETCH(int, box);
    QFETCH(Go, go);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(QString, shown);

    Gui gui;
    Form1Window& w = gui.w();
    const int other = 1 - box;
    // The other parameter at 1, on its bar's start position, so only the typed one can move.
    Enter(gui, other, "1");
    Enter(gui, box, typed);
    QCOMPARE(gui.Text(box), typed);
    gui.Click(w.BTN(static_cast<int>(go)));

    const auto param = [&w](int i) { return i == 0 ? w.State().ParamA : w.State().ParamF; };
    QCOMPARE(gui.Text(4), QString("0"));
    QCOMPARE(gui.Text(5), QString("0"));

    if (go == Go::Lemniscate) {
        // Never validated: the typed text stays, whatever it holds, and nothing is read.
        QVERIFY(gui.messages.empty());
        QCOMPARE(gui.Text(box), typed);
        QCOMPARE(gui.Text(other), QString("1"));
        QCOMPARE(w.vsb(box)->value(), 0);
        QCOMPARE(param(box), 0.0);
        QVERIFY(w.chk(1)->isChecked());
        QCOMPARE(gui.Picture(), Reference(w, White, Lemniscate));
        return;
    }

    QCOMPARE(gui.messages.size(), refused ? 1U : 0U);
    for (const QString& m : gui.messages)
        QCOMPARE(m, QString("par are only 0<par<10 and not A=F"));
    QCOMPARE(gui.Text(box), shown);
    QCOMPARE(gui.Text(other), QString("1"));
    QCOMPARE(w.vsb(box)->value(), position);
    QCOMPARE(w.vsb(other)->value(), 0);
    // A refused value is not stored: the parameter keeps its start value 0.
    QCOMPARE(param(box), refused ? 0.0 : value);
    QCOMPARE(param(other), 1.0);
    QVERIFY(w.chk(go == Go::Conic ? 0 : 4)->isChecked());

    const double a = box == 0 ? value : 1.0;
    const double f = box == 0 ? 1.0 : value;
    if (refused) {
        QCOMPARE(gui.Picture(), Reference(w, White, Nothing));
        QCOMPARE(gui.Caption(4), QString("a"));
    } else if (go == Go::Conic) {
        QCOMPARE(gui.Picture(), ReferenceConic(w, a, f));
        QCOMPARE(gui.Caption(4), QString::fromStdString(GeneralText64(Round3(a))));
        QCOMPARE(gui.Caption(5), QString::fromStdString(GeneralText64(Round3(f))));
    } else {
        QCOMPARE(gui.Picture(), Reference(w, White, ProductOval(a, f)));
    }
}

QTEST_MAIN(HostileTextTest)
#include "hostile_text_test.moc"
