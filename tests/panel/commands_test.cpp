// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Start-up, the command buttons, the colours and the check boxes, on the fake controls.

#include "fake_toolkit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lorvane::test {
namespace {

constexpr Rgb White{255, 255, 255};

TEST(Commands, StartUpState)
{
    FakeForm f;
    EXPECT_TRUE(Shown(f.picture.drawn.prims).empty()); // no cross before the first drawing
    EXPECT_EQ(PointsSet(f), 0);
    EXPECT_TRUE(f.opt[6].selected);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(f.opt[i].selected) << "OPT(" << i << ")";
    EXPECT_EQ(f.lbl[10].back, White);
    for (std::size_t i = 0; i <= 4; ++i)
        EXPECT_EQ(f.chk[i].value, 0) << "chk(" << i << ")";
    EXPECT_EQ(f.linePermit.value, 1);
    EXPECT_EQ(f.imaginaryPermit.value, 0);
    // The captions a user finds them by, and clicks.
    EXPECT_EQ(f.linePermit.caption, "GraphLinePermission");
    EXPECT_EQ(f.imaginaryPermit.caption, "Imaginary Permission");

    const PlotState& st = f.form->state;
    EXPECT_EQ(st.Zoom, 1.0);
    EXPECT_EQ(st.ViewHalf, 4.0);
    EXPECT_EQ(st.PiApprox, 3.1415);
    EXPECT_EQ(st.ScrollSpan, 100);
    EXPECT_EQ(st.CurveType, CurveConic);
    EXPECT_EQ(st.BtnRedraw, False);
    EXPECT_EQ(f.picture.PenColour(), White);
}

struct ToggleCase {
    std::string name;
    std::size_t button;
    std::string first, toggled;
};

void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Toggles : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(Toggles, CaptionFlipsInPlaceAndNothingIsRedrawn)
{
    const ToggleCase& c = GetParam();
    FakeForm f;
    BTN_Click(*f.form, 2);
    const std::vector<Primitive> drawn = Shown(f.picture.drawn.prims);
    const long points = PointsSet(f);
    const Place place = f.btn[c.button].place;

    EXPECT_EQ(f.btn[c.button].caption, c.first);
    BTN_Click(*f.form, static_cast<std::int16_t>(c.button));
    EXPECT_EQ(f.btn[c.button].caption, c.toggled);
    EXPECT_EQ(f.btn[c.button].place, place);
    EXPECT_TRUE(f.btn[c.button].visible);
    EXPECT_EQ(PointsSet(f), points); // nothing redrawn
    EXPECT_EQ(Shown(f.picture.drawn.prims), drawn);
    BTN_Click(*f.form, static_cast<std::int16_t>(c.button)); // a blank caption still reacts
    EXPECT_EQ(f.btn[c.button].caption, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Toggles,
    ::testing::Values(ToggleCase{"SignOfA", 0, "+", "-"}, ToggleCase{"SignOfF", 1, "+", "-"},
                      ToggleCase{"CosOrSinTheta", 3, "COS theta", "SIN theta"},
                      ToggleCase{"Reciprocal", 4, "1/", ""},
                      ToggleCase{"CosOrSin2Theta", 5, "COS 2theta", "SIN 2theta"}),
    [](const ::testing::TestParamInfo<ToggleCase>& row) { return row.param.name; });

TEST(Commands, TogglesRestoreTheConicLabels)
{
    FakeForm f;
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.lbl[2].caption, "0.21");
    BTN_Click(*f.form, 1);
    EXPECT_EQ(f.lbl[2].caption, "a^2-f^2");
    EXPECT_EQ(f.lbl[4].caption, "a");
    EXPECT_EQ(f.lbl[5].caption, "f");
    EXPECT_EQ(f.lbl[10].back, White);

    // The new sign takes effect with the next drawing: the conic mirrored.
    BTN_Click(*f.form, 10);
    BTN_Click(*f.form, 2);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(1.1, 1.0)));
    EXPECT_EQ(f.form->state.SignF, -1);
}

TEST(Commands, HiddenButtonsDoNothing)
{
    FakeForm f;
    BTN_Click(*f.form, 2);
    const std::vector<Primitive> drawn = Shown(f.picture.drawn.prims);
    const long points = PointsSet(f);
    const PlotState before = f.form->state;
    for (const std::int16_t i : {std::int16_t{8}, std::int16_t{9}}) {
        EXPECT_FALSE(f.btn[static_cast<std::size_t>(i)].visible) << "BTN(" << i << ")";
        BTN_Click(*f.form, i);
    }
    EXPECT_EQ(PointsSet(f), points);
    EXPECT_EQ(Shown(f.picture.drawn.prims), drawn);
    EXPECT_EQ(f.form->state.CurveType, before.CurveType);
    EXPECT_EQ(f.form->state.SignA, before.SignA);
    EXPECT_FALSE(f.window.closed);
}

TEST(Commands, Clear)
{
    FakeForm f;
    BTN_Click(*f.form, 6);
    EXPECT_FALSE(Shown(f.picture.drawn.prims).empty());
    f.opt[0].Select();
    BTN_Click(*f.form, 10);
    EXPECT_TRUE(Shown(f.picture.drawn.prims).empty());
    EXPECT_EQ(f.lbl[10].back, (Rgb{255, 0, 0}));
    EXPECT_EQ(f.form->state.CurveType, CurveLemniscate);

    // The next zoom step redraws the family selected last.
    f.zoom.SetValue(1);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Lemniscate, {255, 0, 0}));
}

struct ColourCase {
    std::string name;
    std::size_t option;
    Rgb colour;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, SampleAndNextDrawing)
{
    const ColourCase& c = GetParam();
    FakeForm f;
    BTN_Click(*f.form, 6);
    const std::vector<Primitive> before = Shown(f.picture.drawn.prims);
    f.opt[c.option].Select(); // white is already selected
    EXPECT_TRUE(f.opt[c.option].selected);
    EXPECT_EQ(f.lbl[10].back, c.colour);
    EXPECT_EQ(Shown(f.picture.drawn.prims), before); // nothing redrawn

    BTN_Click(*f.form, 10);
    BTN_Click(*f.form, 2);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(1.1, 1.0), c.colour));
}

INSTANTIATE_TEST_SUITE_P(
    Options, Colours,
    ::testing::Values(ColourCase{"Red", 0, {255, 0, 0}},
                      ColourCase{"YellowIsOlive", 1, {128, 128, 0}},
                      ColourCase{"Blue", 2, {80, 80, 255}}, ColourCase{"Green", 3, {0, 255, 0}},
                      ColourCase{"Purple", 4, {128, 0, 128}}, ColourCase{"Orange", 5, {192, 64, 0}},
                      ColourCase{"White", 6, {255, 255, 255}}),
    [](const ::testing::TestParamInfo<ColourCase>& row) { return row.param.name; });

TEST(Commands, NewColourRepaintsTheNextDrawing)
{
    FakeForm f;
    BTN_Click(*f.form, 2); // white, and vsb(0) moves to 4
    f.opt[0].Select();
    BTN_Click(*f.form, 2); // no bar moves: drawn over the white one
    std::vector<Primitive> red = Expected(f, Conic(1.1, 1.0), {255, 0, 0});
    const std::vector<Primitive> white = Expected(f, Conic(1.1, 1.0));
    // Both drawings are there, the red one last: on the screen, no white is left.
    red.insert(red.end(), white.begin(), white.end());
    EXPECT_EQ(Shown(f.picture.drawn.prims), Shown(red));
    const auto& prims = f.picture.drawn.prims;
    ASSERT_FALSE(prims.empty());
    EXPECT_EQ(prims.back().colour, (Rgb{255, 0, 0}));
}

TEST(Commands, CheckBoxesRedrawNothingButSteerTheNextDrawing)
{
    FakeForm f;
    BTN_Click(*f.form, 11);
    const std::vector<Primitive> oval = Shown(f.picture.drawn.prims);
    // As the user ticks them: the boxes change, nothing runs.
    f.linePermit.SetValue(0);
    f.imaginaryPermit.SetValue(1);
    f.chk[1].SetValue(1);
    EXPECT_EQ(Shown(f.picture.drawn.prims), oval);

    BTN_Click(*f.form, 10);
    BTN_Click(*f.form, 11);
    EXPECT_EQ(f.chk[1].value, 0); // rewritten by the go click
    EXPECT_EQ(f.chk[4].value, 1);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, ProductOval(1.1, 1.0), White, 0, 1));
}

} // namespace
} // namespace lorvane::test
