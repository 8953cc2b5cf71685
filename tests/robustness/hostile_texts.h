// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The hostile parameter texts, shared by the table and the random run, and how they are entered.

#include "gui_fixture.h"

#include <QClipboard>

#include <algorithm>
#include <optional>
#include <vector>

namespace lorvane::test {

// Long texts are pasted, as a person would; texts beyond ASCII arrive as typed characters with
// no key code of their own, as an input method delivers them.
inline void Enter(Gui& gui, int box, const QString& text)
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

inline std::vector<HostileText> HostileTexts()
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
        {"smallest subnormal is raised to the top end", "4.9e-324", 0.1, -100, QString("0.1")},
        {"under the smallest subnormal underflows", "2e-324", {}, 0, {}},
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

} // namespace lorvane::test
