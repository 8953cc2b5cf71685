// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "plot_state.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lorvane::test {
namespace {

// Pins the start values of the plot state and the number helpers that the drawing code and the
// text boxes rest on. The helpers are tested through tables of inputs and exact results, chosen
// where the rules differ: Round3 sends halves upwards, RoundInt16 sends them to the even
// neighbour, and the two text functions change to exponent form at different sizes.
TEST(EnvInit, SetsEveryStartValue)
{
    PlotState st;
    st.ParamA = 0.0;
    RecordingSurface picture;
    // The colours and the permit start at values other than the expected ones, so a setting that
    // EnvInit skipped would show.
    picture.pen = {1, 2, 3};
    picture.back = {4, 5, 6};
    FakeCheckBox linePermit(0);
    EnvInit(st, linePermit, picture);

    EXPECT_EQ(st.PiApprox, 3.1415);
    EXPECT_EQ(st.Zoom, 1.0);
    EXPECT_EQ(linePermit.value, 1);
    for (std::int16_t sel : {st.SignA, st.SignF, st.ThetaSel, st.Theta2Sel, st.RecipSel})
        EXPECT_EQ(sel, 1);
    EXPECT_EQ(picture.back, (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.pen, (Rgb{255, 255, 255}));
    EXPECT_EQ(st.CurveType, CurveConic);
    EXPECT_EQ(st.BtnRedraw, False);
    EXPECT_EQ(st.ScrollSpan, 100);
    EXPECT_EQ(st.ViewHalf, 4.0);
    // Left for the layout and the first validation.
    EXPECT_EQ(st.ParamA, 0.0);
    EXPECT_EQ(st.ParamF, 0.0);
    EXPECT_EQ(st.PlotSide, 0);
    EXPECT_TRUE(picture.prims.empty());
}

struct RoundCase {
    double in;
    double out;
    const char* text;
};

TEST(Round3, HalvesGoUpAndTextsShowAtMostThreeDecimals)
{
    // Halves go towards plus infinity, not away from zero: -1.2345 is -1234.5 thousandths and
    // becomes -1234, while -0.0006 is nearer to -0.001. The text of -0.0005 must be a plain 0
    // without a minus sign.
    const RoundCase cases[] = {
        {1.0964782, 1.096, "1.096"}, {1.2345, 1.235, "1.235"},
        {-1.2345, -1.234, "-1.234"}, {0.0004, 0.0, "0"},
        {-0.0005, 0.0, "0"},         {-0.0006, -0.001, "-0.001"},
        {2.5, 2.5, "2.5"},           {0.0005, 0.001, "0.001"},
        {10.0, 10.0, "10"},          {1.9952623149688795, 1.995, "1.995"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Round3(c.in), c.out);
        EXPECT_EQ(GeneralText64(Round3(c.in)), c.text);
    }
}

TEST(RoundInt16, NearestWithTiesToEven)
{
    // Ties show the difference from Round3: 2.5 falls to 2 but 3.5 rises to 4, and -100.5 goes to
    // -100.
    const std::pair<double, std::int16_t> cases[] = {
        {213.33, 213}, {4.139, 4}, {17.61, 18},    {2.5, 2},   {3.5, 4},      {-2.5, -2},
        {-3.5, -4},    {-0.4, 0},  {-100.5, -100}, {-0.6, -1}, {7500.0, 7500}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundInt16(in), out) << in;
}

TEST(RoundInt16, SaturatesOutsideTheRangeAndMapsNaNToZero)
{
    // A plain C++ cast of a double beyond the 16-bit range is undefined, so the limits are part of
    // the contract.
    EXPECT_EQ(RoundInt16(1e9), 32767);
    EXPECT_EQ(RoundInt16(-1e9), -32768);
    EXPECT_EQ(RoundInt16(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(RoundInt16(std::nan("")), 0);
}

TEST(Floor, GoesDownForNegativeFractions)
{
    EXPECT_EQ(Floor(2.7), 2.0);
    EXPECT_EQ(Floor(-0.3), -1.0);
    EXPECT_EQ(Floor(-2.0), -2.0);
}

TEST(GeneralText64, Examples)
{
    // Fifteen significant digits are kept; 1e15 needs a sixteenth and takes an exponent, as does
    // 0.00001, while 0.0001 is still written out.
    const std::pair<double, const char*> cases[] = {
        {1.1, "1.1"},
        {1.0, "1"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.096, "1.096"},
        {-0.001, "-0.001"},
        {0.1 + 0.2, "0.3"}, // 15 digits hide the binary residue
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-2.5e20, "-2.5E+20"},
        {1234.5, "1234.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
    };
    for (auto [in, text] : cases)
        EXPECT_EQ(GeneralText64(in), text) << in;
}

TEST(GeneralText32, Examples)
{
    // Seven significant digits here: 1234567 is written in full, 12345678 rounds to 1.234568E+07.
    const std::pair<float, const char*> cases[] = {
        {0.04F, "0.04"},
        {-1.48F, "-1.48"},
        {40000000.0F, "4E+07"},
        {10000000.0F, "1E+07"},
        {12345678.0F, "1.234568E+07"},
        {1234567.0F, "1234567"},
        {0.0F, "0"},
        {-2.92F, "-2.92"},
        {4.0F, "4"},
        {-0.04F, "-0.04"},
    };
    for (auto [in, text] : cases)
        EXPECT_EQ(GeneralText32(in), text) << in;
}

} // namespace
} // namespace lorvane::test
