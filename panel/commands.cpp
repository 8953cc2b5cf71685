// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "commands.h"

#include "panel_layout.h"
#include "parameter_entry.h"
#include "redraw_dispatch.h"
#include "viewport.h"

namespace lorvane {

namespace {

// Turns user events into changes of the shared record, followed by a new panel layout or a redraw.
// Selector buttons flip a sign and rerun TuneLoc, because captions are derived from the selectors
// there; go buttons store the curve type before drawing. Form_load must run first, since it fills
// the record the other handlers use.
void Negate(std::int16_t& selector)
{
    selector = static_cast<std::int16_t>(-selector);
}

void Go(Form1& form, std::int16_t curveType)
{
    form.state.CurveType = curveType;
    CheckSelect(form);
    GenGoBTN(form);
}

} // namespace

void Form_load(Form1& form)
{
    form.window.SetTitle(WindowTitle);
    // Must precede TuneLoc, which reads the selectors for the captions and ScrollSpan for the bar
    // ranges.
    EnvInit(form.state, form.LinePermitCHK, form.Picture1);
    TuneLoc(form);
    TXTValueInit(form);
    form.OPT(6).Select();
    // Select runs no handler if OPT(6) was already selected, so the sample is painted here as
    // well.
    DisplayLineColorSample(form);
}

void BTN_Click(Form1& form, std::int16_t index)
{
    PlotState& st = form.state;
    switch (index) {
    case 0:
        Negate(st.SignA);
        TuneLoc(form);
        break;
    case 1:
        Negate(st.SignF);
        TuneLoc(form);
        break;
    case 2:
        Go(form, CurveConic);
        break;
    case 3:
        Negate(st.ThetaSel);
        TuneLoc(form);
        break;
    case 4:
        Negate(st.RecipSel);
        TuneLoc(form);
        break;
    case 5:
        Negate(st.Theta2Sel);
        TuneLoc(form);
        break;
    case 6:
        Go(form, CurveLemniscate);
        break;
    case 7:
        form.window.Close();
        break;
    case 10:
        form.Picture1.Clear();
        DisplayLineColorSample(form);
        break;
    case 11:
        Go(form, CurveProductOval);
        break;
    default:
        break; // BTN(8) and BTN(9) are hidden and do nothing
    }
}

void OPT_Click(Form1& form, std::int16_t index)
{
    // The bounds-checked at() throws for an index outside 0 to 6; a negative one converts to a
    // huge size_t.
    form.Picture1.SetPenColour(OptionColours.at(static_cast<std::size_t>(index)));
    DisplayLineColorSample(form);
}

void Picture1_MouseMove(Form1& form, std::int16_t /*Key*/, std::int16_t /*Shift*/, float X, float Y)
{
    PlotState& st = form.state;
    const WorldReadout readout =
        PictureToWorld(st, form.Picture1.Width(), form.Picture1.Height(), X, Y);
    // TXT(4) takes x and TXT(5) takes y; the shared counter is left at 6.
    for (st.LoopIdx = 4; st.LoopIdx <= 5; ++st.LoopIdx)
        form.TXT(st.LoopIdx).SetText(st.LoopIdx == 4 ? readout.xText : readout.yText);
}

} // namespace lorvane
