// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "panel_layout.h"

#include <array>
#include <string_view>

namespace lorvane {

namespace {

using i16 = std::int16_t;

// Lays out the whole window on a grid of columns and rows that starts at the picture's right edge.
// TuneLoc sizes the window, derives the grid units from the size it reports, and then runs one
// tune function per kind of control, each placing its controls through PlaceOnGrid. The tune
// functions share LoopIdx as their loop counter, so they must run one after another and never
// inside each other's loops. Captions and bar ranges come from the record, so a rerun after a
// selector changes brings the panel up to date.
struct GridPlace {
    i16 column = 0;
    i16 row = 0;
    i16 width = 0;
    i16 height = 1;
};

// The product is formed as int and then narrowed, so a result beyond 16 bits wraps instead of
// saturating. The largest one in this layout, 30 rows of 250 twips, is 7500.
i16 Mul16(i16 a, i16 b)
{
    return static_cast<i16>(a * b);
}

// Only exactly 1 picks the first caption; -1 and any other value pick the second.
std::string_view SelectorCaption(i16 selector, std::string_view whenOne, std::string_view other)
{
    return selector == 1 ? whenOne : other;
}

} // namespace

// Needs PlotSide, ColUnit and RowUnit already set by TuneLoc. With 7500, 213 and 250, column 2,
// row 14, width 2, height 1 becomes left 7926, top 3500, width 426, height 250.
void PlaceOnGrid(const PlotState& state, Control& control, i16 column, i16 row, i16 width,
                 i16 height)
{
    control.Move(static_cast<i16>(state.PlotSide + Mul16(column, state.ColUnit)),
                 Mul16(row, state.RowUnit), Mul16(width, state.ColUnit),
                 Mul16(height, state.RowUnit));
}

void TuneLoc(Form1& form)
{
    PlotState& st = form.state;
    form.window.SetOuterWidth(8000 * 1.6);
    form.window.SetOuterHeight(8000);
    // The size is read back because the window may not take exactly what was asked. If it reports
    // 12800 by 8000, the side is 7500, a column 213 (from 213.33) and a row 250, so 30 rows match
    // the picture's height.
    st.PlotSide = RoundInt16(form.window.OuterHeight() - 500);
    st.ColUnit = RoundInt16(form.window.OuterWidth() / 60);
    st.RowUnit = RoundInt16(st.PlotSide / 30.0);

    form.Picture1.Move(0, 0, st.PlotSide, st.PlotSide);

    // Follows the panel from top to bottom rather than the index order: BTN(3) sits on row 14 and
    // so comes before BTN(2) on row 16.
    const std::array<Control*, 16> tabOrder{&form.TXT(0), &form.TXT(1), &form.BTN(0), &form.BTN(1),
                                            &form.BTN(3), &form.BTN(2), &form.BTN(4), &form.BTN(5),
                                            &form.BTN(6), &form.OPT(0), &form.OPT(1), &form.OPT(2),
                                            &form.OPT(3), &form.OPT(4), &form.OPT(5), &form.OPT(6)};
    // Positions must be assigned in ascending order. Each insertion pushes back only the controls
    // from that position on, so those already placed keep theirs.
    for (std::size_t n = 0; n < tabOrder.size(); ++n)
        form.window.SetTabIndex(*tabOrder[n], static_cast<i16>(n));

    tuneBTN(form);
    tuneTXT(form);
    tuneLBL(form);
    tuneOPT(form);
    tuneCHK(form);
    tuneVSB(form);
    // Has to come after tuneLBL, which resets every label's background, including that of the
    // colour sample.
    DisplayLineColorSample(form);
}

void tuneBTN(Form1& form)
{
    PlotState& st = form.state;
    for (st.LoopIdx = 0; st.LoopIdx <= form.BTN.Last(); ++st.LoopIdx) {
        CommandButton& button = form.BTN(st.LoopIdx);
        // BTN(8) and BTN(9) keep this default place; they are hidden but still moved.
        GridPlace place{0, 0, 2, 1};
        switch (st.LoopIdx) {
        case 0:
            place = {2, 14, 2, 1};
            button.SetCaption(SelectorCaption(st.SignA, "+", "-"));
            break;
        case 1:
            place = {8, 14, 2, 1};
            button.SetCaption(SelectorCaption(st.SignF, "+", "-"));
            break;
        case 2:
            place = {2, 16, 18, 1};
            button.SetCaption("go oval/twin &o");
            break;
        case 3:
            place = {14, 14, 6, 1};
            button.SetCaption(SelectorCaption(st.ThetaSel, "COS theta", "SIN theta"));
            break;
        case 4:
            place = {6, 27, 6, 1};
            button.SetCaption(SelectorCaption(st.RecipSel, "1/", ""));
            break;
        case 5:
            place = {12, 27, 8, 1};
            button.SetCaption(SelectorCaption(st.Theta2Sel, "COS 2theta", "SIN 2theta"));
            break;
        case 6:
            place = {2, 29, 18, 1};
            button.SetCaption("go reminis &R");
            break;
        case 7:
            place = {10, 0, 10, 3};
            button.SetCaption("Exit &X");
            break;
        case 8:
        case 9:
            button.SetVisible(false);
            break;
        case 10:
            place = {10, 3, 10, 3};
            button.SetCaption("Clear &L");
            button.SetVisible(true);
            break;
        case 11:
            place = {2, 23, 18, 1};
            button.SetCaption("go lorvane &C");
            button.SetVisible(true);
            break;
        default:
            break;
        }
        PlaceOnGrid(st, button, place.column, place.row, place.width, place.height);
    }
}

// Hides every box, then shows the four that have a place of their own. Text is never written here,
// so entered values survive a new layout.
void tuneTXT(Form1& form)
{
    PlotState& st = form.state;
    for (st.LoopIdx = 0; st.LoopIdx <= form.TXT.Last(); ++st.LoopIdx) {
        TextBox& box = form.TXT(st.LoopIdx);
        PlaceOnGrid(st, box, 0, 0, 6, 1);
        box.SetCentred();
        box.SetVisible(false);
        GridPlace place{};
        switch (st.LoopIdx) {
        case 0:
            place = {12, 7, 8, 1};
            break;
        case 1:
            place = {12, 8, 8, 1};
            break;
        case 4:
            place = {2, 7, 6, 1};
            break;
        case 5:
            place = {2, 8, 6, 1};
            break;
        default:
            // Goes on to the next box, leaving this one hidden at the default place.
            continue;
        }
        PlaceOnGrid(st, box, place.column, place.row, place.width, place.height);
        box.SetVisible(true);
    }
}

void tuneLBL(Form1& form)
{
    struct LabelSetting {
        GridPlace place;
        std::string_view caption;
        // True by default, so only the entries for unused labels need to say false.
        bool shown = true;
    };
    // Indexed by label number: the order must match LBL, and the length must cover LBL.Last().
    static constexpr std::array<LabelSetting, 21> settings{{
        {{4, 10, 14, 1}, "oval and twin curves"},
        {{2, 12, 2, 1}, "r ="},
        {{4, 12, 16, 1}, "a^2-f^2"},
        {{2, 13, 18, 1}, "--------------------------"},
        {{4, 14, 4, 1}, "a"},
        {{10, 14, 4, 1}, "f"},
        {{4, 25, 14, 1}, "twin and remnis"},
        {{2, 27, 4, 1}, "r^2  ="},
        {{0, 0, 2, 1}, "", false},
        {{0, 0, 2, 1}, "", false},
        {{10, 6, 10, 1}, "Now_Color"},
        {{8, 7, 2, 1}, "X"},
        {{8, 8, 2, 1}, "Y"},
        {{4, 18, 14, 1}, "lorvane "},
        {{2, 20, 18, 1}, "(x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0"},
        {{2, 21, 18, 1}, "f^2*cos 2theta=r^2 + (f^4-a^2)/r^2"},
        {{2, 23, 18, 1}, "f^4-a^2"},
        {{0, 0, 2, 1}, "", false},
        {{0, 0, 2, 1}, "", false},
        {{10, 7, 2, 1}, "a"},
        {{10, 8, 2, 1}, "f"},
    }};

    PlotState& st = form.state;
    for (st.LoopIdx = 0; st.LoopIdx <= form.LBL.Last(); ++st.LoopIdx) {
        Label& label = form.LBL(st.LoopIdx);
        PlaceOnGrid(st, label, 0, 0, 2, 1);
        label.SetBackColour(LabelBackColour);
        label.SetCentred();
        label.SetFontSize(12);
        const LabelSetting& own = settings[static_cast<std::size_t>(st.LoopIdx)];
        if (!own.shown) {
            label.SetVisible(false);
            continue;
        }
        label.SetCaption(own.caption);
        PlaceOnGrid(st, label, own.place.column, own.place.row, own.place.width, own.place.height);
    }
}

void tuneOPT(Form1& form)
{
    static constexpr std::array<std::string_view, 7> captions{"red",    "yellow", "blue", "green",
                                                              "purple", "orange", "white"};
    PlotState& st = form.state;
    for (st.LoopIdx = 0; st.LoopIdx <= form.OPT.Last(); ++st.LoopIdx) {
        OptionButton& option = form.OPT(st.LoopIdx);
        // The index doubles as the row, so OPT(0) to OPT(6) stack from the top in the order of the
        // captions; OPT(3) lands at 750 twips when a row is 250.
        PlaceOnGrid(st, option, 4, st.LoopIdx, 6, 1);
        option.SetCaption(captions[static_cast<std::size_t>(st.LoopIdx)]);
    }
}

void tuneCHK(Form1& form)
{
    PlotState& st = form.state;
    PlaceOnGrid(st, form.LinePermitCHK, 2, 9, 12, 1);
    form.LinePermitCHK.SetCaption("GraphLinePermission");
    PlaceOnGrid(st, form.ImaginaryPermitCHK, 2, 19, 12, 1);
    form.ImaginaryPermitCHK.SetCaption("Imaginary Permission");

    for (st.LoopIdx = 0; st.LoopIdx <= form.chk.Last(); ++st.LoopIdx) {
        CheckBox& box = form.chk(st.LoopIdx);
        i16 row = 0;
        switch (st.LoopIdx) {
        case 0:
            row = 10;
            break;
        case 1:
            row = 25;
            break;
        case 4:
            row = 18;
            break;
        default:
            // The break leaves only the switch, so hidden boxes are still placed, on row 0.
            box.SetVisible(false);
            break;
        }
        PlaceOnGrid(st, box, 2, row, 1, 1);
    }
}

void tuneVSB(Form1& form)
{
    PlotState& st = form.state;
    // The range is symmetric about 0: a span of 100 gives -100 to 100, with the negative end at
    // the top. ScrollSpan must be set beforehand. The bar's value is not written here.
    const auto setRange = [&st](ScrollBar& bar) {
        bar.SetMin(static_cast<i16>(-st.ScrollSpan));
        bar.SetMax(st.ScrollSpan);
        bar.SetSmallChange(1);
        bar.SetLargeChange(1);
    };

    form.VScroll3.SetVisible(false);
    PlaceOnGrid(st, form.ZoomVSB, 0, 0, 2, 30);
    setRange(form.ZoomVSB);
    for (st.LoopIdx = 0; st.LoopIdx <= form.vsb.Last(); ++st.LoopIdx) {
        ScrollBar& bar = form.vsb(st.LoopIdx);
        // Columns 20 and 22 put the two bars side by side at the panel's right, at 11760 and 12186
        // twips when the side is 7500 and a column 213.
        PlaceOnGrid(st, bar, static_cast<i16>(20 + 2 * st.LoopIdx), 0, 2, 30);
        setRange(bar);
    }
}

// The sample is the background of LBL(10), copied from the pen once per call. Nothing links the
// two, so a change of pen colour or a reset of the labels needs another call.
void DisplayLineColorSample(Form1& form)
{
    form.LBL(10).SetBackColour(form.Picture1.PenColour());
}

} // namespace lorvane
