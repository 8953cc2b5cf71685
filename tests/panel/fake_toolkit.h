// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The panel on recording controls instead of widgets: every place in twips exactly as the panel
// asks for it, captions, colours, visibility and values, with no pixel rounding in between.

#include "commands.h"
#include "conic_tracer.h"
#include "controls.h"
#include "drawings.h"
#include "oval_tracer.h"
#include "recording_surface.h"
#include "redraw_dispatch.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace lorvane::test {

// The -1 defaults mark a control that was never moved, since the grid gives no such size. A test
// can compare with Place{} to show that the layout left a control alone.
struct Place {
    int left = -1, top = -1, width = -1, height = -1;
    friend bool operator==(const Place&, const Place&) = default;
};

// What every fake control keeps of its place and visibility.
struct Tracked {
    Place place;
    bool visible = true; // created visible
};

// Puts the recording beside the control's own interface, so a test can hold any of these fakes as
// a Tracked pointer and read its place without knowing which kind it is.
template <class Base> class Recorded : public Base, public Tracked {
public:
    // Only the latest place is kept: a second layout run overwrites the first, and a test that
    // compares before and after must read in between.
    void Move(std::int16_t l, std::int16_t t, std::int16_t w, std::int16_t h) override
    {
        place = {l, t, w, h};
    }
    void SetVisible(bool v) override { visible = v; }
};

struct FakeButton final : Recorded<CommandButton> {
    void SetCaption(std::string_view c) override { caption = c; }
    std::string caption;
};

struct FakeText final : Recorded<TextBox> {
    [[nodiscard]] std::string Text() const override { return text; }
    void SetText(std::string_view t) override { text = t; }
    void SetCentred() override { centred = true; }
    std::string text;
    bool centred = false;
};

struct FakeLabel final : Recorded<Label> {
    void SetCaption(std::string_view c) override { caption = c; }
    void SetBackColour(Rgb c) override { back = c; }
    void SetCentred() override { centred = true; }
    void SetFontSize(std::int16_t p) override { points = p; }
    std::string caption;
    // Empty until a colour is set, so a label that was never coloured differs from one set to
    // black.
    std::optional<Rgb> back;
    bool centred = false;
    int points = 0;
};

struct FakeOption final : Recorded<OptionButton> {
    void SetCaption(std::string_view c) override { caption = c; }
    // Selecting the chosen option again does nothing. Otherwise the flag is set before the handler
    // runs, so the handler already finds this option selected. Clearing the other options is left
    // to the handler FakeForm installs.
    void Select() override
    {
        if (selected)
            return;
        selected = true;
        if (clicked)
            clicked();
    }
    std::string caption;
    bool selected = false;
    std::function<void()> clicked;
};

struct FakeCheck final : Recorded<CheckBox> {
    void SetCaption(std::string_view c) override { caption = c; }
    [[nodiscard]] std::int16_t Value() const override { return value; }
    // Stores the value and notifies nobody, unlike the bar and the option.
    void SetValue(std::int16_t v) override { value = v; }
    std::string caption;
    std::int16_t value = 0;
};

struct FakeBar final : Recorded<ScrollBar> {
    void SetMin(std::int16_t v) override { min = v; }
    void SetMax(std::int16_t v) override { max = v; }
    void SetSmallChange(std::int16_t v) override { small = v; }
    void SetLargeChange(std::int16_t v) override { large = v; }
    [[nodiscard]] std::int16_t Value() const override { return value; }
    // Notifies on a real change only, with the new value already stored. From 0, SetValue(18)
    // calls the handler once and a second SetValue(18) returns at once, which also ends a nested
    // call that sets the same value. The value is not held to min and max.
    void SetValue(std::int16_t v) override
    {
        if (v == value)
            return;
        value = v;
        if (changed)
            changed();
    }
    int min = 0, max = 0, small = 0, large = 0;
    // A test may write this field directly to place the bar without running its handler.
    std::int16_t value = 0;
    std::function<void()> changed;
};

// The picture keeps what is drawn, like the recording surface of the engine's tests.
struct FakePicture final : PictureBox {
    void Move(std::int16_t l, std::int16_t t, std::int16_t w, std::int16_t h) override
    {
        place = {l, t, w, h};
        // The size goes in through the constructor, so a resize builds a new surface and carries
        // the contents over. After a move to 7500 by 7500, Width() gives 7500 and earlier points
        // keep their coordinates.
        RecordingSurface resized(w, h); // what was drawn stays, and so do the colours
        resized.prims = drawn.prims;
        resized.pen = drawn.pen;
        resized.back = drawn.back;
        drawn = resized;
    }
    // Visibility is not recorded for the picture, nor is there a flag to read.
    void SetVisible(bool) override {}
    void Clear() override { drawn.Clear(); }
    void SetPoint(float x, float y) override { drawn.SetPoint(x, y); }
    void Line(float x1, float y1, float x2, float y2) override { drawn.Line(x1, y1, x2, y2); }
    void Line(float x1, float y1, float x2, float y2, Rgb c) override
    {
        drawn.Line(x1, y1, x2, y2, c);
    }
    [[nodiscard]] float Width() const override { return drawn.Width(); }
    [[nodiscard]] float Height() const override { return drawn.Height(); }
    [[nodiscard]] Rgb PenColour() const override { return drawn.PenColour(); }
    void SetPenColour(Rgb c) override { drawn.SetPenColour(c); }
    void SetBackColour(Rgb c) override { drawn.SetBackColour(c); }
    Place place;
    // Has no extent until the first Move.
    RecordingSurface drawn{0.0F, 0.0F};
};

// Reports exactly the outer size it was given, or, as a window of whole pixels does, the size
// it is told to report.
struct FakeWindow final : Window {
    void SetOuterWidth(double t) override { width = t; }
    void SetOuterHeight(double t) override { height = t; }
    [[nodiscard]] double OuterWidth() const override { return reportedWidth.value_or(width); }
    [[nodiscard]] double OuterHeight() const override { return reportedHeight.value_or(height); }
    void SetTitle(std::string_view t) override { title = t; }
    void SetTabIndex(Control& control, std::int16_t position) override
    {
        std::erase(tabOrder, &control);
        const auto at = std::min(static_cast<std::size_t>(std::max<std::int16_t>(position, 0)),
                                 tabOrder.size());
        tabOrder.insert(tabOrder.begin() + static_cast<std::ptrdiff_t>(at), &control);
    }
    void Close() override { closed = true; }
    double width = 0, height = 0;
    std::optional<double> reportedWidth, reportedHeight;
    std::string title;
    bool closed = false;
    // The controls the panel put in the tab order, first stop first.
    std::vector<const Control*> tabOrder;
};

struct FakeMessages final : MessageBox {
    void Show(std::string_view title, std::string_view text) override
    {
        ++shown;
        titles.emplace_back(title);
        texts.emplace_back(text);
        if (onShow)
            onShow();
    }
    int shown = 0;
    std::vector<std::string> titles, texts;
    // Runs while the box is open, as a user reading it sees the window.
    std::function<void()> onShow;
};

// Gives the same controls as pointers to their interface, in index order. The pointers refer into
// the array passed in, which must outlive them.
template <class I, class T, std::size_t N> std::array<I*, N> Pointers(std::array<T, N>& items)
{
    std::array<I*, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = &items[i];
    return out;
}

// A loaded Form1 on fake controls, its handlers wired as the window wires them.
struct FakeForm {
    FakeWindow window;
    FakePicture picture;
    FakeBar zoom, vscroll3;
    std::array<FakeBar, 2> vsb;
    std::array<FakeButton, 12> btn;
    std::array<FakeText, 7> txt;
    std::array<FakeOption, 7> opt;
    FakeCheck linePermit, imaginaryPermit;
    std::array<FakeCheck, 5> chk;
    std::array<FakeLabel, 21> lbl;
    FakeMessages messages;
    // Declared last, so it is destroyed before the controls it works on.
    std::unique_ptr<Form1> form;

    // A window that reports the outer size it is given, or the one given here.
    explicit FakeForm(std::optional<double> reportedWidth = std::nullopt,
                      std::optional<double> reportedHeight = std::nullopt)
    {
        window.reportedWidth = reportedWidth;
        window.reportedHeight = reportedHeight;
        form = std::make_unique<Form1>(Form1Controls{
            window, picture, zoom, Pointers<ScrollBar>(vsb), vscroll3, Pointers<CommandButton>(btn),
            Pointers<TextBox>(txt), Pointers<OptionButton>(opt), linePermit, imaginaryPermit,
            Pointers<CheckBox>(chk), Pointers<Label>(lbl), messages});
        for (std::size_t i = 0; i < opt.size(); ++i)
            opt[i].clicked = [this, i] {
                for (auto& o : opt)
                    if (&o != &opt[i])
                        o.selected = false;
                OPT_Click(*form, static_cast<std::int16_t>(i));
            };
        for (std::size_t i = 0; i < vsb.size(); ++i)
            vsb[i].changed = [this, i] { vsb_change(*form, static_cast<std::int16_t>(i)); };
        zoom.changed = [this] { zoomvsb_change(*form); };
        Form_load(*form);
    }
};

inline bool operator==(const Primitive& a, const Primitive& b)
{
    return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.colour == b.colour;
}

// What the picture shows: the points and lines drawn since it was last cleared (or since
// start-up, black), each once, whatever their order, as pixels would show them.
inline std::vector<Primitive> Shown(const std::vector<Primitive>& prims)
{
    const auto last = std::find_if(prims.rbegin(), prims.rend(), [](const Primitive& p) {
        return p.kind == Primitive::Kind::Clear;
    });
    std::vector<Primitive> shown(last.base(), prims.end());
    const auto key = [](const Primitive& p) {
        return std::tuple(p.kind, p.x1, p.y1, p.x2, p.y2, p.colour.red, p.colour.green,
                          p.colour.blue);
    };
    std::sort(shown.begin(), shown.end(),
              [&key](const Primitive& a, const Primitive& b) { return key(a) < key(b); });
    shown.erase(
        std::unique(shown.begin(), shown.end(),
                    [&key](const Primitive& a, const Primitive& b) { return key(a) == key(b); }),
        shown.end());
    return shown;
}

// What the form's picture would show after a clear, the centre cross and `draw` in the pen,
// joined and without the imaginary branch as at start-up unless told, drawn by the engine on a
// recording picture of the same size with the form's zoom.
inline std::vector<Primitive> Expected(const FakeForm& f,
                                       const std::function<void(PlotContext&)>& draw,
                                       Rgb pen = {255, 255, 255}, std::int16_t linePermit = 1,
                                       std::int16_t imaginaryPermit = 0)
{
    RecordingSurface picture(f.picture.Width(), f.picture.Height());
    DrawCenterCross(picture);
    picture.SetPenColour(pen);
    PlotState state = f.form->state;
    FakeCheckBox lines(linePermit);
    FakeCheckBox imaginary(imaginaryPermit);
    PlotContext ctx{state, picture, lines, imaginary};
    draw(ctx);
    return Shown(picture.prims);
}

// The points set on the picture since start-up, cleared or not.
inline long PointsSet(const FakeForm& f)
{
    return static_cast<long>(
        std::count_if(f.picture.drawn.prims.begin(), f.picture.drawn.prims.end(),
                      [](const Primitive& p) { return p.kind == Primitive::Kind::Point; }));
}

} // namespace lorvane::test
