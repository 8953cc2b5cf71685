// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Writes the program's window, as it is once shown, as a C++ table (window_table.h) to the file
// given as the only argument.

#include "panel_label.h"
#include "toolkit_boundary.h"
#include "window_children.h"

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextStream>

#include <cstdio>

namespace {

// Builds the real window on the offscreen platform, lets its pending events run, then turns each
// direct child widget into one ControlEntry initialiser. WindowChildren fixes the order of the
// entries, and the focus index counts in that same order. Quoted and Hex turn texts and colours
// into C++ literals. Entries are initialised by position, so the output has to follow the field
// order of WindowEntry and ControlEntry.
QString Quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    // Goes by UTF-8 bytes, not characters: é is written as \303\251, which keeps the table plain
    // ASCII.
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes outside printable ASCII get three octal digits, the longest an octal escape can
        // be, so a digit that follows is not drawn into it. A question mark becomes \077, which
        // rules out trigraphs.
        if (c == '"' || c == '\\')
            out += QStringLiteral("\\") + QLatin1Char(c);
        else if (u < 0x20 || u >= 0x7f || c == '?')
            out += QStringLiteral("\\%1").arg(u, 3, 8, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out + QLatin1Char('"');
}

QString Hex(QColor c)
{
    // rgb() has alpha in its top byte, which the mask drops; padding to six digits gives pure blue
    // as 0x0000ff.
    return QStringLiteral("0x%1").arg(c.rgb() & 0xffffffU, 6, 16, QLatin1Char('0'));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_table_dump OUTPUT\n");
        return 2;
    }
    // Has to precede QApplication, which picks its platform while being constructed. Any value
    // from the environment is replaced.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Qt is told of one argument, so it does not parse the output path.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    lorvane::Form1Window window;
    window.show();
    QApplication::processEvents();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream out(&file);
    const std::vector<QWidget*> controls = lorvane::bench::WindowChildren(window);
    // Stays -1 when no widget has the focus or the one that has it is not a direct child.
    int focus = -1;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == window.focusWidget())
            focus = static_cast<int>(i);
    out << "// Written by window_table_dump from the program's window.\n#pragma once\n"
           "#include \"window_table.h\"\n#include <array>\n"
           "namespace lorvane::bench {\n";
    const QFont wf = window.font();
    out << "inline constexpr WindowEntry kProgramWindow{" << Quoted(window.windowTitle()) << ", "
        << window.width() << ", " << window.height() << ", " << Quoted(wf.family()) << ", "
        << wf.pointSize() << ", " << static_cast<int>(wf.styleHint()) << ", " << focus << "};\n";
    out << "inline constexpr std::array<ControlEntry, " << controls.size()
        << "> kProgramControls{{\n";
    for (QWidget* w : controls) {
        // Kept, with the zero values below, for a widget that matches none of the casts.
        QString kind = QStringLiteral("Picture");
        QString text;
        int alignment = 0;
        bool checked = false;
        int mn = 0, mx = 0, value = 0, single = 0, page = 0;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            kind = QStringLiteral("Button");
            text = b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            kind = QStringLiteral("LineEdit");
            text = e->text();
            alignment = static_cast<int>(e->alignment());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            kind = QStringLiteral("Label");
            text = l->text();
            alignment = static_cast<int>(l->alignment());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            kind = QStringLiteral("Radio");
            text = r->text();
            checked = r->isChecked();
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            kind = QStringLiteral("CheckBox");
            text = c->text();
            checked = c->isChecked();
        } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
            kind = QStringLiteral("ScrollBar");
            mn = s->minimum();
            mx = s->maximum();
            value = s->value();
            single = s->singleStep();
            page = s->pageStep();
        }
        const QRect g = w->geometry();
        // Set once a palette is assigned to the widget itself. The colours are written either way;
        // this flag tells own ones from inherited ones.
        const bool own = w->testAttribute(Qt::WA_SetPalette);
        const auto* panelLabel = dynamic_cast<const lorvane::PanelLabel*>(w);
        // Every digit, so that the plain window squeezes by exactly the same.
        const QString scale =
            QString::number(panelLabel != nullptr ? panelLabel->CaptionScale() : 1.0, 'g', 17);
        out << "    {ControlKind::" << kind << ", " << g.x() << ", " << g.y() << ", " << g.width()
            << ", " << g.height() << ", " << (w->isVisibleTo(&window) ? "true" : "false") << ", "
            << Quoted(text) << ", " << w->font().pointSize() << ", " << scale << ", " << alignment
            << ", " << (checked ? "true" : "false") << ", " << mn << ", " << mx << ", " << value
            << ", " << single << ", " << page << ", " << (own ? "true" : "false") << ", "
            << Hex(w->palette().color(QPalette::Window)) << ", "
            << Hex(w->palette().color(QPalette::WindowText)) << "},\n";
    }
    out << "}};\n} // namespace lorvane::bench\n";
    return 0;
}
