// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// What a screen reader is given for the window beyond Qt's own: the controls in the panel's
// reading order, labels a button covers as not showing, the bars' values as the parameters
// they set, the pen-colour sample with its colour, and the picture as an image.

namespace lorvane {

// Installs the interfaces for Form1Window and its labels, bars and picture; once is enough, again
// is harmless. Call before anything asks for an interface of the window's controls.
void InstallPanelAccessibility();

} // namespace lorvane
