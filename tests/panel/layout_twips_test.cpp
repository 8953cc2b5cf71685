// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The layout in twips, as the panel hands it to the toolkit, before any rounding to pixels: the
// window's size, the grid units, every control's place (hidden ones too), and what a layout run
// must leave alone.

#include "fake_toolkit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lorvane::test {
namespace {

// The grid rule by hand with the units of a window reported at exactly 12800 × 8000 twips:
// PlotSide 7500, ColUnit 213, RowUnit 250.
Place Grid(int column, int row, int width, int height)
{
    return {7500 + column * 213, row * 250, width * 213, height * 250};
}

TEST(LayoutTwips, WindowSizeAndGridUnits)
{
    FakeForm f;
    EXPECT_EQ(f.window.width, 12800.0);
    EXPECT_EQ(f.window.height, 8000.0);
    EXPECT_EQ(f.window.title, "Lorvane001");
    EXPECT_EQ(f.form->state.PlotSide, 7500);
    EXPECT_EQ(f.form->state.ColUnit, 213);
    EXPECT_EQ(f.form->state.RowUnit, 250);
    EXPECT_EQ(f.picture.place, (Place{0, 0, 7500, 7500}));
    EXPECT_EQ(f.picture.Width(), 7500.0F);
}

struct PlaceCase {
    std::string name;
    const Tracked* (*control)(const FakeForm&);
    Place place;
    bool visible;
};

// The row's name and its expectation: without it GoogleTest prints the bytes of the row, heap
// addresses among them, and the test's name changes from build to build.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.place.left << ", " << c.place.top << " size " << c.place.width
        << " x " << c.place.height << (c.visible ? "" : ", hidden");
}

class LayoutPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LayoutPlaces, OnTheGridAfterLoadingAndAfterALayoutRun)
{
    const PlaceCase& c = GetParam();
    FakeForm f;
    EXPECT_EQ(c.control(f)->place, c.place);
    EXPECT_EQ(c.control(f)->visible, c.visible);
    BTN_Click(*f.form, 3); // a selector button runs the whole layout again
    EXPECT_EQ(c.control(f)->place, c.place) << "after a layout run";
    EXPECT_EQ(c.control(f)->visible, c.visible) << "after a layout run";
}

std::vector<PlaceCase> Places()
{
    std::vector<PlaceCase> cases;
    const auto add = [&cases](std::string name, const Tracked* (*control)(const FakeForm&),
                              Place place, bool visible = true) {
        cases.push_back({std::move(name), control, place, visible});
    };
    // Buttons.
    add(
        "BTN_0", [](const FakeForm& f) -> const Tracked* { return &f.btn[0]; }, Grid(2, 14, 2, 1));
    add(
        "BTN_1", [](const FakeForm& f) -> const Tracked* { return &f.btn[1]; }, Grid(8, 14, 2, 1));
    add(
        "BTN_2", [](const FakeForm& f) -> const Tracked* { return &f.btn[2]; }, Grid(2, 16, 18, 1));
    add(
        "BTN_3", [](const FakeForm& f) -> const Tracked* { return &f.btn[3]; }, Grid(14, 14, 6, 1));
    add(
        "BTN_4", [](const FakeForm& f) -> const Tracked* { return &f.btn[4]; }, Grid(6, 27, 6, 1));
    add(
        "BTN_5", [](const FakeForm& f) -> const Tracked* { return &f.btn[5]; }, Grid(12, 27, 8, 1));
    add(
        "BTN_6", [](const FakeForm& f) -> const Tracked* { return &f.btn[6]; }, Grid(2, 29, 18, 1));
    add(
        "BTN_7", [](const FakeForm& f) -> const Tracked* { return &f.btn[7]; }, Grid(10, 0, 10, 3));
    add(
        "BTN_8_hidden", [](const FakeForm& f) -> const Tracked* { return &f.btn[8]; },
        Grid(0, 0, 2, 1), false);
    add(
        "BTN_9_hidden", [](const FakeForm& f) -> const Tracked* { return &f.btn[9]; },
        Grid(0, 0, 2, 1), false);
    add(
        "BTN_10", [](const FakeForm& f) -> const Tracked* { return &f.btn[10]; },
        Grid(10, 3, 10, 3));
    add(
        "BTN_11", [](const FakeForm& f) -> const Tracked* { return &f.btn[11]; },
        Grid(2, 23, 18, 1));
    // Text boxes.
    add(
        "TXT_0", [](const FakeForm& f) -> const Tracked* { return &f.txt[0]; }, Grid(12, 7, 8, 1));
    add(
        "TXT_1", [](const FakeForm& f) -> const Tracked* { return &f.txt[1]; }, Grid(12, 8, 8, 1));
    add(
        "TXT_2_hidden", [](const FakeForm& f) -> const Tracked* { return &f.txt[2]; },
        Grid(0, 0, 6, 1), false);
    add(
        "TXT_3_hidden", [](const FakeForm& f) -> const Tracked* { return &f.txt[3]; },
        Grid(0, 0, 6, 1), false);
    add(
        "TXT_4", [](const FakeForm& f) -> const Tracked* { return &f.txt[4]; }, Grid(2, 7, 6, 1));
    add(
        "TXT_5", [](const FakeForm& f) -> const Tracked* { return &f.txt[5]; }, Grid(2, 8, 6, 1));
    add(
        "TXT_6_hidden", [](const FakeForm& f) -> const Tracked* { return &f.txt[6]; },
        Grid(0, 0, 6, 1), false);
    // Labels: the hidden ones keep the default place.
    add(
        "LBL_8_hidden", [](const FakeForm& f) -> const Tracked* { return &f.lbl[8]; },
        Grid(0, 0, 2, 1), false);
    add(
        "LBL_9_hidden", [](const FakeForm& f) -> const Tracked* { return &f.lbl[9]; },
        Grid(0, 0, 2, 1), false);
    add(
        "LBL_16", [](const FakeForm& f) -> const Tracked* { return &f.lbl[16]; },
        Grid(2, 23, 18, 1));
    add(
        "LBL_17_hidden", [](const FakeForm& f) -> const Tracked* { return &f.lbl[17]; },
        Grid(0, 0, 2, 1), false);
    add(
        "LBL_18_hidden", [](const FakeForm& f) -> const Tracked* { return &f.lbl[18]; },
        Grid(0, 0, 2, 1), false);
    // Check boxes.
    add(
        "LinePermitCHK", [](const FakeForm& f) -> const Tracked* { return &f.linePermit; },
        Grid(2, 9, 12, 1));
    add(
        "ImaginaryPermitCHK",
        [](const FakeForm& f) -> const Tracked* { return &f.imaginaryPermit; }, Grid(2, 19, 12, 1));
    add(
        "chk_0", [](const FakeForm& f) -> const Tracked* { return &f.chk[0]; }, Grid(2, 10, 1, 1));
    add(
        "chk_1", [](const FakeForm& f) -> const Tracked* { return &f.chk[1]; }, Grid(2, 25, 1, 1));
    add(
        "chk_2_hidden", [](const FakeForm& f) -> const Tracked* { return &f.chk[2]; },
        Grid(2, 0, 1, 1), false);
    add(
        "chk_3_hidden", [](const FakeForm& f) -> const Tracked* { return &f.chk[3]; },
        Grid(2, 0, 1, 1), false);
    add(
        "chk_4", [](const FakeForm& f) -> const Tracked* { return &f.chk[4]; }, Grid(2, 18, 1, 1));
    // Bars; VScroll3 is hidden and never placed.
    add(
        "ZoomVSB", [](const FakeForm& f) -> const Tracked* { return &f.zoom; }, Grid(0, 0, 2, 30));
    add(
        "vsb_0", [](const FakeForm& f) -> const Tracked* { return &f.vsb[0]; }, Grid(20, 0, 2, 30));
    add(
        "vsb_1", [](const FakeForm& f) -> const Tracked* { return &f.vsb[1]; }, Grid(22, 0, 2, 30));
    add(
        "VScroll3_hidden", [](const FakeForm& f) -> const Tracked* { return &f.vscroll3; }, Place{},
        false);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Controls, LayoutPlaces, ::testing::ValuesIn(Places()),
                         [](const ::testing::TestParamInfo<PlaceCase>& row) {
                             return row.param.name;
                         });

TEST(LayoutTwips, EveryLabelIsCentredAtTwelvePoints)
{
    FakeForm f;
    for (std::size_t i = 0; i < f.lbl.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(f.lbl[i].centred);
        EXPECT_EQ(f.lbl[i].points, 12);
    }
    for (std::size_t i = 0; i < f.txt.size(); ++i)
        EXPECT_TRUE(f.txt[i].centred) << i;
}

TEST(LayoutTwips, BarsRunFromMinusToPlusOneHundredInStepsOfOne)
{
    FakeForm f;
    for (const FakeBar* bar : {&f.zoom, &f.vsb[0], &f.vsb[1]}) {
        EXPECT_EQ(bar->min, -100);
        EXPECT_EQ(bar->max, 100);
        EXPECT_EQ(bar->small, 1);
        EXPECT_EQ(bar->large, 1);
        EXPECT_EQ(bar->value, 0);
    }
}

TEST(LayoutTwips, ALayoutRunMovesNoValue)
{
    // Texts, check boxes, the option and the bars stay as they were.
    FakeForm f;
    f.txt[0].text = "2";
    f.vsb[0].value = 30;
    f.chk[1].value = 1;
    f.linePermit.value = 0;
    BTN_Click(*f.form, 0);
    EXPECT_EQ(f.txt[0].text, "2");
    EXPECT_EQ(f.vsb[0].value, 30);
    EXPECT_EQ(f.chk[1].value, 1);
    EXPECT_EQ(f.linePermit.value, 0);
    EXPECT_TRUE(f.opt[6].selected);
    EXPECT_TRUE(f.picture.drawn.prims.empty());
}

TEST(LayoutTwips, HiddenTextBoxesKeepTheStartTexts)
{
    // TXT(2) and TXT(3) get the value index 1 left (1); TXT(6) stays empty; the readout writes
    // TXT(4) and TXT(5) only.
    FakeForm f;
    Picture1_MouseMove(*f.form, 0, 0, 1000.0F, 7500.0F);
    EXPECT_EQ(f.txt[2].text, "1");
    EXPECT_EQ(f.txt[3].text, "1");
    EXPECT_EQ(f.txt[6].text, "");
    EXPECT_EQ(f.txt[4].text, "-2.92");
    EXPECT_EQ(f.txt[5].text, "-4");
    EXPECT_EQ(f.txt[0].text, "1.1");
    EXPECT_EQ(f.txt[1].text, "1");
}

} // namespace
} // namespace lorvane::test
