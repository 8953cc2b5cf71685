// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The look of the panel: its grid is fixed in twips, so its controls are drawn by one style and
// one face whose metrics fit a row, whatever the desktop's style; the colours stay the desktop's.

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace lorvane {

// DejaVu Sans at 9 points; the fontconfig sans-serif face where it is missing.
QFont PanelFont();

// The colour of a check box's or an option ring's boundary: the one nearest the background, on
// the way to the text colour, that stands 4.5 : 1 from the background (WCAG 2's contrast), or
// black or white, whichever stands further, where none does.
QColor BoundaryColour(const QColor& background, const QColor& text);

// The colour of a focus frame drawn over `beside`: the palette's highlight where it stands out
// 4.5 : 1 from it, else black or white, whichever stands further.
QColor FocusColour(const QPalette& palette, const QColor& beside);

// A focus frame 2 logical pixels deep along the inside of `rect`.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour);

// The text of a message box without an icon centred in the box.
void CentreMessageText(QMessageBox& box);

// Fusion and PanelFont for `window` and every widget it holds now. The style belongs to the window
// and is deleted after the controls, so call this once they exist.
void ApplyPanelStyle(QWidget& window);

} // namespace lorvane
