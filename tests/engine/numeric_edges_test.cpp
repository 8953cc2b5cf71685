// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Every family at the extremes of zoom and parameters: whatever is drawn is finite and inside
// the band the plotter admits.
#include "conic_tracer.h"
#include "oval_tracer.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lorvane::test {
namespace {

// Sweeps the tracers through extreme parameters, zooms and selector values, then inspects the
// primitives the recording surface holds afterwards. The parameter and zoom tables are crossed
// with both selector signs, and a fixture made afresh for each combination keeps one picture from
// leaking into the next. A second test pins what the two outermost zooms leave behind.
struct EdgeCase {
    const char* name;
    double a, f;
};

constexpr EdgeCase Params[] = {
    {"equal", 1.5, 1.5},       {"f above a", 1.0, 2.0},  {"smallest a", 0.1, 10.0},
    {"smallest f", 10.0, 0.1}, {"both largest", 10, 10}, {"start texts", 1.1, 1.0},
};
constexpr double Zooms[] = {1e-10, 1e-3, 1.0, 1e3, 1e10};

void ExpectAllAdmitted(const RecordingSurface& picture)
{
    for (const Primitive& p : picture.prims) {
        // Both ends are held to three times the 7500-twip side, so 22499 passes and 22500 fails. A
        // failing ASSERT leaves this helper alone, and the sweep goes on with the next
        // combination.
        for (float v : {p.x1, p.y1, p.x2, p.y2}) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LT(std::abs(v), 3.0F * 7500.0F);
        }
    }
}

TEST(NumericEdges, NothingNonFiniteOrOutOfBandReachesThePicture)
{
    for (const auto& p : Params)
        for (double zoom : Zooms)
            for (std::int16_t sel : {std::int16_t{1}, std::int16_t{-1}}) {
                SCOPED_TRACE(testing::Message() << p.name << " zoom " << zoom << " sel " << sel);
                EngineFixture e;
                e.state.ParamA = p.a;
                e.state.ParamF = p.f;
                e.state.Zoom = zoom;
                e.state.SignA = e.state.SignF = e.state.ThetaSel = e.state.Theta2Sel = sel;
                e.state.RecipSel = sel;
                e.imaginaryPermit.value = sel == 1 ? 1 : 0;
                genDraw(e.ctx, 0);
                const auto before = static_cast<std::ptrdiff_t>(e.picture.prims.size());
                genDraw(e.ctx, 1);
                const auto lemniscatePoints = std::count_if(
                    e.picture.prims.begin() + before, e.picture.prims.end(),
                    [](const Primitive& prim) { return prim.kind == Primitive::Kind::Point; });
                DrawProductOval(e.ctx);
                ExpectAllAdmitted(e.picture);
                // Not admitted by drawing nothing. A point is in the band while zoom · r stays
                // under 20 (the picture is 7500 twips for 8 world units at zoom 1, the band 3
                // pictures from the corner). The lemniscate's r² = |cos 2θ| keeps r ≤ 1; its
                // reciprocal, at the sweep's 360 whole degrees with π taken as 3.1415, has
                // |cos 2θ| ≥ 4.6e-5 and |sin 2θ| ≥ 9.3e-5 where not 0 (r = 100 there), so r ≤ 147.
                if (zoom <= 1e-3 || (zoom <= 1.0 && sel == -1)) {
                    EXPECT_EQ(lemniscatePoints, 360);
                }
            }
}

TEST(NumericEdges, LargestZoomKeepsOnlyTheCentreAndSmallestPilesEverythingOnIt)
{
    EngineFixture in;
    in.state.ParamA = 1.1;
    in.state.ParamF = 1.0;
    in.state.Zoom = 1e10;
    genDraw(in.ctx, 0); // r >= 0.1 everywhere: all far outside
    EXPECT_TRUE(in.picture.prims.empty());

    EngineFixture out;
    out.state.Zoom = 1e-10;
    genDraw(out.ctx, 1);
    const auto points = out.picture.Points();
    ASSERT_EQ(points.size(), 360U);
    for (const auto& pt : points) {
        // Near 3750 neighbouring 32-bit floats lie about 0.00024 apart; an offset scaled by 1e-10
        // is far smaller and rounds away, so exact equality holds.
        EXPECT_EQ(pt.x1, 3750.0F);
        EXPECT_EQ(pt.y1, 3750.0F);
    }
}

} // namespace
} // namespace lorvane::test
