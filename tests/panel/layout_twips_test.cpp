// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The layout in twips, as the panel hands it to the toolkit, before any rounding to pixels: the
// window's size, the grid units, every control's place (hidden ones too), and what a layout run
// must leave alone.

#include "fake_toolkit.h"
#include "grid_places.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
    std::string control;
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

// The fake control the window names "BTN(3)", "LinePermitCHK" and so on.
const Tracked* Named(const FakeForm& f, std::string_view name)
{
    const auto open = name.find('(');
    const std::string_view kind = name.substr(0, open);
    const std::size_t i =
        open == std::string_view::npos ? 0 : std::stoul(std::string(name.substr(open + 1)));
    if (kind == "BTN")
        return &f.btn.at(i);
    if (kind == "TXT")
        return &f.txt.at(i);
    if (kind == "LBL")
        return &f.lbl.at(i);
    if (kind == "OPT")
        return &f.opt.at(i);
    if (kind == "chk")
        return &f.chk.at(i);
    if (kind == "vsb")
        return &f.vsb.at(i);
    if (kind == "LinePermitCHK")
        return &f.linePermit;
    if (kind == "ImaginaryPermitCHK")
        return &f.imaginaryPermit;
    if (kind == "ZoomVSB")
        return &f.zoom;
    if (kind == "VScroll3")
        return &f.vscroll3;
    throw std::invalid_argument("no such control: " + std::string(name));
}

class LayoutPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LayoutPlaces, OnTheGridAfterLoadingAndAfterALayoutRun)
{
    const PlaceCase& c = GetParam();
    FakeForm f;
    const Tracked* control = Named(f, c.control);
    EXPECT_EQ(control->place, c.place);
    EXPECT_EQ(control->visible, c.visible);
    BTN_Click(*f.form, 3); // a selector button runs the whole layout again
    EXPECT_EQ(control->place, c.place) << "after a layout run";
    EXPECT_EQ(control->visible, c.visible) << "after a layout run";
}

// The rows of the shared table, named as identifiers: "BTN(8)" hidden is BTN_8_hidden.
std::vector<PlaceCase> Places()
{
    std::vector<PlaceCase> cases;
    for (const GridPlace& p : GridPlaces) {
        std::string name;
        for (const char c : std::string_view(p.control))
            if (c == '(')
                name += '_';
            else if (c != ')')
                name += c;
        if (!p.visible)
            name += "_hidden";
        const std::string control = p.control;
        // Never placed: the place it was created with.
        const Place place = p.column < 0 ? Place{} : Grid(p.column, p.row, p.width, p.height);
        cases.push_back({name, control, place, p.visible});
    }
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
