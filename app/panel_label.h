// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// A label that shows its whole caption in a one-row cell, in a colour fixed for its background.

#include <QColor>
#include <QLabel>

namespace lorvane {

// Black or white, whichever contrasts more with `background` (relative luminance as in WCAG 2).
// Labels have fixed backgrounds (the pink, the seven pen colours), so their captions cannot take
// the desktop's text colour, which is white under a dark theme.
QColor CaptionColourOn(QColor background);

class PanelLabel final : public QLabel {
public:
    explicit PanelLabel(QWidget* parent);

    // A caption wider than its label is drawn narrower, at the same point size, so the formulas
    // can be read whole: its width times this, which is 1 for a caption that fits, else the room
    // over the caption's width, but never below one half.
    [[nodiscard]] double CaptionScale() const;

protected:
    // At 12 points the font's line box is taller than a row: QLabel would centre that box and cut
    // descenders and the underscore. The ink is centred instead, on a whole device pixel.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lorvane
