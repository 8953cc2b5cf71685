// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Twips to device-independent pixels at 1440 twips per logical inch of the screen.

#include <QRect>

#include <cmath>
#include <cstdint>

namespace lorvane {

class TwipsScale {
public:
    TwipsScale(double logicalDpiX, double logicalDpiY) : dpiX_(logicalDpiX), dpiY_(logicalDpiY) {}

    [[nodiscard]] int PixelsX(double twips) const
    {
        return static_cast<int>(std::lround(twips * dpiX_ / 1440.0));
    }
    [[nodiscard]] int PixelsY(double twips) const
    {
        return static_cast<int>(std::lround(twips * dpiY_ / 1440.0));
    }
    [[nodiscard]] double TwipsX(double pixels) const { return pixels * 1440.0 / dpiX_; }
    [[nodiscard]] double TwipsY(double pixels) const { return pixels * 1440.0 / dpiY_; }

    // Edges are rounded, not sizes, so that controls which meet in twips meet in pixels.
    [[nodiscard]] QRect Pixels(std::int16_t left, std::int16_t top, std::int16_t width,
                               std::int16_t height) const
    {
        const int x1 = PixelsX(left);
        const int y1 = PixelsY(top);
        const int x2 = PixelsX(static_cast<double>(left) + width);
        const int y2 = PixelsY(static_cast<double>(top) + height);
        return {x1, y1, x2 - x1, y2 - y1};
    }

private:
    double dpiX_;
    double dpiY_;
};

} // namespace lorvane
