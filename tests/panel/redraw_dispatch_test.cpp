// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The one dispatch of every drawing and the bar handlers, on the fake controls: the re-entrant
// validation, the texts it writes, the bars it moves and what stays on the picture.

#include "fake_toolkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(RedrawDispatch, GoClickAfterTypingAndZoomStep)
{
    FakeForm f;
    // A go click after typing: the first bar it moves keeps its typed text, the second is
    // rewritten from its new position, and the conic is traced three times over itself.
    Type(f, 0, "2");
    Type(f, 1, "1.5");
    long before = PointsSet(f);
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.txt[0].text, "2");
    EXPECT_EQ(f.txt[1].text, "1.514");
    EXPECT_EQ(f.vsb[0].value, 30);
    EXPECT_EQ(f.vsb[1].value, 18);
    EXPECT_EQ(f.lbl[2].caption, "1.708");
    EXPECT_EQ(f.lbl[4].caption, "2");
    EXPECT_EQ(f.lbl[5].caption, "1.514");
    EXPECT_EQ(f.chk[0].value, 1);
    for (const std::size_t i : {1, 2, 3, 4})
        EXPECT_EQ(f.chk[i].value, 0) << "chk(" << i << ")";
    EXPECT_EQ(PointsSet(f) - before, 3 * ConicPoints);
    EXPECT_EQ(f.form->state.ParamA, 2.0);
    EXPECT_EQ(f.form->state.ParamF, 1.514);
    EXPECT_EQ(f.form->state.BtnRedraw, False);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(2.0, 1.514)));

    // Then a zoom step after typing 3: the typed value becomes the text of its position.
    Type(f, 0, "3");
    before = PointsSet(f);
    StepDown(f.zoom);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.zoom.value, 1);
    EXPECT_EQ(f.form->state.Zoom, std::pow(10.0, 0.1));
    EXPECT_EQ(f.txt[0].text, "3.02");
    EXPECT_EQ(f.txt[1].text, "1.514");
    EXPECT_EQ(f.vsb[0].value, 48);
    EXPECT_EQ(f.vsb[1].value, 18);
    EXPECT_EQ(f.lbl[2].caption, "6.828");
    EXPECT_EQ(f.lbl[4].caption, "3.02");
    EXPECT_EQ(f.lbl[5].caption, "1.514");
    EXPECT_EQ(PointsSet(f) - before, 2 * ConicPoints);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(3.02, 1.514)));
}

TEST(RedrawDispatch, FirstGoClickAfterStartUp)
{
    FakeForm f;
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.vsb[0].value, 4);
    EXPECT_EQ(f.vsb[1].value, 0);
    EXPECT_EQ(f.txt[0].text, "1.1");
    EXPECT_EQ(f.txt[1].text, "1");
    EXPECT_EQ(f.lbl[2].caption, "0.21");
    EXPECT_EQ(f.lbl[4].caption, "1.1");
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(1.1, 1.0)));
}

TEST(RedrawDispatch, FirstZoomStepAfterStartUp)
{
    // CurveType starts at the conic: the first bar change draws it and ticks its box.
    FakeForm f;
    StepDown(f.zoom);
    EXPECT_EQ(f.vsb[0].value, 4);
    EXPECT_EQ(f.txt[0].text, "1.096");
    EXPECT_EQ(f.lbl[4].caption, "1.096");
    // Ticked by the nested change of vsb(0), not by the zoom handler.
    EXPECT_EQ(f.chk[0].value, 1);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(1.096, 1.0)));
}

TEST(RedrawDispatch, GoWithoutBarMovesAddsToThePicture)
{
    FakeForm f;
    Type(f, 0, "1");
    BTN_Click(*f.form, 6); // lemniscate family first
    Type(f, 1, "0.5");
    Type(f, 0, "1");
    // a = 1 and f = 0.5 at positions 0 and -30: only f's bar moves, and that clears.
    BTN_Click(*f.form, 2);
    EXPECT_EQ(f.vsb[1].value, -30);
    const std::vector<Primitive> once = Shown(f.picture.drawn.prims);
    EXPECT_EQ(once, Expected(f, Conic(1.0, 0.5)));

    // Now nothing moves: the same conic is drawn over itself, nothing is cleared.
    const long before = PointsSet(f);
    BTN_Click(*f.form, 2);
    EXPECT_EQ(PointsSet(f) - before, ConicPoints);
    EXPECT_EQ(Shown(f.picture.drawn.prims), once);

    // And a different family is laid over it.
    BTN_Click(*f.form, 6);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, [](PlotContext& ctx) {
                  Conic(1.0, 0.5)(ctx);
                  Lemniscate(ctx);
              }));
}

TEST(RedrawDispatch, BarMoveClearsAnEarlierDrawing)
{
    // After a lemniscate drawing the start-up texts move vsb(0) from 0 to 4, which clears.
    FakeForm f;
    BTN_Click(*f.form, 6);
    BTN_Click(*f.form, 2);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Conic(1.1, 1.0)));
}

TEST(RedrawDispatch, LemniscateNeverValidates)
{
    FakeForm f;
    Type(f, 0, "abc");
    BTN_Click(*f.form, 6);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.txt[0].text, "abc");
    EXPECT_EQ(f.chk[1].value, 1);
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Lemniscate));

    // A bar change with the lemniscate selected clears and redraws it, still unvalidated.
    StepDown(f.vsb[1]);
    EXPECT_EQ(f.messages.shown, 0);
    EXPECT_EQ(f.txt[0].text, "abc");
    EXPECT_EQ(f.txt[1].text, "1.023");
    EXPECT_EQ(Shown(f.picture.drawn.prims), Expected(f, Lemniscate));
}

} // namespace
} // namespace lorvane::test
