// Hostile parameter texts typed into the real boxes, then a go button: what the texts, the
// parameters, the bars, the message count and the picture show afterwards.

#include "gui_fixture.h"

#include <QClipboard>

#include <algorithm>
#include <optional>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Long texts are pasted, as a person would; texts beyond ASCII arrive as typed characters with
// no key code of their own, as an input method delivers them.
void Enter(Gui& gui, int box, const QString& text)
{
    QLineEdit* edit = gui.w().TXT(box);
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (text.size() > 100) {
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (ascii) {
        gui.Type(box, text);
    } else {
        edit->setFocus();
        edit->selectAll();
        const QList<uint> codePoints = text.toUcs4();
        for (const uint cp : codePoints) {
            const char32_t one = cp;
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&one, 1),
                                Qt::NoModifier);
        }
    }
}

struct HostileText {
    const char* name;
    QString text;
    std::optional<double> value;  // none when refused
    int position;                 // of the bar afterwards
    std::optional<QString> shown; // the text afterwards when it is not the typed one
};

std::vector<HostileText> HostileTexts()
{
    const QString longFraction = "1." + QString(9998, '1');
    return {
        {"empty", "", {}, 0, {}},
        {"blanks only", "   ", {}, 0, {}},
        {"blanks around", "  2  ", 2.0, 30, {}},
        {"letters end the number", "2abc", 2.0, 30, {}},
        {"comma ends the number", "1,5", 1.0, 0, {}},
        {"leading plus", "+3", 3.0, 48, {}},
        {"minus zero", "-0", {}, 0, {}},
        {"zero", "0", {}, 0, {}},
        {"ten", "10", 10.0, 100, {}},
        {"just above ten", "10.0001", {}, 0, {}},
        {"top end", "0.1", 0.1, -100, {}},
        {"0.0995 rounds onto the top end", "0.0995", 0.0995, -100, {}},
        {"0.0989 still rounds onto the top end", "0.0989", 0.0989, -100, {}},
        {"0.05 is raised to the top end", "0.05", 0.1, -100, QString("0.1")},
        {"underflow", "1e-400", {}, 0, {}},
        {"overflow", "1e309", {}, 0, {}},
        {"upper-case exponent with sign", "1E+1", 10.0, 100, {}},
        {"exponent without digits", "1e", 1.0, 0, {}},
        {"sign alone", "-", {}, 0, {}},
        {"point alone", ".", {}, 0, {}},
        {"two points", "..5", {}, 0, {}},
        {"nan", "nan", {}, 0, {}},
        {"inf", "inf", {}, 0, {}},
        {"10000 digits overflow", QString(10000, '9'), {}, 0, {}},
        {"10000 characters of fraction", longFraction, 10.0 / 9.0, 5, {}},
        {"arabic-indic digit", QString::fromUtf8("\u0663"), {}, 0, {}},
        {"fullwidth digit", QString::fromUtf8("\uff12"), {}, 0, {}},
        {"digit then arabic-indic digit", QString::fromUtf8("1\u0663"), 1.0, 0, {}},
        {"digit then accented letter", QString::fromUtf8("2\u00e9"), 2.0, 30, {}},
        {"greek letters", QString::fromUtf8("\u03c0\u03bb"), {}, 0, {}},
        {"no-break space is no blank", QString::fromUtf8("\u00a02"), {}, 0, {}},
    };
}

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
