// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "conic_tracer.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace lorvane::test {
namespace {

using Kind = Primitive::Kind;
constexpr double Pi = 3.141592653589793;

double StepAngle(int i)
{
    return (i * 3.1415) / 180.0;
}

// The plain lemniscate stays inside the picture, so every one of the 360 calls shows up.
TEST(GenDraw, SweepsThreeHundredSixtyStepsOfTheApproximatePi)
{
    EngineFixture e;
    e.state.RecipSel = -1;
    genDraw(e.ctx, 1);

    const auto& prims = e.picture.prims;
    ASSERT_EQ(prims.size(), 720U); // a point and a line per call
    for (int i = 0; i < 360; ++i) {
        SCOPED_TRACE(i);
        const double theta = StepAngle(i);
        const double r = std::sqrt(std::abs(std::cos(2.0 * theta)));
        const PicturePoint want =
            WorldToPicture(e.state, 7500.0F, 7500.0F, r * std::cos(theta), r * std::sin(theta));
        const Primitive& pt = prims[2 * static_cast<std::size_t>(i)];
        const Primitive& ln = prims[2 * static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(pt.kind, Kind::Point);
        EXPECT_EQ(pt.x1, static_cast<float>(want.sx));
        EXPECT_EQ(pt.y1, static_cast<float>(want.sy));
        ASSERT_EQ(ln.kind, Kind::Line);
        EXPECT_EQ(ln.x1, pt.x1);
        EXPECT_EQ(ln.y1, pt.y1);
        // Joined to the step before; the first call passes its own point twice.
        const Primitive& before = prims[2 * static_cast<std::size_t>(i == 0 ? 0 : i - 1)];
        EXPECT_EQ(ln.x2, before.x1);
        EXPECT_EQ(ln.y2, before.y1);
    }
    // The curve stays open: no segment runs from the last step back to the first.
    EXPECT_NE(prims[719].x2, prims[0].x1);
}

TEST(GenDraw, EqualParametersPutEveryPointOnTheCentre)
{
    EngineFixture e;
    e.state.ParamA = 1.5;
    e.state.ParamF = 1.5;
    genDraw(e.ctx, 0);
    const auto points = e.picture.Points();
    ASSERT_EQ(points.size(), 360U);
    for (const auto& p : points) {
        EXPECT_EQ(p.x1, 3750.0F);
        EXPECT_EQ(p.y1, 3750.0F);
    }
}

TEST(GenDraw, LemniscateDefaultsDrawTheRectangularHyperbolasWhateverAAndF)
{
    EngineFixture first;
    first.state.ParamA = 0.3;
    first.state.ParamF = 7;
    genDraw(first.ctx, 1);
    EngineFixture second;
    second.state.ParamA = 9;
    genDraw(second.ctx, 1);
    ASSERT_EQ(first.picture.prims.size(), second.picture.prims.size());
    for (std::size_t i = 0; i < first.picture.prims.size(); ++i)
        ASSERT_EQ(first.picture.prims[i].x1, second.picture.prims[i].x1) << i;

    for (int i = 0; i < 360; ++i) {
        const double theta = StepAngle(i);
        const double r = Func1(first.state, theta);
        const double x = r * std::cos(theta);
        const double y = r * std::sin(theta);
        EXPECT_NEAR(std::abs(x * x - y * y), 1.0, 1e-9) << i;
    }
}

TEST(Func0, EllipseOfTheStartTexts)
{
    PlotState st;
    st.ParamA = 1.1;
    st.ParamF = 1.0;
    st.SignA = st.SignF = st.ThetaSel = 1;
    EXPECT_NEAR(Func0(st, 0.0), 0.1, 1e-15);
    EXPECT_NEAR(Func0(st, StepAngle(180)), 0.21 / 0.1, 1e-6);
}

// a = 3, f = 2: n = a² − f² = 5 in every row; the denominators worked by hand at θ = 0, where
// cos θ = 1 and sin θ = 0, so every quotient is correctly rounded and compared exactly.
TEST(Func0, NumeratorIsASquaredLessFSquared)
{
    struct Row {
        std::int16_t signA, signF, thetaSel;
        double expected;
    };
    const Row rows[] = {
        {1, 1, 1, 5.0 / (3.0 + 2.0)},   // 1
        {1, -1, 1, 5.0 / (3.0 - 2.0)},  // 5
        {-1, 1, 1, 5.0 / (-3.0 + 2.0)}, // -5
        {1, 1, -1, 5.0 / 3.0},          // sin 0 = 0: only SignA·a is left
        {-1, -1, -1, 5.0 / -3.0},
    };
    for (const Row& row : rows) {
        PlotState st;
        st.ParamA = 3.0;
        st.ParamF = 2.0;
        st.SignA = row.signA;
        st.SignF = row.signF;
        st.ThetaSel = row.thetaSel;
        EXPECT_EQ(Func0(st, 0.0), row.expected)
            << "SignA " << row.signA << " SignF " << row.signF << " ThetaSel " << row.thetaSel;
    }
}

TEST(Func0, HyperbolaHopsBranchesNearOneHundredTwentyAndTwoHundredFortyDegrees)
{
    PlotState st;
    st.ParamA = 1.0;
    st.ParamF = 2.0;
    st.SignA = st.SignF = st.ThetaSel = 1;
    std::vector<int> hops;
    for (int i = 1; i < 360; ++i)
        if ((Func0(st, StepAngle(i)) < 0) != (Func0(st, StepAngle(i - 1)) < 0))
            hops.push_back(i);
    EXPECT_EQ(hops, (std::vector<int>{121, 241}));
}

TEST(Func0, ZeroDenominatorGivesTheCentre)
{
    PlotState st;
    st.ParamA = 2.0;
    st.ParamF = 1.0;
    st.SignA = -1;
    st.SignF = 1;
    st.ThetaSel = 0; // no function: the f term vanishes and d = -a, not zero
    EXPECT_DOUBLE_EQ(Func0(st, 1.0), 3.0 / -2.0);
    st.ParamF = 2.0; // a = f: n = 0
    st.SignA = 1;
    st.ThetaSel = 1;
    st.SignF = -1; // d = 2 - 2 cos 0 = 0 exactly
    EXPECT_EQ(Func0(st, 0.0), 0.0);
}

TEST(Func0, SignsKeepOrMirrorTheCurve)
{
    PlotState plus;
    plus.ParamA = 2.0;
    plus.ParamF = 1.0;
    plus.SignA = plus.SignF = plus.ThetaSel = 1;
    PlotState negA = plus;
    negA.SignA = -1;
    PlotState negF = plus;
    negF.SignF = -1;
    for (double theta = 0.0; theta < 2 * Pi; theta += 0.3) {
        // SignA = -1 gives the point that +1 gives half a turn later.
        const double rA = Func0(negA, theta);
        const double rP = Func0(plus, theta + Pi);
        EXPECT_NEAR(RCos(rA, theta), RCos(rP, theta + Pi), 1e-12);
        EXPECT_NEAR(RSin(rA, theta), RSin(rP, theta + Pi), 1e-12);
        // SignF = -1 mirrors across the line through the focus, x -> -x.
        const double rF = Func0(negF, theta);
        const double rM = Func0(plus, Pi - theta);
        EXPECT_NEAR(RCos(rF, theta), -RCos(rM, Pi - theta), 1e-12);
        EXPECT_NEAR(RSin(rF, theta), RSin(rM, Pi - theta), 1e-12);
    }
}

TEST(Func1, SineReciprocalStartsAtTheGuardRadius)
{
    EngineFixture e;
    e.state.Theta2Sel = -1;
    EXPECT_EQ(Func1(e.state, 0.0), 100.0);
    EXPECT_NEAR(Func1(e.state, StepAngle(1)), 5.353, 5e-4);

    // (100, 0) lies far outside the picture: step 0 draws nothing, step 1 is not joined to it.
    genDraw(e.ctx, 1);
    const auto& prims = e.picture.prims;
    ASSERT_FALSE(prims.empty());
    EXPECT_EQ(prims[0].kind, Kind::Point);
    ASSERT_GE(prims.size(), 2U);
    EXPECT_EQ(prims[1].kind, Kind::Point);
}

TEST(Func1, PlainRadiusIsTheRootOfTheMagnitude)
{
    PlotState st;
    st.Theta2Sel = 1;
    st.RecipSel = -1;
    EXPECT_DOUBLE_EQ(Func1(st, 0.0), 1.0);
    EXPECT_NEAR(Func1(st, Pi / 2), 1.0, 1e-15); // |cos π| under the root
    st.RecipSel = 1;
    EXPECT_NEAR(Func1(st, Pi / 6), std::sqrt(2.0), 1e-12);
}

TEST(CosORSin, SelectorPicksTheFunctionAndAnythingElseReadsZero)
{
    EXPECT_DOUBLE_EQ(CosORSin(0.5, 1), std::cos(0.5));
    EXPECT_DOUBLE_EQ(CosORSin(0.5, -1), std::sin(0.5));
    EXPECT_EQ(CosORSin(0.5, 0), 0.0);
    EXPECT_EQ(CosORSin(0.5, 2), 0.0);
}

} // namespace
} // namespace lorvane::test
