// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "recording_surface.h"
#include "viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace lorvane::test {
namespace {

using Kind = Primitive::Kind;

struct MapCase {
    const char* name;
    double zoom, x, y, sx, sy;
};

TEST(WorldToPicture, MapsCentreCornersAndZoomedEdge)
{
    // The zoom-10 row shows how zoom narrows the view: 0.4 × 10 / 4 is the full half-width, so x
    // lands at 3750 + 3750 = 7500. In the corner rows world y = 4 gives sy = 0, because picture y
    // grows downwards.
    const MapCase cases[] = {
        {"origin is the cross centre", 1, 0, 0, 3750, 3750},
        {"top-right corner", 1, 4, 4, 7500, 0},
        {"bottom-left corner", 1, -4, -4, 0, 7500},
        {"zoom 10 right edge", 10, 0.4, 0, 7500, 3750},
    };
    PlotState st;
    st.ViewHalf = 4.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Zoom = c.zoom;
        const PicturePoint p = WorldToPicture(st, 7500.0F, 7500.0F, c.x, c.y);
        EXPECT_DOUBLE_EQ(p.sx, c.sx);
        EXPECT_DOUBLE_EQ(p.sy, c.sy);
    }
}

// A picture 9000 twips wide and 6000 high, so a mapping or a limit that takes one side for the
// other shows. Worked by hand: at zoom 1 and ViewHalf 4, x = 1 is a quarter of the half-width
// right of centre, 4500 + 0.25 × 9000 × 0.5 = 5625, and y = 1 is 3000 − 0.25 × 6000 × 0.5 = 2250.
TEST(WorldToPicture, WideAndLowPictureMapsEachAxisByItsOwnSide)
{
    PlotState st;
    st.ViewHalf = 4.0;
    st.Zoom = 1.0;
    const PicturePoint p = WorldToPicture(st, 9000.0F, 6000.0F, 1.0, 1.0);
    EXPECT_EQ(p.sx, 5625.0);
    EXPECT_EQ(p.sy, 2250.0);
}

// The band of the same picture is |sx| < 27000 and |sy| < 18000.
TEST(InRange, WideAndLowPictureLimitsEachAxisByItsOwnSide)
{
    // 20000 lies past the height's limit of 18000 but inside the width's 27000, so this holds only
    // if sx is checked against the width.
    EXPECT_TRUE(InRange(9000.0F, 6000.0F, 20000.0, 0.0));
    EXPECT_FALSE(InRange(9000.0F, 6000.0F, 27000.0, 0.0));
    EXPECT_TRUE(InRange(9000.0F, 6000.0F, 0.0, 17999.0));
    EXPECT_FALSE(InRange(9000.0F, 6000.0F, 0.0, 20000.0));
}

// The band is centred on the picture's top-left corner, not its middle, so the world limits differ
// by side. At zoom 1 a world unit is 937.5 twips: x = 20 gives 3750 + 18750 = 22500, three picture
// widths, while the left side reaches −22500 only at x = −28.
TEST(InRange, BandEdgesAreStrictAndLopsided)
{
    PlotState st;
    st.ViewHalf = 4.0;
    st.Zoom = 1.0;
    const auto inRange = [&](double x, double y) {
        const PicturePoint p = WorldToPicture(st, 7500.0F, 7500.0F, x, y);
        return InRange(7500.0F, 7500.0F, p.sx, p.sy);
    };
    EXPECT_FALSE(inRange(20, 0));
    EXPECT_TRUE(inRange(19.99, 0));
    EXPECT_FALSE(inRange(-28, 0));
    EXPECT_TRUE(inRange(-27.99, 0));
    // The mapping turns y over, so here the nearer limit lies below the centre: y = −20 gives
    // 22500 and y = 28 gives −22500.
    EXPECT_FALSE(inRange(0, -20));
    EXPECT_TRUE(inRange(0, -19.99));
    EXPECT_FALSE(inRange(0, 28));
    EXPECT_TRUE(inRange(0, 27.99));
    // Comparisons with NaN are false, so the check has to ask whether a coordinate is inside the
    // limits; asking whether it is outside would accept NaN.
    EXPECT_FALSE(InRange(7500.0F, 7500.0F, std::nan(""), 0.0));
    EXPECT_FALSE(InRange(7500.0F, 7500.0F, 0.0, HUGE_VAL));
}

TEST(DrawToPicture, BothInRangeSetsCurrentPointAndJoinsThePrevious)
{
    EngineFixture e;
    // The first pair is the current point and the second the previous one. The point is set first,
    // then the line runs from the current point back to the previous.
    DrawToPicture(e.ctx, 4, 4, 0, 0);
    ASSERT_EQ(e.picture.prims.size(), 2U);
    const Primitive& pt = e.picture.prims[0];
    EXPECT_EQ(pt.kind, Kind::Point);
    EXPECT_EQ(pt.x1, 7500.0F);
    EXPECT_EQ(pt.y1, 0.0F);
    EXPECT_EQ(pt.colour, (Rgb{255, 255, 255}));
    const Primitive& ln = e.picture.prims[1];
    EXPECT_EQ(ln.kind, Kind::Line);
    EXPECT_EQ(ln.x1, 7500.0F);
    EXPECT_EQ(ln.y1, 0.0F);
    EXPECT_EQ(ln.x2, 3750.0F);
    EXPECT_EQ(ln.y2, 3750.0F);
    EXPECT_EQ(e.state.LoopIdx, 2);
}

// A sweep's runs of points reach the picture one after the other, each point joined to the one
// before it across the runs: on a 7500-twip picture at zoom 1, world x maps to 3750 + 937.5·x.
TEST(DrawToPicture, RunsOfASweepFollowOneAnother)
{
    EngineFixture e;
    {
        // The inner block ends the plotter's life before the surface is examined, so the counts
        // below describe what has arrived once it is gone.
        SweepPlotter<4> plot(e.ctx);
        MappedPoint previous = plot.Map(0.0, 0.0);
        const double x1[] = {1.0, 2.0};
        const double x2[] = {-1.0, 4.0};
        const double y[] = {0.0, 0.0};
        const auto never = [](std::size_t) { return false; };
        plot.DrawRun(x1, y, previous, never);
        // The test passes `previous` on without touching it, yet the first line of this run must
        // end at 5625, the last point of the run before. Carrying that point over is left to
        // DrawRun.
        plot.DrawRun(x2, y, previous, never);
    }
    const float sx[] = {4687.5F, 5625.0F, 2812.5F, 7500.0F};
    const float pastX[] = {3750.0F, 4687.5F, 5625.0F, 2812.5F};
    ASSERT_EQ(e.picture.prims.size(), 8U);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Primitive& pt = e.picture.prims[2 * i];
        const Primitive& ln = e.picture.prims[2 * i + 1];
        EXPECT_EQ(pt.kind, Kind::Point);
        EXPECT_EQ(pt.x1, sx[i]);
        EXPECT_EQ(pt.y1, 3750.0F);
        EXPECT_EQ(ln.kind, Kind::Line);
        EXPECT_EQ(ln.x1, sx[i]);
        EXPECT_EQ(ln.x2, pastX[i]);
        EXPECT_EQ(ln.y2, 3750.0F);
    }
}

TEST(DrawToPicture, PreviousOutOfRangeSetsThePointWithoutALine)
{
    EngineFixture e;
    // World x = 25 maps to 27187.5, past the limit of 22500, so the previous point cannot end a
    // line; the current one is still set.
    DrawToPicture(e.ctx, 1, 1, 25, 0);
    ASSERT_EQ(e.picture.prims.size(), 1U);
    EXPECT_EQ(e.picture.prims[0].kind, Kind::Point);

    // The next call starts from that point and joins it.
    DrawToPicture(e.ctx, 2, 2, 1, 1);
    EXPECT_EQ(e.picture.Lines().size(), 1U);
}

TEST(DrawToPicture, CurrentOutOfRangeDrawsNothing)
{
    EngineFixture e;
    DrawToPicture(e.ctx, 25, 0, 1, 1);
    EXPECT_TRUE(e.picture.prims.empty());
}

TEST(DrawToPicture, FirstPointTwiceGivesAPointAndAZeroLengthLine)
{
    EngineFixture e;
    DrawToPicture(e.ctx, 1, -1, 1, -1);
    ASSERT_EQ(e.picture.prims.size(), 2U);
    const Primitive& ln = e.picture.prims[1];
    EXPECT_EQ(ln.kind, Kind::Line);
    EXPECT_EQ(ln.x1, ln.x2);
    EXPECT_EQ(ln.y1, ln.y2);
}

TEST(DrawToPicture, LineJoiningOffDrawsOnlyPointsInThePenColour)
{
    EngineFixture e;
    // Both points are in range here, so a missing line can only come from the permit being 0.
    e.linePermit.value = 0;
    e.picture.pen = {192, 64, 0};
    DrawToPicture(e.ctx, 1, 1, 0, 0);
    ASSERT_EQ(e.picture.prims.size(), 1U);
    EXPECT_EQ(e.picture.prims[0].kind, Kind::Point);
    EXPECT_EQ(e.picture.prims[0].colour, (Rgb{192, 64, 0}));
}

TEST(DrawToPicture, NonFinitePointsNeverReachTheSurface)
{
    EngineFixture e;
    // NaN in the current point suppresses the whole call. In the second call only the previous
    // point is infinite, so the line alone is dropped.
    DrawToPicture(e.ctx, std::nan(""), 0, 0, 0);
    DrawToPicture(e.ctx, 0, 0, HUGE_VAL, 0);
    ASSERT_EQ(e.picture.prims.size(), 1U); // the finite current point of the second call
    EXPECT_EQ(e.picture.prims[0].kind, Kind::Point);
}

TEST(DrawCenterCross, TwoYellowArmsOverThePicture)
{
    RecordingSurface picture;
    // A primitive put there beforehand tells drawing over the picture apart from clearing it
    // first.
    picture.prims.push_back({Kind::Point, 1, 1, 1, 1, {255, 255, 255}});
    DrawCenterCross(picture);
    ASSERT_EQ(picture.prims.size(), 3U); // nothing cleared
    const Primitive& h = picture.prims[1];
    const Primitive& v = picture.prims[2];
    constexpr Rgb yellow{255, 255, 0};
    EXPECT_EQ(h.kind, Kind::Line);
    EXPECT_EQ(h.colour, yellow);
    EXPECT_EQ((std::array{h.x1, h.y1, h.x2, h.y2}),
              (std::array{3700.0F, 3750.0F, 3800.0F, 3750.0F}));
    EXPECT_EQ(v.colour, yellow);
    EXPECT_EQ((std::array{v.x1, v.y1, v.x2, v.y2}),
              (std::array{3750.0F, 3700.0F, 3750.0F, 3800.0F}));
    EXPECT_EQ(picture.pen, (Rgb{255, 255, 255})); // the pen is left alone
}

TEST(PolarToCartesian, NegativeRadiusLandsOnTheFarSide)
{
    EXPECT_DOUBLE_EQ(RCos(2, 0), 2);
    EXPECT_DOUBLE_EQ(RCos(-2, 0), -2);
    EXPECT_NEAR(RSin(-1, 3.141592653589793 / 2), -1, 1e-15);
}

struct ReadoutCase {
    float X, Y;
    const char* xText;
    const char* yText;
};

TEST(PictureToWorld, ReadoutAtZoomOne)
{
    // X = 1000 by hand: −1 + 2 · 1000 / 7500 = −0.7333, times 100 rounds to −73, and 4 · −73 / 100
    // = −2.92. At ViewHalf 4 and zoom 1 the readout thus moves in steps of 0.04.
    const ReadoutCase cases[] = {
        {0, 0, "-4", "4"},          {3750, 3750, "0", "0"},     {7500, 7500, "4", "-4"},
        {1000, 3750, "-2.92", "0"}, {3700, 3750, "-0.04", "0"},
    };
    PlotState st;
    st.ViewHalf = 4.0;
    st.Zoom = 1.0;
    for (const auto& c : cases) {
        const WorldReadout r = PictureToWorld(st, 7500.0F, 7500.0F, c.X, c.Y);
        EXPECT_EQ(r.xText, c.xText) << c.X;
        EXPECT_EQ(r.yText, c.yText) << c.Y;
    }
    // The numeric field carries the rounded value too, not the −2.9333 that the position works out
    // to.
    EXPECT_EQ(PictureToWorld(st, 7500.0F, 7500.0F, 1000, 0).x, -2.92F);
}

// A picture 9000 wide and 6000 high at zoom 1, by hand: tx = -1 + 2X/9000, ty = 1 - 2Y/6000, and
// the readout is 4·tx and 4·ty in steps of 0.04.
TEST(PictureToWorld, EachAxisScaledByItsOwnSide)
{
    const ReadoutCase cases[] = {
        {9000, 0, "4", "4"},      {0, 6000, "-4", "-4"},  {4500, 3000, "0", "0"},
        {2250, 4500, "-2", "-2"}, {6750, 1500, "2", "2"}, {1000, 1000, "-3.12", "2.68"},
    };
    PlotState st;
    st.ViewHalf = 4.0;
    st.Zoom = 1.0;
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        const WorldReadout r = PictureToWorld(st, 9000.0F, 6000.0F, c.X, c.Y);
        EXPECT_EQ(r.xText, c.xText);
        EXPECT_EQ(r.yText, c.yText);
    }
}

TEST(PictureToWorld, AtZoomHundredOnlyThreeValuesRemain)
{
    PlotState st;
    st.ViewHalf = 4.0;
    st.Zoom = 100.0;
    std::set<std::string> seen;
    // Steps of 15 take in both corners and the centre. The zoom of 100 cancels the factor of 100
    // applied before rounding, so only −1, 0 and 1 can come out, each times 0.04.
    for (float X = 0; X <= 7500; X += 15) {
        const WorldReadout r = PictureToWorld(st, 7500.0F, 7500.0F, X, X);
        seen.insert(r.xText);
        seen.insert(r.yText);
    }
    // The exact set also demands that a small negative value rounded to zero reads "0", since "-0"
    // would be a fourth entry.
    EXPECT_EQ(seen, (std::set<std::string>{"-0.04", "0", "0.04"}));
}

TEST(ZoomMapping, TenthPowersOfTen)
{
    // Position n stands for 10^(n/10), so ten steps make a factor of ten.
    EXPECT_EQ(ZoomMapping(0), 1.0);
    EXPECT_EQ(ZoomMapping(1), 1.2589254117941673);
    EXPECT_DOUBLE_EQ(ZoomMapping(-100), 1e-10);
    EXPECT_DOUBLE_EQ(ZoomMapping(100), 1e10);
}

} // namespace
} // namespace lorvane::test
