// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// A window's controls in the order the table lists them: its direct child widgets as created.

#include <QWidget>

#include <vector>

namespace lorvane::bench {

inline std::vector<QWidget*> WindowChildren(const QWidget& window)
{
    std::vector<QWidget*> out;
    for (QObject* child : window.children())
        if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow())
            out.push_back(w);
    return out;
}

} // namespace lorvane::bench
