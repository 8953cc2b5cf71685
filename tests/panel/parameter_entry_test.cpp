// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Typing the parameters and the validation behind the go buttons: what is read, what is
// refused, the message, and what the bars and the picture show afterwards.

#include "gui_fixture.h"
#include "parameter_entry.h"

using namespace lorvane;
using namespace lorvane::test;

// Messages are collected in gui.messages, so a test can count them after a click; realMessageBox
// alone switches to the program's own box. Each test that needs a window makes a new one and
// starts from the initial texts.
class ParameterEntryTest : public QObject {
    Q_OBJECT

private slots:
    void initialTexts();
    void readingTheTextOfA_data();
    void readingTheTextOfA();
    void refusedTexts_data();
    void refusedTexts();
    void equalParametersAreDrawn();
    void everyBarPositionReadsBackToItself();
    void realMessageBox();
};

void ParameterEntryTest::initialTexts()
{
    Gui gui;
    // The text 1.1 does not match the bar, which stands at 0, the position of 1. It is the first
    // drawing that moves the bar, to 4, since 100 * log10(1.1) = 4.1.
    QCOMPARE(gui.Text(0), QString("1.1"));
    QCOMPARE(gui.Text(1), QString("1"));
    QCOMPARE(gui.Text(2), QString("1"));
    QCOMPARE(gui.Text(3), QString("1"));
    QCOMPARE(gui.Text(4), QString("0"));
    QCOMPARE(gui.Text(5), QString("0"));
    QCOMPARE(gui.Text(6), QString(""));
    // Not read yet: the parameters and the bars stay at their start values.
    QCOMPARE(gui.w().State().ParamA, 0.0);
    QCOMPARE(gui.w().State().ParamF, 0.0);
    QCOMPARE(gui.w().vsb(0)->value(), 0);
    QCOMPARE(gui.w().vsb(1)->value(), 0);
}

void ParameterEntryTest::readingTheTextOfA_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("textAfter");
    // The bar position expected for a value is 100 * log10(value), rounded. For 2 that is 30.1, so
    // 30; for 0.25 it is -60.2, so -60.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("drawnA"); // LBL(4) after the drawing

    QTest::newRow("10 is the largest") << "10" << false << "10" << 100 << "10";
    QTest::newRow("0.1 is the top end") << "0.1" << false << "0.1" << -100 << "0.1";
    QTest::newRow("trailing letters end the number") << "2abc" << false << "2abc" << 30 << "2";
    QTest::newRow("blanks around") << "  2.5  " << false << "  2.5  " << 40 << "2.5";
    QTest::newRow("comma ends the number") << "1,5" << false << "1,5" << 0 << "1";
    QTest::newRow("leading plus") << "+2" << false << "+2" << 30 << "2";
    QTest::newRow("no digit before the point") << ".5" << false << ".5" << -30 << "0.5";
    QTest::newRow("exponent") << "2.5e-1" << false << "2.5e-1" << -60 << "0.25";
    QTest::newRow("exponent without digits") << "1e" << false << "1e" << 0 << "1";
    QTest::newRow("second point ends the number") << "1.2.3" << false << "1.2.3" << 8 << "1.2";
    // 100 * log10(0.099) = -100.4 still rounds to the bar's end at -100, so the text is kept. For
    // 0.05 the result is -130, beyond the end, and the value is raised to 0.1 without a message.
    QTest::newRow("just under 0.1 stays as typed")
        << "0.099" << false << "0.099" << -100 << "0.099";
    QTest::newRow("below the bar is raised to 0.1") << "0.05" << false << "0.1" << -100 << "0.1";
    QTest::newRow("tiny is raised to 0.1") << "1e-9" << false << "0.1" << -100 << "0.1";
    // Its position would round to 100, which the bar has, yet it is refused: the upper limit
    // applies to the value itself, unlike the lower end. In the refused rows the text goes back to
    // 1 and LBL(4) keeps its start caption "a", as nothing was drawn.
    QTest::newRow("above 10") << "10.0001" << true << "1" << 0 << "a";
    QTest::newRow("zero") << "0" << true << "1" << 0 << "a";
    QTest::newRow("negative") << "-1" << true << "1" << 0 << "a";
    QTest::newRow("empty") << "" << true << "1" << 0 << "a";
    QTest::newRow("no number") << "abc" << true << "1" << 0 << "a";
    // Common library conversions accept "inf" and "nan" as numbers; here they must count as text
    // without a number.
    QTest::newRow("inf is no number") << "inf" << true << "1" << 0 << "a";
    QTest::newRow("nan is no number") << "nan" << true << "1" << 0 << "a";
    QTest::newRow("overflow") << "1e400" << true << "1" << 0 << "a";
    // Too small for a double, so it is refused just like 0, whereas 1e-9 above is still a positive
    // number and is raised to 0.1.
    QTest::newRow("underflow") << "1e-400" << true << "1" << 0 << "a";
}

void ParameterEntryTest::readingTheTextOfA()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, textAfter);
    QFETCH(int, position);
    QFETCH(QString, drawnA);

    Gui gui;
    gui.Type(0, typed);
    gui.Click(gui.w().BTN(2));

    // At most one message, because a refused value returns to 1 while the bar of a is already at
    // 0: no bar moves, so no nested redraw validates a second time.
    QCOMPARE(gui.messages.size(), refused ? 1U : 0U);
    QCOMPARE(gui.Text(0), textAfter);
    QCOMPARE(gui.w().vsb(0)->value(), position);
    // The caption shows the number that was read, not the text: "2abc" stays in the box while
    // LBL(4) shows 2.
    QCOMPARE(gui.Caption(4), drawnA);
    // The text of f was left at its start value, so a message can come only from a, and reading a
    // must not touch f.
    QCOMPARE(gui.Text(1), QString("1"));
}

void ParameterEntryTest::refusedTexts_data()
{
    // Optional first go click with setupA/setupF to move the bars away from 0.
    QTest::addColumn<QString>("setupA");
    QTest::addColumn<QString>("setupF");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("f");
    QTest::addColumn<int>("go");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("textA");
    QTest::addColumn<QString>("textF");
    QTest::addColumn<int>("barA");
    QTest::addColumn<int>("barF");
    QTest::addColumn<double>("curveA"); // the conic left on the picture; 0 for the cross alone
    QTest::addColumn<double>("curveF");

    QTest::newRow("a without number, conic") << ""
                                             << ""
                                             << "abc"
                                             << "1" << 2 << 1 << "1"
                                             << "1" << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("a without number, product oval") << ""
                                                    << ""
                                                    << "abc"
                                                    << "1" << 11 << 1 << "1"
                                                    << "1" << 0 << 0 << 0.0 << 0.0;
    // Resetting f to 1 leaves its bar at 0, so no change is reported, nothing is redrawn and the
    // cross remains alone.
    QTest::newRow("f refused, its bar at 0") << ""
                                             << ""
                                             << "1"
                                             << "0" << 2 << 1 << "1"
                                             << "1" << 0 << 0 << 0.0 << 0.0;
    // The setup puts the bars at 30 and 18. Refusing "abc" resets f to 1 and moves its bar from 18
    // to 0; that change redraws with a = 2 and f = 1 before the message appears, and this conic
    // stays.
    QTest::newRow("f refused, its bar elsewhere: the reset value is drawn first")
        << "2"
        << "1.5"
        << "2"
        << "abc" << 2 << 1 << "2"
        << "1" << 30 << 0 << 2.0 << 1.0;
    // Resetting a moves its bar from 30 to 0, and the nested redraw then finds f at -1. Resetting
    // f moves the second bar from 18 to 0, and the redraw nested in that one draws a = 1 and f =
    // 1. Each of the two refusals then gives its own message.
    QTest::newRow("both refused, both bars elsewhere: two messages") << "2"
                                                                     << "1.5"
                                                                     << "abc"
                                                                     << "-1" << 2 << 2 << "1"
                                                                     << "1" << 0 << 0 << 1.0 << 1.0;
}

void ParameterEntryTest::refusedTexts()
{
    QFETCH(QString, setupA);
    QFETCH(QString, setupF);
    QFETCH(QString, a);
    QFETCH(QString, f);
    QFETCH(int, go);
    QFETCH(int, messages);
    QFETCH(QString, textA);
    QFETCH(QString, textF);
    QFETCH(int, barA);
    QFETCH(int, barF);
    QFETCH(double, curveA);
    QFETCH(double, curveF);

    Gui gui;
    if (!setupA.isEmpty()) {
        gui.Type(0, setupA);
        gui.Type(1, setupF);
        gui.Click(gui.w().BTN(2));
        // The setup must pass without a message, or the count below would include one that does
        // not belong to the refused texts.
        QVERIFY(gui.messages.empty());
    }
    gui.Type(0, a);
    gui.Type(1, f);
    gui.Click(gui.w().BTN(go));

    QCOMPARE(gui.messages.size(), static_cast<std::size_t>(messages));
    // The wording is the same whichever parameter was refused, so the number of messages and the
    // reset texts are what tell the cases apart.
    for (const QString& m : gui.messages)
        QCOMPARE(m, QString("par are only 0<par<10 and not A=F"));
    QCOMPARE(gui.Text(0), textA);
    QCOMPARE(gui.Text(1), textF);
    QCOMPARE(gui.w().vsb(0)->value(), barA);
    QCOMPARE(gui.w().vsb(1)->value(), barF);

    // The centre cross stays; a curve only where a nested redraw drew it before the message.
    const QImage expected =
        curveA > 0 ? ReferenceConic(gui.w(), curveA, curveF) : Reference(gui.w(), White, Nothing);
    // The conic of the setup must be gone as well, because a change of a bar clears the picture
    // before it draws.
    QCOMPARE(gui.Picture(), expected);
}

void ParameterEntryTest::equalParametersAreDrawn()
{
    // a = f is accepted: the conic collapses to its centre, the product oval is a figure eight.
    Gui gui;
    gui.Type(0, "1");
    gui.Type(1, "1");
    gui.Click(gui.w().BTN(2));
    QVERIFY(gui.messages.empty());
    // The label holds a^2 - f^2, here 1 - 1.
    QCOMPARE(gui.Caption(2), QString("0"));
    QCOMPARE(gui.Caption(4), QString("1"));
    QCOMPARE(gui.Caption(5), QString("1"));
    QCOMPARE(gui.Picture(), ReferenceConic(gui.w(), 1.0, 1.0));

    // The go button adds to the picture when no bar moves, and both bars stay at 0 here, so the
    // conic has to be cleared before the oval can be compared alone.
    gui.Click(gui.w().BTN(10));
    gui.Click(gui.w().BTN(11));
    QVERIFY(gui.messages.empty());
    const QImage oval = gui.Picture();
    QCOMPARE(oval, Reference(gui.w(), White, ProductOval(1.0, 1.0)));
    // Guards against two equal but empty pictures: the oval must add more than 100 lit pixels to
    // those of the centre cross.
    QVERIFY(CountNotBlack(oval) > CountNotBlack(Reference(gui.w(), White, Nothing)) + 100);
}

void ParameterEntryTest::everyBarPositionReadsBackToItself()
{
    // The text a bar change writes must lead back to the same position, or the nested redraws
    // of a validation would not come to rest.
    PlotState st;
    // The number of positions on either side of 0, as on the real bars.
    st.ScrollSpan = 100;
    for (std::int16_t p = -100; p <= 100; ++p) {
        // The text has three decimals, so the value read back is slightly off and must still round
        // to p. Position 4 is 1.0965, written as 1.096, and 100 * log10(1.096) = 3.98 gives 4
        // again. The steps are narrowest at the low end, where -100 and -99 are written as 0.1 and
        // 0.102.
        const std::string text = GeneralText64(Round3(PositionToValue(st, p)));
        QCOMPARE(ValueToPosition(st, ValTrim(text)), p);
    }
}

void ParameterEntryTest::realMessageBox()
{
    Gui gui;
    // An empty presenter takes the place of the one that collects messages.
    gui.w().SetMessagePresenter({}); // the real, modal box
    bool seen = false;
    // Has to be queued before the click, because Click does not return while the modal box is
    // open. The box runs its own event loop, and the timer fires inside it.
    QTimer::singleShot(0, &gui.w(), [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed check returns from the lambda only, not from the test, which is why the flag is
        // set after the checks and verified once the click is over.
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), QString("Lorvane1"));
        QCOMPARE(box->text(), QString("par are only 0<par<10 and not A=F"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->buttons().size(), 1);
        seen = true;
        // Closing the box ends its event loop and lets the Click below return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    gui.Type(0, "abc");
    gui.Click(gui.w().BTN(2));
    QVERIFY(seen);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The refused text was replaced with the real box too, so the reset does not depend on how the
    // message is shown.
    QCOMPARE(gui.Text(0), QString("1"));
}

// As in the layout test, this provides main() with a QApplication, and the moc output follows
// because the test class is declared in this source file.
QTEST_MAIN(ParameterEntryTest)
#include "parameter_entry_test.moc"
