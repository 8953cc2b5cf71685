// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Edges the everyday values never reach: the readout's exponent texts at the smallest zooms, a
// picture wider than high for the readout and the cross, and the oval's angle where 1 + C is
// negative.

#include "oval_tracer.h"
#include "recording_surface.h"
#include "viewport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lorvane::test {
namespace {

// Worked by hand (and checked with a few lines of Python in doubles): at zoom 10^(p/10) the
// pointer at X = 7500 of a 7500-twip picture has tx = 1, and x = 4·floor(100/zoom + 0.5)·0.01,
// which as a 32-bit real is 4E+10 at p = -100 and 4E+09 at p = -90; X = 5000 gives tx = 1/3 as a
// 32-bit real (0.3333333432674408), hence 1.333333E+10 and 1.333333E+09.
struct ExponentCase {
    const char* name;
    std::int16_t position;
    float X;
    const char* text;
};

TEST(PictureToWorld, ExponentTextsAtTheSmallestZooms)
{
    const ExponentCase cases[] = {
        {"right edge at the top end", -100, 7500, "4E+10"},
        {"left edge at the top end", -100, 0, "-4E+10"},
        {"a third at the top end", -100, 5000, "1.333333E+10"},
        {"right edge ten steps down", -90, 7500, "4E+09"},
        {"a third ten steps down", -90, 5000, "1.333333E+09"},
        {"right edge thirty steps down", -70, 7500, "4E+07"},
    };
    PlotState st;
    st.ViewHalf = 4.0;
    for (const ExponentCase& c : cases) {
        SCOPED_TRACE(c.name);
        st.Zoom = ZoomMapping(c.position);
        const WorldReadout r = PictureToWorld(st, 7500.0F, 7500.0F, c.X, 3750.0F);
        EXPECT_EQ(r.xText, c.text);
        EXPECT_EQ(r.yText, "0");
    }
}

TEST(DrawCenterCross, OnTheCentreOfAWidePicture)
{
    RecordingSurface picture(9000.0F, 6000.0F);
    DrawCenterCross(picture);
    ASSERT_EQ(picture.prims.size(), 2U);
    const Rgb yellow{255, 255, 0};
    const Primitive& across = picture.prims[0];
    EXPECT_EQ(across.kind, Primitive::Kind::Line);
    EXPECT_EQ(across.colour, yellow);
    EXPECT_EQ(across.x1, 4450.0F);
    EXPECT_EQ(across.y1, 3000.0F);
    EXPECT_EQ(across.x2, 4550.0F);
    EXPECT_EQ(across.y2, 3000.0F);
    const Primitive& down = picture.prims[1];
    EXPECT_EQ(down.colour, yellow);
    EXPECT_EQ(down.x1, 4500.0F);
    EXPECT_EQ(down.y1, 2950.0F);
    EXPECT_EQ(down.x2, 4500.0F);
    EXPECT_EQ(down.y2, 3050.0F);
}

TEST(OvalAngle, BeyondMinusOneTheRootOfTheMagnitude)
{
    // C = -2: d = (1 + 2) / (1 - 2) = -3, so no real angle; permitted, arctan √3 = π/3.
    EXPECT_EQ(OvalAngle(-2.0, False), 0.0);
    EXPECT_DOUBLE_EQ(OvalAngle(-2.0, True), std::atan(std::sqrt(3.0)));
    // C = -3: d = 4 / -2 = -2.
    EXPECT_DOUBLE_EQ(OvalAngle(-3.0, True), std::atan(std::sqrt(2.0)));
}

} // namespace
} // namespace lorvane::test
