// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Typing the parameters and the validation behind the go buttons, on the fake controls: what is
// read, what is refused, the message, and what the bars and the picture show afterwards.

#include "fake_toolkit.h"
#include "parameter_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace lorvane::test {
namespace {

constexpr const char* Refusal = "par are only 0<par<10 and not A=F";

// Typed into a box and left there: the text the validation reads.
void Type(FakeForm& f, int box, const std::string& text)
{
    f.txt.at(static_cast<std::size_t>(box)).text = text;
}

void ExpectDrawn(const FakeForm& f, const std::vector<Primitive>& expected)
{
    EXPECT_EQ(Shown(f.picture.drawn.prims), expected);
}

TEST(ParameterEntry, InitialTexts)
{
    FakeForm f;
    const std::vector<std::string> texts = {"1.1", "1", "1", "1", "0", "0", ""};
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(f.txt[i].text, texts[i]) << "TXT(" << i << ")";
    // Not read yet: the parameters and the bars stay at their start values.
    EXPECT_EQ(f.form->state.ParamA, 0.0);
    EXPECT_EQ(f.form->state.ParamF, 0.0);
    EXPECT_EQ(f.vsb[0].value, 0);
    EXPECT_EQ(f.vsb[1].value, 0);
}

struct ReadCase {
    std::string name;
    std::string typed;
    bool refused;
    std::string textAfter;
    int position;
    std::string drawnA; // LBL(4) after the drawing
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name << ": \"" << c.typed << "\"";
}

class ReadingTheTextOfA : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTheTextOfA, AsTheGoButtonReadsIt)
{
    const ReadCase& c = GetParam();
    FakeForm f;
    Type(f, 0, c.typed);
    BTN_Click(*f.form, 2);

    EXPECT_EQ(f.messages.shown, c.refused ? 1 : 0);
    EXPECT_EQ(f.txt[0].text, c.textAfter);
    EXPECT_EQ(f.vsb[0].value, c.position);
    EXPECT_EQ(f.lbl[4].caption, c.drawnA);
    EXPECT_EQ(f.txt[1].text, "1");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingTheTextOfA,
    ::testing::Values(
        ReadCase{"TenIsTheLargest", "10", false, "10", 100, "10"},
        ReadCase{"PointOneIsTheTopEnd", "0.1", false, "0.1", -100, "0.1"},
        ReadCase{"TrailingLettersEndTheNumber", "2abc", false, "2abc", 30, "2"},
        ReadCase{"BlanksAround", "  2.5  ", false, "  2.5  ", 40, "2.5"},
        ReadCase{"CommaEndsTheNumber", "1,5", false, "1,5", 0, "1"},
        ReadCase{"LeadingPlus", "+2", false, "+2", 30, "2"},
        ReadCase{"NoDigitBeforeThePoint", ".5", false, ".5", -30, "0.5"},
        ReadCase{"Exponent", "2.5e-1", false, "2.5e-1", -60, "0.25"},
        ReadCase{"ExponentWithoutDigits", "1e", false, "1e", 0, "1"},
        ReadCase{"SecondPointEndsTheNumber", "1.2.3", false, "1.2.3", 8, "1.2"},
        ReadCase{"JustUnderPointOneStaysAsTyped", "0.099", false, "0.099", -100, "0.099"},
        ReadCase{"BelowTheBarIsRaisedToPointOne", "0.05", false, "0.1", -100, "0.1"},
        ReadCase{"TinyIsRaisedToPointOne", "1e-9", false, "0.1", -100, "0.1"},
        ReadCase{"AboveTen", "10.0001", true, "1", 0, "a"},
        ReadCase{"Zero", "0", true, "1", 0, "a"}, ReadCase{"Negative", "-1", true, "1", 0, "a"},
        ReadCase{"Empty", "", true, "1", 0, "a"}, ReadCase{"NoNumber", "abc", true, "1", 0, "a"},
        ReadCase{"InfIsNoNumber", "inf", true, "1", 0, "a"},
        ReadCase{"NanIsNoNumber", "nan", true, "1", 0, "a"},
        ReadCase{"Overflow", "1e400", true, "1", 0, "a"},
        ReadCase{"Underflow", "1e-400", true, "1", 0, "a"}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

struct RefusalCase {
    std::string name;
    // An optional first go click with these texts, to move the bars away from 0.
    std::string setupA, setupF;
    std::string a, f;
    std::int16_t go;
    int messages;
    std::string textA, textF;
    int barA, barF;
    double curveA, curveF; // the conic left on the picture; 0 for the cross alone
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedTexts : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedTexts, LeaveTheTextsTheBarsAndThePicture)
{
    const RefusalCase& c = GetParam();
    FakeForm f;
    if (!c.setupA.empty()) {
        Type(f, 0, c.setupA);
        Type(f, 1, c.setupF);
        BTN_Click(*f.form, 2);
        ASSERT_EQ(f.messages.shown, 0);
    }
    Type(f, 0, c.a);
    Type(f, 1, c.f);
    BTN_Click(*f.form, c.go);

    EXPECT_EQ(f.messages.shown, c.messages);
    for (const std::string& m : f.messages.texts)
        EXPECT_EQ(m, Refusal);
    EXPECT_EQ(f.txt[0].text, c.textA);
    EXPECT_EQ(f.txt[1].text, c.textF);
    EXPECT_EQ(f.vsb[0].value, c.barA);
    EXPECT_EQ(f.vsb[1].value, c.barF);

    // The centre cross stays; a curve only where a nested redraw drew it before the message.
    ExpectDrawn(f, Expected(f, c.curveA > 0 ? Conic(c.curveA, c.curveF) : Nothing));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTexts,
    ::testing::Values(
        RefusalCase{"AWithoutNumberConic", "", "", "abc", "1", 2, 1, "1", "1", 0, 0, 0.0, 0.0},
        RefusalCase{"AWithoutNumberProductOval", "", "", "abc", "1", 11, 1, "1", "1", 0, 0, 0.0,
                    0.0},
        RefusalCase{"FRefusedItsBarAtZero", "", "", "1", "0", 2, 1, "1", "1", 0, 0, 0.0, 0.0},
        // The reset value is drawn first.
        RefusalCase{"FRefusedItsBarElsewhere", "2", "1.5", "2", "abc", 2, 1, "2", "1", 30, 0, 2.0,
                    1.0},
        RefusalCase{"BothRefusedBothBarsElsewhereTwoMessages", "2", "1.5", "abc", "-1", 2, 2, "1",
                    "1", 0, 0, 1.0, 1.0}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

TEST(ParameterEntry, EqualParametersAreDrawn)
{
    // a = f is accepted: the conic collapses to its centre, the product oval is a figure eight.
    FakeForm f;
    Type(f, 0, "1");
    Type(f, 1, "1");
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.lbl[2].caption, "0");
    EXPECT_EQ(f.lbl[4].caption, "1");
    EXPECT_EQ(f.lbl[5].caption, "1");
    ExpectDrawn(f, Expected(f, Conic(1.0, 1.0)));

    BTN_Click(*f.form, 10);
    BTN_Click(*f.form, 11);
    EXPECT_EQ(f.messages.shown, 0);
    const std::vector<Primitive> oval = Expected(f, [](PlotContext& ctx) {
        ctx.state.ParamA = 1.0;
        ctx.state.ParamF = 1.0;
        DrawProductOval(ctx);
    });
    ExpectDrawn(f, oval);
    // More than the cross.
    EXPECT_GT(oval.size(), Expected(f, Nothing).size() + 100);
}

TEST(ParameterEntry, EveryBarPositionReadsBackToItself)
{
    // The text a bar change writes must lead back to the same position, or the nested redraws
    // of a validation would not come to rest.
    PlotState st;
    st.ScrollSpan = 100;
    for (std::int16_t p = -100; p <= 100; ++p) {
        const std::string text = GeneralText64(Round3(PositionToValue(st, p)));
        EXPECT_EQ(ValueToPosition(st, ValTrim(text)), p) << text;
    }
}

} // namespace
} // namespace lorvane::test
