// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// A label that shows its whole caption in a one-row cell, in a colour fixed for its background.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QRectF>

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace lorvane {

// Black or white, whichever contrasts more with `background` (relative luminance as in WCAG 2).
// Labels have fixed backgrounds (the pink, the seven pen colours), so their captions cannot take
// the desktop's text colour, which is white under a dark theme.
QColor CaptionColourOn(QColor background);

// The font `caption` is drawn in where, in `font`, its ink is wider than `room` logical pixels on
// `device`: one of the family's upright faces of the font's weight with its letters set closer
// or wider, by at most an eighth of the font's size, else the font stretched narrower, from
// `scale` (the label's CaptionScale) down.
QFont NarrowedFont(const QFont& font, const QString& caption, double room, double scale,
                   const QPaintDevice* device);

class PanelLabel final : public QLabel {
public:
    explicit PanelLabel(QWidget* parent);

    // A caption wider than its label is drawn narrower, at the same point size, so the formulas
    // can be read whole: its width times about this, which is 1 for a caption that fits, else
    // the room over the caption's ink, less a pixel clear at either end, but never below one
    // half.
    [[nodiscard]] double CaptionScale() const;

    // Sets the caption, and has the other labels of its row, whose baseline it shares, drawn
    // again.
    void SetCaption(const QString& caption);

    // The ink of the captions on this label's row, around the pen's origin: where the row's
    // shared baseline lies.
    [[nodiscard]] QRectF RowInk() const;

private:
    // Where the caption goes: the contents less the margin.
    [[nodiscard]] QRectF Cell() const;
    // The font the caption is drawn in, narrowed where it does not fit, and its ink around
    // the pen's origin.
    [[nodiscard]] QFont DrawnFont() const;
    [[nodiscard]] QRectF DrawnInk() const;
    // The font stretched to the widest whose ink of the caption fits `room` logical pixels.
    [[nodiscard]] QFont Narrowed(double room) const;

    // The last scale, and the caption, font, room and resolution it was worked out for.
    mutable double scale_ = 1.0;
    mutable std::tuple<QString, QFont, double, int, int> scaleFor_;
    // The last stretched font, and the caption and room it was found for.
    mutable QFont narrow_;
    mutable std::pair<QString, double> narrowFor_;
    // The rows of the caption's ink, from above to below the baseline, in device pixels, and
    // the caption, font and ratio they were measured for.
    mutable std::pair<int, int> inkRows_;
    mutable std::tuple<QString, QFont, double> inkFor_;
    // The last few inks handed out, and what they were measured for: a row's captions are read
    // again for every caption set and every paint of the row, each through the text shaper.
    struct InkFor {
        std::tuple<QString, QFont, double, QRect, int, int> key;
        QRectF ink;
    };
    mutable std::array<InkFor, 4> inks_;
    mutable std::size_t nextInk_ = 0;

protected:
    // At 12 points the font's line box is taller than a row: QLabel would centre that box and cut
    // descenders and the underscore. The ink is centred instead, on a whole device pixel.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lorvane
