// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The one way to a drawing: the indicator boxes, the dispatch by curve type with its validation
// gate, the conic's formula labels, and the change handlers of the parameter and zoom bars.

#include "controls.h"

#include <cstdint>

namespace lorvane {

void CheckSelect(Form1& form);
// Ticks chk(index) and clears the other indicator boxes.
void CHKValueTune(Form1& form, std::int16_t index);

void GenGoBTN(Form1& form);
void GenGoVSB(Form1& form);
// Draws the centre cross and the family of CurveType, over what the picture shows.
void GenGo(Form1& form);

void Exec0(Form1& form);
void Exec1(Form1& form);
void Exec4(Form1& form);
void DrawOvalAndTwin(Form1& form);

void vsb_change(Form1& form, std::int16_t index);
void zoomvsb_change(Form1& form);

} // namespace lorvane
