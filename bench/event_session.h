// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The program's window as the user has it, driven by mouse events as the user drives it.

#include "toolkit_boundary.h"

#include <QApplication>
#include <QTest>

namespace lorvane::bench {

// The window as the user has it, shown headless, with any validation message answered at once.
struct Session {
    Form1Window window;
    int messages = 0;

    Session()
    {
        window.SetMessagePresenter([this](QMessageBox&) { ++messages; });
        window.show();
        QApplication::processEvents();
    }
    [[nodiscard]] long Points() const { return window.Picture1()->PointsSet(); }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }
    // One press of a bar's arrow: down, towards larger positions, or up.
    void Step(PanelScrollBar* bar, bool down)
    {
        const QStyle::SubControl part =
            down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(part).center());
        QApplication::processEvents();
    }
    void Type(int txt, const char* text) { window.TXT(txt)->setText(QString::fromLatin1(text)); }
    void TickImaginaryPermit()
    {
        if (!window.ImaginaryPermitCHK()->isChecked())
            Click(window.ImaginaryPermitCHK());
    }
};

} // namespace lorvane::bench
