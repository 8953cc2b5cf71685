// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "redraw_dispatch.h"

#include "conic_tracer.h"
#include "oval_tracer.h"
#include "parameter_entry.h"
#include "viewport.h"

namespace lorvane {

// Turns a redraw request into a drawing: GenGoBTN and GenGoVSB set BtnRedraw and meet in GenGo,
// which picks the curve family from CurveType. Two of the three families pass CHKAandFValue first,
// and a bar it moves re-enters vsb_change, so a whole drawing can run nested inside another.
// BtnRedraw tells that nested handler whether to leave the typed text alone.
void CheckSelect(Form1& form)
{
    CHKValueTune(form, form.state.CurveType);
}

void CHKValueTune(Form1& form, std::int16_t index)
{
    // Its own counter: LoopIdx belongs to loops that call nothing.
    for (std::int16_t i = 0; i <= form.chk.Last(); ++i)
        form.chk(i).SetValue(i == index ? 1 : 0);
}

void GenGoBTN(Form1& form)
{
    // Set before GenGo, because the gate may move a bar and vsb_change then reads the flag.
    form.state.BtnRedraw = True;
    GenGo(form);
    form.state.BtnRedraw = False;
}

void GenGoVSB(Form1& form)
{
    form.state.BtnRedraw = False;
    GenGo(form);
}

// Any other CurveType draws nothing, not even the cross. The cross comes before the gate, so a
// refused entry still gets one.
void GenGo(Form1& form)
{
    switch (form.state.CurveType) {
    case CurveConic:
        DrawCenterCross(form.Picture1);
        Exec0(form);
        break;
    case CurveLemniscate:
        DrawCenterCross(form.Picture1);
        Exec1(form);
        break;
    case CurveProductOval:
        DrawCenterCross(form.Picture1);
        Exec4(form);
        break;
    default:
        break;
    }
}

void Exec0(Form1& form)
{
    if (CHKAandFValue(form) == True)
        DrawOvalAndTwin(form);
}

void Exec1(Form1& form)
{
    PlotContext ctx = form.Plot();
    genDraw(ctx, 1);
}

void Exec4(Form1& form)
{
    if (CHKAandFValue(form) == True) {
        PlotContext ctx = form.Plot();
        DrawProductOval(ctx);
    }
}

void DrawOvalAndTwin(Form1& form)
{
    PlotState& st = form.state;
    for (st.LoopIdx = 2; st.LoopIdx <= 5; ++st.LoopIdx) {
        switch (st.LoopIdx) {
        // With a = 2 and f = 1.5 the label reads 4 - 2.25 = 1.75.
        case 2:
            form.LBL(2).SetCaption(
                GeneralText64(Round3(st.ParamA * st.ParamA - st.ParamF * st.ParamF)));
            break;
        case 4:
            form.LBL(4).SetCaption(GeneralText64(Round3(st.ParamA)));
            break;
        case 5:
            form.LBL(5).SetCaption(GeneralText64(Round3(st.ParamF)));
            break;
        default:
            break; // LBL(3) is the fraction bar
        }
    }
    PlotContext ctx = form.Plot();
    genDraw(ctx, 0);
}

void vsb_change(Form1& form, std::int16_t index)
{
    PlotState& st = form.state;
    const double v = PositionToValue(st, form.vsb(index).Value());
    (index == 0 ? st.ParamA : st.ParamF) = v;
    // A go button's drawing keeps the typed text of the bar it moves.
    if (st.BtnRedraw == False)
        form.TXT(index).SetText(GeneralText64(Round3(v)));
    // The text must be current by now: the gate behind GenGoVSB reads it back, and a stale one
    // would return the bar to its old position.
    form.Picture1.Clear();
    CheckSelect(form);
    GenGoVSB(form);
}

void zoomvsb_change(Form1& form)
{
    form.state.Zoom = ZoomMapping(form.ZoomVSB.Value());
    form.Picture1.Clear();
    GenGoVSB(form);
}

} // namespace lorvane
