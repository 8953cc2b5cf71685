// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The layout as the panel asks for it: grid units from the size the window reports, the size
// asked for again by a layout run, captions and colours after start-up, and the tab order.

#include "fake_toolkit.h"
#include "panel_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::test {
namespace {

struct ReportedCase {
    std::string name;
    std::optional<double> width, height; // none: as asked, 12800 × 8000
    int plotSide, colUnit, rowUnit;
};

void PrintTo(const ReportedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportedSize : public ::testing::TestWithParam<ReportedCase> {};

// By hand: PlotSide = height − 500, ColUnit = width / 60, RowUnit = PlotSide / 30, each rounded;
// then a control at column c, row r, w columns by h rows is at PlotSide + c·ColUnit, r·RowUnit.
TEST_P(ReportedSize, GridUnitsFollowWhatTheWindowReports)
{
    const ReportedCase& c = GetParam();
    FakeForm f(c.width, c.height);
    // Always asked for the same outer size, whatever comes back.
    EXPECT_EQ(f.window.width, 12800.0);
    EXPECT_EQ(f.window.height, 8000.0);
    EXPECT_EQ(f.window.title, "Lorvane001");
    const PlotState& st = f.form->state;
    EXPECT_EQ(st.PlotSide, c.plotSide);
    EXPECT_EQ(st.ColUnit, c.colUnit);
    EXPECT_EQ(st.RowUnit, c.rowUnit);
    // The picture is square at the top-left corner; BTN(2) spans columns 2 to 20 of row 16, and
    // vsb(1) columns 22 and 23 of all thirty rows.
    EXPECT_EQ(f.picture.place, (Place{0, 0, c.plotSide, c.plotSide}));
    EXPECT_EQ(f.btn[2].place,
              (Place{c.plotSide + 2 * c.colUnit, 16 * c.rowUnit, 18 * c.colUnit, c.rowUnit}));
    EXPECT_EQ(f.vsb[1].place,
              (Place{c.plotSide + 22 * c.colUnit, 0, 2 * c.colUnit, 30 * c.rowUnit}));
}

INSTANTIATE_TEST_SUITE_P(Windows, ReportedSize,
                         ::testing::Values(
                             // 12800 / 60 = 213.33, 7500 / 30 = 250.
                             ReportedCase{"AsAsked", std::nullopt, std::nullopt, 7500, 213, 250},
                             // 12900 / 60 = 215, 7600 / 30 = 253.33.
                             ReportedCase{"LargerInWholePixels", 12900.0, 8100.0, 7600, 215, 253},
                             // 12780 / 60 = 213, 7495 / 30 = 249.83.
                             ReportedCase{"SmallerInWholePixels", 12780.0, 7995.0, 7495, 213, 250},
                             // 13170 / 60 = 219.5, a tie, to the even 220; 7290 / 30 = 243.
                             ReportedCase{"WidthOnHalfATwip", 13170.0, 7790.0, 7290, 220, 243}),
                         [](const ::testing::TestParamInfo<ReportedCase>& row) {
                             return row.param.name;
                         });

TEST(PanelLayout, SelectorButtonAsksTheSizeAgainAndLaysOutFromTheReport)
{
    FakeForm f;
    // A window manager that ignored the limits made the window smaller: nothing follows that.
    f.window.width = 9000;
    f.window.height = 6000;
    EXPECT_EQ(f.form->state.PlotSide, 7500);
    EXPECT_EQ(f.btn[2].place, (Place{7926, 4000, 3834, 250}));

    BTN_Click(*f.form, 0);
    EXPECT_EQ(f.window.width, 12800.0);
    EXPECT_EQ(f.window.height, 8000.0);
    EXPECT_EQ(f.form->state.PlotSide, 7500);
    EXPECT_EQ(f.btn[2].place, (Place{7926, 4000, 3834, 250}));

    // The layout is worked from what the window reports after being asked, not from the request.
    f.window.reportedWidth = 12900.0;
    f.window.reportedHeight = 8100.0;
    BTN_Click(*f.form, 1);
    EXPECT_EQ(f.form->state.ColUnit, 215);
    EXPECT_EQ(f.form->state.RowUnit, 253);
    EXPECT_EQ(f.picture.place, (Place{0, 0, 7600, 7600}));
    EXPECT_EQ(f.btn[2].place, (Place{8030, 4048, 3870, 253}));
}

class RecordedPlace final : public Control {
public:
    void Move(std::int16_t l, std::int16_t t, std::int16_t w, std::int16_t h) override
    {
        place = {l, t, w, h};
    }
    void SetVisible(bool) override {}
    Place place;
};

TEST(PanelLayout, GridRuleWithNominalUnits)
{
    PlotState st;
    st.PlotSide = 7500;
    st.ColUnit = 213;
    st.RowUnit = 250;
    RecordedPlace button;
    PlaceOnGrid(st, button, 2, 16, 18, 1);
    EXPECT_EQ(button.place, (Place{7926, 4000, 3834, 250}));

    // The bars' column ends at 7500 + 24 · 213 = 12612, the last row at the picture's foot.
    RecordedPlace bar;
    PlaceOnGrid(st, bar, 22, 0, 2, 30);
    EXPECT_EQ(bar.place.left + bar.place.width, 12612);
    EXPECT_EQ(bar.place.top + bar.place.height, 7500);
}

// The caption the panel gave the control the window names "BTN(2)", "LinePermitCHK" and so on.
std::string CaptionOf(const FakeForm& f, std::string_view name)
{
    const auto open = name.find('(');
    const std::string_view kind = name.substr(0, open);
    const std::size_t i =
        open == std::string_view::npos ? 0 : std::stoul(std::string(name.substr(open + 1)));
    if (kind == "BTN")
        return f.btn.at(i).caption;
    if (kind == "LBL")
        return f.lbl.at(i).caption;
    if (kind == "OPT")
        return f.opt.at(i).caption;
    if (kind == "chk")
        return f.chk.at(i).caption;
    if (kind == "LinePermitCHK")
        return f.linePermit.caption;
    if (kind == "ImaginaryPermitCHK")
        return f.imaginaryPermit.caption;
    throw std::invalid_argument("no captioned control: " + std::string(name));
}

struct CaptionCase {
    std::string control, caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.control << " \"" << c.caption << '"';
}

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, AfterStartUp)
{
    FakeForm f;
    EXPECT_EQ(CaptionOf(f, GetParam().control), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Captions,
    ::testing::Values(CaptionCase{"BTN(0)", "+"}, CaptionCase{"BTN(1)", "+"},
                      CaptionCase{"BTN(2)", "go oval/twin &o"}, CaptionCase{"BTN(3)", "COS theta"},
                      CaptionCase{"BTN(4)", "1/"}, CaptionCase{"BTN(5)", "COS 2theta"},
                      CaptionCase{"BTN(6)", "go reminis &R"}, CaptionCase{"BTN(7)", "Exit &X"},
                      CaptionCase{"BTN(10)", "Clear &L"}, CaptionCase{"BTN(11)", "go lorvane &C"},
                      CaptionCase{"LBL(0)", "oval and twin curves"}, CaptionCase{"LBL(1)", "r ="},
                      CaptionCase{"LBL(2)", "a^2-f^2"},
                      // 26 dashes: the fraction bar under the numerator.
                      CaptionCase{"LBL(3)", "--------------------------"},
                      CaptionCase{"LBL(4)", "a"}, CaptionCase{"LBL(5)", "f"},
                      CaptionCase{"LBL(6)", "twin and remnis"}, CaptionCase{"LBL(7)", "r^2  ="},
                      CaptionCase{"LBL(10)", "Now_Color"}, CaptionCase{"LBL(11)", "X"},
                      CaptionCase{"LBL(12)", "Y"}, CaptionCase{"LBL(13)", "lorvane "},
                      CaptionCase{"LBL(14)", "(x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0"},
                      CaptionCase{"LBL(15)", "f^2*cos 2theta=r^2 + (f^4-a^2)/r^2"},
                      CaptionCase{"LBL(16)", "f^4-a^2"}, CaptionCase{"LBL(19)", "a"},
                      CaptionCase{"LBL(20)", "f"}, CaptionCase{"OPT(0)", "red"},
                      CaptionCase{"OPT(1)", "yellow"}, CaptionCase{"OPT(2)", "blue"},
                      CaptionCase{"OPT(3)", "green"}, CaptionCase{"OPT(4)", "purple"},
                      CaptionCase{"OPT(5)", "orange"}, CaptionCase{"OPT(6)", "white"},
                      CaptionCase{"LinePermitCHK", "GraphLinePermission"},
                      CaptionCase{"ImaginaryPermitCHK", "Imaginary Permission"},
                      CaptionCase{"chk(0)", ""}),
    [](const ::testing::TestParamInfo<CaptionCase>& row) {
        std::string name;
        for (const char c : row.param.control)
            if (c == '(')
                name += '_';
            else if (c != ')')
                name += c;
        return name;
    });

TEST(PanelLayout, LabelsArePinkButTheColourSample)
{
    // The sample shows the pen, white at start-up.
    FakeForm f;
    for (std::size_t i = 0; i < f.lbl.size(); ++i)
        EXPECT_EQ(f.lbl[i].back, (i == 10 ? Rgb{255, 255, 255} : Rgb{255, 128, 128})) << i;
}

// The sixteen named stops of the tab order, first to last.
std::vector<const Control*> NamedStops(const FakeForm& f)
{
    return {&f.txt[0], &f.txt[1], &f.btn[0], &f.btn[1], &f.btn[3], &f.btn[2], &f.btn[4], &f.btn[5],
            &f.btn[6], &f.opt[0], &f.opt[1], &f.opt[2], &f.opt[3], &f.opt[4], &f.opt[5], &f.opt[6]};
}

TEST(PanelLayout, TabOrderAfterStartUpAColourAndALayoutRun)
{
    FakeForm f;
    EXPECT_EQ(f.window.tabOrder, NamedStops(f));

    // Another stop moved to the front (as the toolkit might), a colour, then a layout run: the
    // sixteen are at the front again, in their order.
    f.window.tabOrder.insert(f.window.tabOrder.begin(), &f.zoom);
    f.opt[2].Select();
    BTN_Click(*f.form, 3);
    BTN_Click(*f.form, 3);
    std::vector<const Control*> expected = NamedStops(f);
    expected.push_back(&f.zoom);
    EXPECT_EQ(f.window.tabOrder, expected);
    EXPECT_TRUE(f.opt[2].selected);
    EXPECT_EQ(f.lbl[10].back, (Rgb{80, 80, 255}));
}

} // namespace
} // namespace lorvane::test
