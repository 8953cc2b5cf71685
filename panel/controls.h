// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// What the panel needs of the window toolkit, and Form1: the one state record with every control
// of the window. Places and sizes are twips from the top-left corner of the window's client area.

#include "drawing_surface.h"
#include "plot_state.h"
#include "viewport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorvane {

class Control {
public:
    virtual ~Control() = default;
    virtual void Move(std::int16_t left, std::int16_t top, std::int16_t width,
                      std::int16_t height) = 0;
    virtual void SetVisible(bool visible) = 0;
};

// The top-level window. Outer sizes include the frame and the title bar, in twips.
class Window {
public:
    virtual ~Window() = default;
    virtual void SetOuterWidth(double twips) = 0;
    virtual void SetOuterHeight(double twips) = 0;
    // As the window reports them, which may differ from what was asked (whole pixels).
    [[nodiscard]] virtual double OuterWidth() const = 0;
    [[nodiscard]] virtual double OuterHeight() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    // Puts the control at that position of the tab order; the ones from there on move back.
    virtual void SetTabIndex(Control& control, std::int16_t position) = 0;
    // Closing the window ends the program.
    virtual void Close() = 0;
};

// "&" in a caption marks the access key.
class CommandButton : public Control {
public:
    virtual void SetCaption(std::string_view caption) = 0;
};

class TextBox : public Control {
public:
    [[nodiscard]] virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual void SetCentred() = 0;
};

// Painted beneath every other control, with an opaque background.
class Label : public Control {
public:
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetBackColour(Rgb colour) = 0;
    virtual void SetCentred() = 0;
    virtual void SetFontSize(std::int16_t points) = 0;
};

class OptionButton : public Control {
public:
    virtual void SetCaption(std::string_view caption) = 0;
    // Runs the group's click handler before it returns, unless it was already selected.
    virtual void Select() = 0;
};

// Reading or writing the value (0 or 1) raises nothing.
class CheckBox : public Control, public CheckBoxValue {
public:
    virtual void SetCaption(std::string_view caption) = 0;
};

// Vertical; the minimum is at the top end.
class ScrollBar : public Control {
public:
    virtual void SetMin(std::int16_t value) = 0;
    virtual void SetMax(std::int16_t value) = 0;
    virtual void SetSmallChange(std::int16_t value) = 0;
    virtual void SetLargeChange(std::int16_t value) = 0;
    [[nodiscard]] virtual std::int16_t Value() const = 0;
    // A different value runs the bar's change handler before this returns; the same value runs
    // nothing.
    virtual void SetValue(std::int16_t value) = 0;
};

class PictureBox : public Control, public DrawingSurface {};

// Modal, OK only, no icon; returns when closed.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void Show(std::string_view title, std::string_view text) = 0;
};

// A control array as the handlers index it: BTN(2), TXT(0).
template <class T, std::size_t N> class ControlArray {
public:
    explicit ControlArray(std::array<T*, N> items) : items_(items) {}
    T& operator()(std::int16_t index) const { return *items_.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] constexpr std::int16_t Last() const { return static_cast<std::int16_t>(N - 1); }

private:
    std::array<T*, N> items_;
};

// Every control the panel drives, as the toolkit layer hands them over.
struct Form1Controls {
    Window& window;
    PictureBox& Picture1;
    ScrollBar& ZoomVSB;
    std::array<ScrollBar*, 2> vsb;
    ScrollBar& VScroll3;
    std::array<CommandButton*, 12> BTN;
    std::array<TextBox*, 7> TXT;
    std::array<OptionButton*, 7> OPT;
    CheckBox& LinePermitCHK;
    CheckBox& ImaginaryPermitCHK;
    std::array<CheckBox*, 5> chk;
    std::array<Label*, 21> LBL;
    MessageBox& msgBox;
};

// The window's working state and its controls. The six line shapes of the window are zero-length
// and used by nothing, so they have no place here.
struct Form1 {
    explicit Form1(const Form1Controls& c)
        : window(c.window), Picture1(c.Picture1), ZoomVSB(c.ZoomVSB), vsb(c.vsb),
          VScroll3(c.VScroll3), BTN(c.BTN), TXT(c.TXT), OPT(c.OPT), LinePermitCHK(c.LinePermitCHK),
          ImaginaryPermitCHK(c.ImaginaryPermitCHK), chk(c.chk), LBL(c.LBL), msgBox(c.msgBox)
    {
    }

    PlotState state;
    Window& window;
    PictureBox& Picture1;
    ScrollBar& ZoomVSB;
    ControlArray<ScrollBar, 2> vsb;
    ScrollBar& VScroll3;
    ControlArray<CommandButton, 12> BTN;
    ControlArray<TextBox, 7> TXT;
    ControlArray<OptionButton, 7> OPT;
    CheckBox& LinePermitCHK;
    CheckBox& ImaginaryPermitCHK;
    ControlArray<CheckBox, 5> chk;
    ControlArray<Label, 21> LBL;
    MessageBox& msgBox;

    [[nodiscard]] PlotContext Plot()
    {
        return PlotContext{state, Picture1, LinePermitCHK, ImaginaryPermitCHK};
    }
};

} // namespace lorvane
