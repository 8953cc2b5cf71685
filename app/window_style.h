// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The look of the panel: its grid is fixed in twips, so its controls are drawn by one style and
// one face whose metrics fit a row, whatever the desktop's style; the colours stay the desktop's.

#include <QFont>
#include <QWidget>

namespace lorvane {

// DejaVu Sans at 9 points; the fontconfig sans-serif face where it is missing.
QFont PanelFont();

// Fusion and PanelFont for `window` and every widget it holds now. The style belongs to the window
// and is deleted after the controls, so call this once they exist.
void ApplyPanelStyle(QWidget& window);

} // namespace lorvane
