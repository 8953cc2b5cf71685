// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "window_style.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace lorvane {

QFont PanelFont()
{
    // A row is 250 twips, 12.5 points at any resolution. DejaVu Sans is the face a plain Debian
    // system's fontconfig gives for sans-serif; its line box is 1.164 em, 10.5 points at 9 points,
    // which leaves room for a 1-pixel frame above and below in a row.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    return font;
}

void ApplyPanelStyle(QWidget& window)
{
    // A widget's own style does not reach its children, so each control gets it. The palette is
    // left alone: it is the desktop's, light or dark.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion == nullptr)
        return;
    fusion->setParent(&window); // the last child, so deleted after every control
    window.setStyle(fusion);
    window.setFont(PanelFont());
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setStyle(fusion);
    // The corners a rounded button leaves show the window, not a label that lies beneath it.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setBackgroundRole(QPalette::Window);
        button->setAutoFillBackground(true);
    }
}

} // namespace lorvane
