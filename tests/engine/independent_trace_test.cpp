// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Every tracer drawing against values worked from the formulas outside the program
// (expected_traces.py): a non-square picture, f ≠ 1, both signs, both functions, a = f, exact.

#include "conic_tracer.h"
#include "expected_traces.h"
#include "oval_tracer.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace lorvane::test {
namespace {

// Runs each drawing routine on a fresh plot state and a surface that records primitives, then
// compares the record with a precomputed trace. A row pairs a setup function, which overrides the
// state after EnvInit has filled it, with a draw function and the trace it must yield. The
// comparison goes from coarse to fine: the number of primitives, the coordinate sums over all of
// them, then selected primitives field by field. A separate test calls DrawToPicture directly to
// pin down where a point stops being drawn on each side of the picture.
struct TraceCase {
    std::string name;
    const ExpectedTrace* expected;
    std::function<void(PlotState&, FakeCheckBox&)> setUp;
    std::function<void(PlotContext&)> draw;
    // The sides differ by default so that a swapped width and height changes the coordinates. The
    // two equal_a_f rows override both with 7500.
    float w = 9000.0F; // the picture's size in twips
    float h = 6000.0F;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of a dump of its bytes.
void PrintTo(const TraceCase& c, std::ostream* os)
{
    *os << c.name;
}

class IndependentTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(IndependentTrace, EveryPrimitiveAsTheFormulasGiveIt)
{
    const TraceCase& c = GetParam();
    PlotState state;
    RecordingSurface picture(c.w, c.h);
    FakeCheckBox linePermit;
    FakeCheckBox imaginaryPermit;
    // EnvInit has to come before setUp: the row's values must be the last ones written before the
    // drawing starts.
    EnvInit(state, linePermit, picture);
    c.setUp(state, imaginaryPermit);
    PlotContext ctx{state, picture, linePermit, imaginaryPermit};
    c.draw(ctx);

    const ExpectedTrace& want = *c.expected;
    // A wrong count ends the test here, since the sums and the row indices below mean nothing for
    // a list of another length.
    ASSERT_EQ(picture.prims.size(), static_cast<std::size_t>(want.count));
    // The sums cover the primitives that have no row of their own. They are compared exactly, so
    // where an addition rounds, the order of adding matters as well as the values.
    std::array<double, 4> sums{};
    for (const Primitive& p : picture.prims) {
        sums[0] += p.x1;
        sums[1] += p.y1;
        sums[2] += p.x2;
        sums[3] += p.y2;
    }
    EXPECT_EQ(sums, want.sums) << "some primitive differs";
    for (const ExpectedPrimitive& row : want.rows) {
        SCOPED_TRACE("call " + std::to_string(row.call));
        // The index is the position in the recorded list, while the call number only labels a
        // failure. An index past the end throws from at() instead of reading outside the list.
        const Primitive& got = picture.prims.at(static_cast<std::size_t>(row.index));
        EXPECT_EQ(got.kind, row.kind);
        EXPECT_EQ(got.x1, row.x1);
        EXPECT_EQ(got.y1, row.y1);
        EXPECT_EQ(got.x2, row.x2);
        EXPECT_EQ(got.y2, row.y2);
    }
}

// Captures by value, because the returned function runs long after these arguments are gone. The
// last argument is a position that ZoomMapping turns into the zoom, not the zoom itself.
std::function<void(PlotState&, FakeCheckBox&)> Conic(double a, double f, std::int16_t signA,
                                                     std::int16_t signF, std::int16_t thetaSel,
                                                     std::int16_t zoomPosition = 0)
{
    return [=](PlotState& st, FakeCheckBox&) {
        st.ParamA = a;
        st.ParamF = f;
        st.SignA = signA;
        st.SignF = signF;
        st.ThetaSel = thetaSel;
        st.Zoom = ZoomMapping(zoomPosition);
    };
}

std::function<void(PlotState&, FakeCheckBox&)>
Lemniscate(std::int16_t theta2Sel, std::int16_t recipSel, std::int16_t zoomPosition = 0)
{
    return [=](PlotState& st, FakeCheckBox&) {
        st.Theta2Sel = theta2Sel;
        st.RecipSel = recipSel;
        st.Zoom = ZoomMapping(zoomPosition);
        // The family uses neither parameter.
        st.ParamA = 3.0;
        // Unequal values, so that a drawing that began to read either parameter would not be
        // hidden by a = f.
        st.ParamF = 0.5;
    };
}

// The permit goes into the check box, not the state, so the rows oval_not_permitted and
// oval_permitted differ in that one value. Zoom stays as EnvInit left it.
std::function<void(PlotState&, FakeCheckBox&)> Oval(double a, double f, std::int16_t permit)
{
    return [=](PlotState& st, FakeCheckBox& imaginary) {
        st.ParamA = a;
        st.ParamF = f;
        imaginary.value = permit;
    };
}

// Fixes the second argument of genDraw, 0 for the conic and 1 for the lemniscate, to fit the
// one-argument draw member. DrawProductOval fits it as it is.
void SweepConic(PlotContext& ctx)
{
    genDraw(ctx, 0);
}
void SweepLemniscate(PlotContext& ctx)
{
    genDraw(ctx, 1);
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores. In conic_zero_denominator, a is the cosine of step 60's angle, written with the
// same 3.1415 as the sweep; with SignA = -1 and f = 1 the denominator there is -cos θ + cos θ = 0.
INSTANTIATE_TEST_SUITE_P(
    Tracers, IndependentTrace,
    ::testing::Values(
        TraceCase{"ellipse_cos", &ConicEllipseCos, Conic(1.3, 0.7, 1, 1, 1), SweepConic},
        TraceCase{"ellipse_sin_signF_negative", &ConicEllipseSinSignFNegative,
                  Conic(1.3, 0.7, 1, -1, -1), SweepConic},
        TraceCase{"ellipse_signA_negative_zoom_step", &ConicEllipseSignANegativeZoomed,
                  Conic(1.3, 0.7, -1, 1, 1, 1), SweepConic},
        TraceCase{"hyperbola_cos", &ConicHyperbolaCos, Conic(0.8, 1.9, 1, 1, 1), SweepConic},
        TraceCase{"hyperbola_sin_both_negative", &ConicHyperbolaSinBothNegative,
                  Conic(0.8, 1.9, -1, -1, -1), SweepConic},
        // a = f on a square picture: every point on its centre, however far it is magnified.
        TraceCase{"equal_a_f_zoom_bar_20", &ConicCollapsedZoomed, Conic(1.1, 1.1, 1, 1, 1, 20),
                  SweepConic, 7500.0F, 7500.0F},
        TraceCase{"equal_a_f_zoom_bar_100", &ConicCollapsedFullZoom, Conic(1.1, 1.1, 1, 1, 1, 100),
                  SweepConic, 7500.0F, 7500.0F},
        TraceCase{"conic_on_the_bands_edge", &ConicOnTheBandsEdge, Conic(3.0, 1.0, 1, 1, 1, 10),
                  SweepConic},
        TraceCase{"conic_zero_denominator", &ConicZeroDenominator,
                  Conic(std::cos((60 * 3.1415) / 180.0), 1.0, -1, 1, 1), SweepConic},
        TraceCase{"lemniscate_cos_reciprocal", &LemniscateCosReciprocal, Lemniscate(1, 1),
                  SweepLemniscate},
        TraceCase{"lemniscate_sin_plain", &LemniscateSinPlain, Lemniscate(-1, -1), SweepLemniscate},
        TraceCase{"lemniscate_sin_reciprocal", &LemniscateSinReciprocal, Lemniscate(-1, 1),
                  SweepLemniscate},
        TraceCase{"lemniscate_sin_reciprocal_zoomed_out", &LemniscateSinReciprocalZoomedOut,
                  Lemniscate(-1, 1, -10), SweepLemniscate},
        TraceCase{"oval_not_permitted", &OvalNoPermit, Oval(1.3, 1.2, 0), DrawProductOval},
        TraceCase{"oval_permitted", &OvalPermit, Oval(1.3, 1.2, 1), DrawProductOval},
        TraceCase{"oval_negative_q_permitted", &OvalNegativeQPermit, Oval(2.5, 1.5, 1),
                  DrawProductOval}),
    [](const ::testing::TestParamInfo<TraceCase>& row) { return row.param.name; });

// The band that passes on a picture 9000 wide and 6000 high, at zoom 1: sx = 4500 + 1125·x and
// sy = 3000 − 750·y (by hand from the mapping); x passes below 3·9000, y below 3·6000, strictly.
struct BandCase {
    const char* name;
    double x, y;
    bool drawn;
    // Read only when drawn is true; the zeros in the other rows are fillers.
    float sx, sy;
};

TEST(DrawToPicture, NonSquarePictureTakesEachLimitFromItsOwnSide)
{
    // The limits are uneven in x and y because the centre is offset: x = 20 gives 4500 + 22500 =
    // 27000, and x = -28 gives 4500 - 31500 = -27000. Two rows tell the sides apart: x = 14 lands
    // on 20250, past 18000 yet drawn, while y = -25 lands on 21750, below 27000 yet dropped.
    const BandCase cases[] = {
        {"x just inside the right limit", 19.99, 0, true, 26988.75F, 3000.0F},
        {"x on the right limit", 20, 0, false, 0, 0},
        {"x beyond three heights, within three widths", 14, 0, true, 20250.0F, 3000.0F},
        {"x just inside the left limit", -27.99, 0, true, -26988.75F, 3000.0F},
        {"x on the left limit", -28, 0, false, 0, 0},
        {"y just inside the bottom limit", 0, -19.99, true, 4500.0F, 17992.5F},
        {"y on the bottom limit", 0, -20, false, 0, 0},
        {"y beyond three heights, within three widths", 0, -25, false, 0, 0},
        {"y just inside the top limit", 0, 27.99, true, 4500.0F, -17992.5F},
        {"y on the top limit", 0, 28, false, 0, 0},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlotState state;
        RecordingSurface picture(9000.0F, 6000.0F);
        FakeCheckBox linePermit;
        FakeCheckBox imaginaryPermit;
        EnvInit(state, linePermit, picture);
        PlotContext ctx{state, picture, linePermit, imaginaryPermit};
        // The same point is passed as the current and the previous one, so both ends of the line
        // meet the limits alike and the outcome depends on one position.
        DrawToPicture(ctx, c.x, c.y, c.x, c.y);
        if (!c.drawn) {
            EXPECT_TRUE(picture.prims.empty());
            continue;
        }
        // A drawn call leaves the point first and then its line; the size is asserted before
        // either is indexed.
        ASSERT_EQ(picture.prims.size(), 2U);
        EXPECT_EQ(picture.prims[0].kind, Primitive::Kind::Point);
        EXPECT_EQ(picture.prims[0].x1, c.sx);
        EXPECT_EQ(picture.prims[0].y1, c.sy);
        EXPECT_EQ(picture.prims[1].kind, Primitive::Kind::Line);
    }
}

} // namespace
} // namespace lorvane::test
