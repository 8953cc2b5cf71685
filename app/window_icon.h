// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The program's own icon for its window, whatever the desktop has installed.

#include <QIcon>

namespace lorvane {

// Every PNG rendition built into the executable. PNG is read by Qt itself, so the icon shows with
// no icon theme, without the SVG image plugin and when run from the build tree.
QIcon ProgramIcon();

} // namespace lorvane
