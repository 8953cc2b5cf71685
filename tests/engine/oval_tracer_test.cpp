// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "conic_tracer.h"
#include "oval_tracer.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lorvane::test {
namespace {

using Kind = Primitive::Kind;
constexpr double Pi = 3.141592653589793;
constexpr std::size_t PassCalls = OvalPointsPerPass;

// With a = 1.1 and f = 1 every point lies inside the picture, so each of the 4000 calls leaves
// exactly a point and a line: call j is prims[2j] and prims[2j + 1].
struct OvalFixture : EngineFixture {
    explicit OvalFixture(std::int16_t permit)
    {
        state.ParamA = 1.1;
        state.ParamF = 1.0;
        imaginaryPermit.value = permit;
        DrawProductOval(ctx);
    }
    [[nodiscard]] const Primitive& point(std::size_t pass, std::size_t i) const
    {
        return picture.prims[2 * (pass * PassCalls + i)];
    }
    [[nodiscard]] const Primitive& line(std::size_t pass, std::size_t i) const
    {
        return picture.prims[2 * (pass * PassCalls + i) + 1];
    }
    // World coordinates back from the picture, for quadrant checks.
    [[nodiscard]] double wx(const Primitive& p) const { return (p.x1 - 3750.0) / 937.5; }
    [[nodiscard]] double wy(const Primitive& p) const { return (3750.0 - p.y1) / 937.5; }
};

TEST(ProductOval, FourPassesOfAThousandCallsInTheirOrder)
{
    OvalFixture o(1);
    ASSERT_EQ(o.picture.prims.size(), 2 * 4 * PassCalls);
    for (std::size_t j = 0; j < 4 * PassCalls; ++j) {
        ASSERT_EQ(o.picture.prims[2 * j].kind, Kind::Point);
        ASSERT_EQ(o.picture.prims[2 * j + 1].kind, Kind::Line);
    }
    // Permitted, every point has an angle strictly inside its quadrant: fourth, second, first,
    // third.
    const int signs[4][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    for (std::size_t pass = 0; pass < 4; ++pass)
        for (std::size_t i = 0; i < PassCalls; ++i) {
            const Primitive& p = o.point(pass, i);
            ASSERT_GE(o.wx(p) * signs[pass][0], 0.0) << pass << ' ' << i;
            ASSERT_GE(o.wy(p) * signs[pass][1], 0.0) << pass << ' ' << i;
        }
    // The radius runs from 0.01 to just under 10.
    EXPECT_NEAR(std::hypot(o.wx(o.point(2, 0)), o.wy(o.point(2, 0))), 0.01, 1e-3);
    EXPECT_NEAR(std::hypot(o.wx(o.point(2, 999)), o.wy(o.point(2, 999))), 10.0, 1e-3);
}

TEST(ProductOval, StartTextsHaveSixtySixRealRadiiPerPass)
{
    OvalFixture o(0);
    std::vector<double> realRadii;
    for (std::size_t i = 0; i < PassCalls; ++i) {
        const Primitive& p = o.point(2, i);
        if (p.y1 != 3750.0F) // off the positive x axis
            realRadii.push_back(std::hypot(o.wx(p), o.wy(p)));
    }
    ASSERT_EQ(realRadii.size(), 66U);
    EXPECT_NEAR(realRadii.front(), 0.43, 1e-3);
    EXPECT_NEAR(realRadii.back(), 1.08, 1e-3);
}

TEST(ProductOval, WithoutPermissionUnrealPointsGoToTheAxisUnjoined)
{
    OvalFixture o(0);
    for (std::size_t pass : {0U, 2U}) {
        std::size_t onAxis = 0;
        for (std::size_t i = 0; i < PassCalls; ++i) {
            const Primitive& p = o.point(pass, i);
            if (p.y1 != 3750.0F)
                continue;
            ++onAxis;
            EXPECT_GT(o.wx(p), 0.0);
            // θ is exactly 0, so the point is its own previous point.
            const Primitive& ln = o.line(pass, i);
            EXPECT_EQ(ln.x2, ln.x1);
            EXPECT_EQ(ln.y2, ln.y1);
        }
        EXPECT_EQ(onAxis, 934U) << pass;
    }
    // Passes 2 and 4 put them at the approximate π, just off the negative axis, and join them.
    const Primitive& p = o.point(1, 999);
    EXPECT_NEAR(o.wx(p), -10.0, 1e-3);
    EXPECT_NEAR(o.wy(p), 10.0 * std::sin(3.1415), 1e-3);
    const Primitive& ln = o.line(1, 999);
    EXPECT_EQ(ln.x2, o.point(1, 998).x1);
}

TEST(ProductOval, WithPermissionNoPointStaysOnTheAxis)
{
    OvalFixture o(1);
    for (std::size_t i = 0; i < PassCalls; ++i)
        ASSERT_NE(o.point(2, i).y1, 3750.0F) << i;
}

TEST(ProductOval, PassesStartFromTheCentreUnlessTheAngleIsZero)
{
    for (const std::int16_t permit : {std::int16_t{0}, std::int16_t{1}}) {
        OvalFixture o(permit);
        for (std::size_t pass : {1U, 3U}) {
            EXPECT_EQ(o.line(pass, 0).x2, 3750.0F);
            EXPECT_EQ(o.line(pass, 0).y2, 3750.0F);
        }
        // Pass 3 begins unreal: without permission θ = 0 and the point is its own previous.
        const Primitive& first = o.line(2, 0);
        EXPECT_EQ(first.x2, permit ? 3750.0F : first.x1);
    }
}

TEST(ProductOval, DivisorIsFSquaredNotTwice)
{
    OvalFixture o(0);
    // r = 1 is the hundredth radius; C = 1 - 0.21 = 0.79 there.
    const Primitive& p = o.point(2, 99);
    const double angle = std::atan2(o.wy(p), o.wx(p));
    EXPECT_NEAR(angle, std::atan(std::sqrt(0.21 / 1.79)), 1e-4);
    EXPECT_NEAR(angle, OvalAngle(0.79, False), 1e-4);
}

// The drawing is its four passes in their order (k, Zone4Times) = (-1, 0), (-1, 1), (1, 0),
// (1, 1); a pass run on its own, as subExec4, draws exactly its share of it. The whole drawing is
// held against figures worked outside the program in independent_trace_test.cpp.
TEST(ProductOval, EachPassAloneDrawsItsShareOfTheDrawing)
{
    struct Case {
        const char* name;
        double a;
        double f;
        std::int16_t permit;
    };
    const Case cases[] = {
        {"start_texts_not_permitted", 1.1, 1.0, 0},
        {"start_texts_permitted", 1.1, 1.0, 1},
        {"negative_q_permitted", 2.5, 1.5, 1},
        {"f_above_a_not_permitted", 1.3, 1.9, 0},
    };
    const std::int16_t passes[4][2] = {{-1, 0}, {-1, 1}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto setUp = [&c](EngineFixture& e) {
            e.state.ParamA = c.a;
            e.state.ParamF = c.f;
            e.imaginaryPermit.value = c.permit;
        };
        EngineFixture whole;
        setUp(whole);
        DrawProductOval(whole.ctx);
        EngineFixture alone;
        setUp(alone);
        for (const auto& pass : passes) {
            const std::size_t before = alone.picture.prims.size();
            subExec4(alone.ctx, pass[0], pass[1]);
            EXPECT_GT(alone.picture.prims.size(), before) << pass[0] << ' ' << pass[1];
        }
        ASSERT_EQ(alone.picture.prims.size(), whole.picture.prims.size());
        for (std::size_t i = 0; i < whole.picture.prims.size(); ++i) {
            const Primitive& w = whole.picture.prims[i];
            const Primitive& p = alone.picture.prims[i];
            ASSERT_EQ(p.kind, w.kind) << i;
            ASSERT_EQ(p.x1, w.x1) << i;
            ASSERT_EQ(p.y1, w.y1) << i;
            ASSERT_EQ(p.x2, w.x2) << i;
            ASSERT_EQ(p.y2, w.y2) << i;
        }
        EXPECT_EQ(alone.state.LoopIdx, 2);
    }
}

TEST(OvalAngle, EdgesOfTheRealRange)
{
    EXPECT_EQ(OvalAngle(1.0, False), 0.0);
    EXPECT_DOUBLE_EQ(OvalAngle(0.0, False), Pi / 4);
    // C = -1 exactly: the limit π/2, no NaN, with or without permission.
    EXPECT_DOUBLE_EQ(OvalAngle(-1.0, False), Pi / 2);
    EXPECT_DOUBLE_EQ(OvalAngle(-1.0, True), Pi / 2);
    EXPECT_NEAR(OvalAngle(-1.0 + 1e-12, False), Pi / 2, 1e-5);
    // Beyond the range: 0 unless permitted.
    EXPECT_EQ(OvalAngle(-1.5, False), 0.0);
    EXPECT_DOUBLE_EQ(OvalAngle(-1.5, True), std::atan(std::sqrt(5.0)));
    EXPECT_EQ(OvalAngle(3.0, False), 0.0);
    EXPECT_DOUBLE_EQ(OvalAngle(3.0, True), std::atan(std::sqrt(0.5)));
}

// A surface may offer room for a sweep's steps; every tracer writes them there and hands them over
// in place, and what is drawn is what it draws for a surface that offers none.
TEST(SweepRoom, EveryTracerHandsItsStepsInTheRoomOffered)
{
    struct Case {
        const char* what;
        void (*draw)(PlotContext&);
        int sweeps; // worked from each tracer's sweeps
    };
    const Case cases[] = {
        {"conic", [](PlotContext& c) { genDraw(c, 0); }, 1},
        {"lemniscate", [](PlotContext& c) { genDraw(c, 1); }, 1},
        {"oval", [](PlotContext& c) { DrawProductOval(c); }, 4},
        {"one oval pass", [](PlotContext& c) { subExec4(c, 1, 0); }, 1},
        {"one step", [](PlotContext& c) { DrawToPicture(c, 0.5, 0.25, -0.5, 0.125); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture plain;
        EngineFixture offered;
        offered.picture.offerRoom = true;
        for (EngineFixture* e : {&plain, &offered}) {
            e->state.ParamA = 1.1;
            e->state.ParamF = 1.0;
            e->imaginaryPermit.value = 1;
            c.draw(e->ctx);
        }
        EXPECT_EQ(offered.picture.sweeps, c.sweeps);
        EXPECT_EQ(offered.picture.inPlace, c.sweeps);
        EXPECT_EQ(plain.picture.inPlace, 0);
        ASSERT_EQ(offered.picture.prims.size(), plain.picture.prims.size());
        ASSERT_FALSE(plain.picture.prims.empty());
        for (std::size_t i = 0; i < plain.picture.prims.size(); ++i) {
            const Primitive& a = offered.picture.prims[i];
            const Primitive& b = plain.picture.prims[i];
            ASSERT_TRUE(a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                        a.y2 == b.y2 && a.colour == b.colour)
                << i;
        }
    }
}

} // namespace
} // namespace lorvane::test
