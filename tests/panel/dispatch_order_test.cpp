// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The order of the handlers as the user can tell it apart, on the fake controls: what the panel
// holds while the validation's message is open, which handler ticks the indicator boxes, how
// often the message comes, and the numbers a drawing leaves in the labels. Expected values are
// worked by hand beside each case.

#include "fake_toolkit.h"
#include "parameter_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace lorvane::test {
namespace {

constexpr long ConicPoints = 360;

void Type(FakeForm& f, int box, const std::string& text)
{
    f.txt.at(static_cast<std::size_t>(box)).text = text;
}

// One step of a bar towards its bottom end, as the toolkit reports it.
void StepDown(FakeBar& bar)
{
    bar.SetValue(static_cast<std::int16_t>(bar.value + 1));
}

// The indicator boxes ticked now, by index. A box holds 0 or 1, as a check box can show.
std::vector<int> Ticked(const FakeForm& f)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < f.chk.size(); ++i) {
        if (f.chk[i].value == 1)
            out.push_back(static_cast<int>(i));
        else if (f.chk[i].value != 0)
            ADD_FAILURE() << "chk(" << i << ") holds " << f.chk[i].value;
    }
    return out;
}

TEST(DispatchOrder, MessageOpensOverTheNestedRedraw)
{
    // a = 2 and f = 1.5 put the bars at 30 and 18. Then f is refused: its text becomes "1", its
    // bar goes back to 0, and that change redraws the conic with f = 1 (labels 4 − 1 = 3, 2, 1)
    // before the outer validation shows its message, over that picture.
    FakeForm f;
    Type(f, 0, "2");
    Type(f, 1, "1.5");
    BTN_Click(*f.form, 2);
    ASSERT_EQ(f.messages.shown, 0);
    ASSERT_EQ(f.vsb[1].value, 18);

    Type(f, 1, "abc");
    const long before = PointsSet(f);
    bool seen = false;
    f.messages.onShow = [&] {
        seen = true;
        EXPECT_EQ(f.txt[1].text, "1");
        EXPECT_EQ(f.vsb[1].value, 0);
        EXPECT_EQ(f.lbl[2].caption, "3");
        EXPECT_EQ(f.lbl[4].caption, "2");
        EXPECT_EQ(f.lbl[5].caption, "1");
        EXPECT_EQ(PointsSet(f) - before, ConicPoints);
        EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(2.0, 1.0)));
    };
    BTN_Click(*f.form, 2);
    EXPECT_TRUE(seen);
    ASSERT_EQ(f.messages.shown, 1);
    EXPECT_EQ(f.messages.titles[0], "Lorvane1");
    EXPECT_EQ(f.messages.texts[0], "par are only 0<par<10 and not A=F");
    // Nothing more is drawn after the message.
    EXPECT_EQ(PointsSet(f) - before, ConicPoints);
}

struct RefusedCase {
    std::string name, a, f;
    std::int16_t go;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class BothRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BothRefused, OneMessageAndOnlyTheCross)
{
    // Both bars stand at 0 after start-up and "1" is position 0: no bar moves, so no nested
    // call; the one call refuses both texts and says so once. Only the cross is drawn.
    const RefusedCase& c = GetParam();
    FakeForm f;
    Type(f, 0, c.a);
    Type(f, 1, c.f);
    BTN_Click(*f.form, c.go);
    ASSERT_EQ(f.messages.shown, 1);
    EXPECT_EQ(f.messages.texts[0], "par are only 0<par<10 and not A=F");
    EXPECT_EQ(f.txt[0].text, "1");
    EXPECT_EQ(f.txt[1].text, "1");
    EXPECT_EQ(f.vsb[0].value, 0);
    EXPECT_EQ(f.vsb[1].value, 0);
    EXPECT_EQ(PointsSet(f), 0);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, [](PlotContext&) {}));
    EXPECT_FALSE(Shown(f.picture.drawn.prims).empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, BothRefused,
                         ::testing::Values(RefusedCase{"LetterAndZeroConic", "abc", "0", 2},
                                           RefusedCase{"NegativeAndTooLargeOval", "-1", "10.5", 11},
                                           RefusedCase{"BothEmptyConic", "", "", 2}),
                         [](const ::testing::TestParamInfo<RefusedCase>& row) {
                             return row.param.name;
                         });

TEST(DispatchOrder, ZoomLeavesTheIndicatorBoxesAlone)
{
    // The lemniscate family never validates, so a zoom step runs no bar change: only the zoom
    // handler could touch the boxes, and it does not.
    FakeForm f;
    BTN_Click(*f.form, 6);
    ASSERT_EQ(Ticked(f), std::vector<int>{1});
    f.chk[1].value = 0; // the user clears it; nothing is redrawn
    const long before = PointsSet(f);
    StepDown(f.zoom);
    EXPECT_GT(PointsSet(f), before); // the family was redrawn
    EXPECT_EQ(Ticked(f), std::vector<int>{});

    // A parameter bar's change does tick it again.
    StepDown(f.vsb[0]);
    EXPECT_EQ(Ticked(f), std::vector<int>{1});
}

struct TickCase {
    std::string name;
    std::int16_t go;
    int box;
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxTicked : public ::testing::TestWithParam<TickCase> {};

TEST_P(BoxTicked, BeforeTheDrawing)
{
    // A go click ticks its family's box first and then draws: while the drawing's message is
    // open, the box of the lemniscate family drawn before is already cleared. a = 1 and the
    // refused f both stand at position 0, so no bar change ticks the boxes in between.
    const TickCase& c = GetParam();
    FakeForm f;
    BTN_Click(*f.form, 6);
    ASSERT_EQ(Ticked(f), std::vector<int>{1});
    Type(f, 0, "1");
    Type(f, 1, "abc");
    std::vector<int> atMessage{-1};
    f.messages.onShow = [&] { atMessage = Ticked(f); };
    BTN_Click(*f.form, c.go);
    EXPECT_EQ(f.messages.shown, 1);
    EXPECT_EQ(atMessage, std::vector<int>{c.box});
}

INSTANTIATE_TEST_SUITE_P(Families, BoxTicked,
                         ::testing::Values(TickCase{"FocalConic", 2, 0},
                                           TickCase{"ProductOval", 11, 4}),
                         [](const ::testing::TestParamInfo<TickCase>& row) {
                             return row.param.name;
                         });

TEST(DispatchOrder, BarChangeTicksTheBoxBeforeItsRedraw)
{
    // After start-up no box is ticked and CurveType is the conic. A step of f's bar ticks chk(0)
    // and then redraws, whose validation refuses a's text: the box is ticked by the time the
    // message is open.
    FakeForm f;
    Type(f, 0, "abc");
    std::vector<int> atMessage{-1};
    f.messages.onShow = [&] { atMessage = Ticked(f); };
    StepDown(f.vsb[1]);
    EXPECT_EQ(f.messages.shown, 1);
    EXPECT_EQ(atMessage, std::vector<int>{0});
}

TEST(DispatchOrder, RedrawFlagWhileTheMessageIsOpen)
{
    // The flag is a 16-bit boolean: −1 while a go button's redraw runs, 0 on a bar's redraw and
    // at rest. "abc" in a's box with both bars at 0 moves no bar, so nothing nests.
    for (const bool byGoButton : {true, false}) {
        SCOPED_TRACE(byGoButton ? "go click" : "zoom step");
        FakeForm f;
        Type(f, 0, "abc");
        int seen = 1;
        f.messages.onShow = [&] { seen = f.form->state.BtnRedraw; };
        if (byGoButton)
            BTN_Click(*f.form, 2);
        else
            StepDown(f.zoom);
        EXPECT_EQ(f.messages.shown, 1);
        EXPECT_EQ(seen, byGoButton ? -1 : 0);
        EXPECT_EQ(f.form->state.BtnRedraw, 0);
    }
}

struct SignedCase {
    std::string name, a, f, difference, textA, textF;
};

void PrintTo(const SignedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConicLabels : public ::testing::TestWithParam<SignedCase> {};

TEST_P(ConicLabels, ShowTheSignedNumbers)
{
    const SignedCase& c = GetParam();
    FakeForm f;
    Type(f, 0, c.a);
    Type(f, 1, c.f);
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.txt[0].text, c.textA);
    EXPECT_EQ(f.txt[1].text, c.textF);
    EXPECT_EQ(f.lbl[2].caption, c.difference);
    EXPECT_EQ(f.lbl[4].caption, c.textA);
    EXPECT_EQ(f.lbl[5].caption, c.textF);
}

// By hand, after the nesting of the first go click (the first bar keeps its typed text, the
// second gets Round3 of 10^(position/100)):
//   a 1.1, f 1.5: positions 4 and 18, f becomes 1.514; 1.21 − 2.292196 = −1.082196 → −1.082
//   a 0.5, f 2: positions −30 and 30, f becomes 1.995; 0.25 − 3.980025 → −3.73
//   a 3, f 0.2: positions 48 and −70, f becomes 0.2 (10^−0.7 = 0.19953 → 0.2); 9 − 0.04 = 8.96
INSTANTIATE_TEST_SUITE_P(
    Parameters, ConicLabels,
    ::testing::Values(SignedCase{"FAboveAAfterStartUp", "1.1", "1.5", "-1.082", "1.1", "1.514"},
                      SignedCase{"FWellAboveA", "0.5", "2", "-3.73", "0.5", "1.995"},
                      SignedCase{"AAboveF", "3", "0.2", "8.96", "3", "0.2"}),
    [](const ::testing::TestParamInfo<SignedCase>& row) { return row.param.name; });

struct Pixel {
    int x, y;
};

// Whether a point of the drawing (a point set, or a line's end) lies in the picture's pixel
// (x, y) at 96 dpi, 15 twips a pixel.
bool DrawnIn(const FakeForm& f, Pixel p)
{
    const auto in = [p](float x, float y) {
        return std::floor(x / 15.0F) == static_cast<float>(p.x) &&
               std::floor(y / 15.0F) == static_cast<float>(p.y);
    };
    for (const Primitive& prim : Shown(f.picture.drawn.prims))
        if ((prim.kind == Primitive::Kind::Point && in(prim.x1, prim.y1)) ||
            (prim.kind == Primitive::Kind::Line && (in(prim.x1, prim.y1) || in(prim.x2, prim.y2))))
            return true;
    return false;
}

struct FamilyCase {
    std::string name;
    std::int16_t go;
    std::vector<Pixel> pixels;
};

void PrintTo(const FamilyCase& c, std::ostream* os)
{
    *os << c.name;
}

class Families : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Families, WhereTheFormulasPutThem)
{
    const FamilyCase& c = GetParam();
    FakeForm f;
    BTN_Click(*f.form, c.go);
    for (const Pixel p : c.pixels)
        EXPECT_TRUE(DrawnIn(f, p)) << "(" << p.x << ", " << p.y << ")";
}

// Worked in doubles by a few lines of Python from the formulas, with the start texts (a = 1.1,
// f = 1), then sx = 3750 + 937.5·x and sy = 3750 − 937.5·y as 32-bit reals, a fifteenth of that
// floored (96 dpi):
//   conic, r = 0.21 / (1.1 + cos θ), θ = i·3.1415/180: i = 0 (0.1, 0) → (256, 250); i = 90
//     (8.84e-6, 0.190901) → (250, 238); i = 270 (−2.49e-5, −0.190900) → (249, 261)
//   lemniscate, r = 1/√|cos 2θ|: i = 0 (1, 0) → (312, 250); i = 30 r 1.41418 → (326, 205);
//     i = 90 → (250, 187); i = 150 → (173, 205)
//   product oval, C = r² − 0.21/r²: r = 0.5, angle arctan √((1 − C)/(1 + C)) in the four
//     quadrants → (264, 277), (235, 222), (264, 222), (235, 277); r = 1 → (309, 270),
//     (190, 229), (309, 229), (190, 270); r = 3 has no real angle: passes 1 and 3 put it on the
//     x axis at (437, 250), passes 2 and 4 at the angle 3.1415, y = 3·sin 3.1415 above it,
//     (62, 249) (π would give row 250)
INSTANTIATE_TEST_SUITE_P(
    Drawings, Families,
    ::testing::Values(FamilyCase{"FocalConic", 2, {{256, 250}, {250, 238}, {249, 261}}},
                      FamilyCase{"Lemniscate", 6, {{312, 250}, {326, 205}, {250, 187}, {173, 205}}},
                      FamilyCase{"ProductOval",
                                 11,
                                 {{264, 277},
                                  {235, 222},
                                  {264, 222},
                                  {235, 277},
                                  {309, 270},
                                  {190, 229},
                                  {309, 229},
                                  {190, 270},
                                  {437, 250},
                                  {62, 249}}}),
    [](const ::testing::TestParamInfo<FamilyCase>& row) { return row.param.name; });

} // namespace
} // namespace lorvane::test
