// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The panel's controls on Qt widgets. Each wrapper owns nothing: the widget belongs to the window.

#include "controls.h"
#include "panel_label.h"
#include "toolkit_boundary_twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <cstdint>
#include <string>
#include <string_view>

namespace lorvane {

// Gives the window the widget behind a panel control, for the tab order.
class QtWidgetControl {
public:
    virtual ~QtWidgetControl() = default;
    [[nodiscard]] virtual QWidget* Widget() const = 0;
};

QString ToQString(std::string_view text);

template <class Base, class W> class QtControl : public Base, public QtWidgetControl {
public:
    QtControl(W* widget, const TwipsScale& scale) : widget_(widget), scale_(scale) {}

    void Move(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height) override
    {
        widget_->setGeometry(scale_.Pixels(left, top, width, height));
    }
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    [[nodiscard]] QWidget* Widget() const override { return widget_; }
    [[nodiscard]] W* Native() const { return widget_; }

private:
    W* widget_;
    const TwipsScale& scale_;
};

class QtCommandButton final : public QtControl<CommandButton, QPushButton> {
public:
    using QtControl::QtControl;
    void SetCaption(std::string_view caption) override;
    // What a screen reader says besides the caption, for buttons whose caption is a bare symbol.
    void SetSpokenPurpose(const QString& purpose);

private:
    void UpdateSpokenName();
    QString purpose_;
};

class QtTextBox final : public QtControl<TextBox, QLineEdit> {
public:
    using QtControl::QtControl;
    [[nodiscard]] std::string Text() const override { return Native()->text().toStdString(); }
    void SetText(std::string_view text) override { Native()->setText(ToQString(text)); }
    void SetCentred() override { Native()->setAlignment(Qt::AlignCenter); }
};

class QtLabel final : public QtControl<Label, PanelLabel> {
public:
    using QtControl::QtControl;
    void SetCaption(std::string_view caption) override;
    void SetBackColour(Rgb colour) override;
    void SetCentred() override { Native()->setAlignment(Qt::AlignCenter); }
    void SetFontSize(std::int16_t points) override;
};

class QtOptionButton final : public QtControl<OptionButton, QRadioButton> {
public:
    using QtControl::QtControl;
    void SetCaption(std::string_view caption) override { Native()->setText(ToQString(caption)); }
    // toggled() is emitted inside setChecked, so the click handler runs before this returns.
    void Select() override { Native()->setChecked(true); }
};

class QtCheckBox final : public QtControl<CheckBox, QCheckBox> {
public:
    using QtControl::QtControl;
    void SetCaption(std::string_view caption) override { Native()->setText(ToQString(caption)); }
    [[nodiscard]] std::int16_t Value() const override { return Native()->isChecked() ? 1 : 0; }
    void SetValue(std::int16_t value) override { Native()->setChecked(value == 1); }
};

// A scroll bar that notifies on release of a dragged thumb, not while it is dragged, and whose
// arrow or trough repeat can be stopped when a modal box takes the mouse release away.
class PanelScrollBar final : public QScrollBar {
public:
    explicit PanelScrollBar(QWidget* parent);
    // Ends a press on an arrow or the trough as a release would, so it repeats no more, and a
    // drag of the thumb with its thumb back at the value, so it notifies nothing.
    void EndPress();
    // Where an arrow, the trough or the thumb lies, in the bar's own pixels.
    [[nodiscard]] QRect PartRect(QStyle::SubControl part) const;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The thumb with the edges the style draws around it, across the whole bar.
    [[nodiscard]] QRect ThumbArea() const;
    // Where the thumb was last painted; empty when that is not known.
    QRect shownThumb_;
};

class QtScrollBar final : public QtControl<ScrollBar, PanelScrollBar> {
public:
    using QtControl::QtControl;
    void SetMin(std::int16_t value) override { Native()->setMinimum(value); }
    void SetMax(std::int16_t value) override { Native()->setMaximum(value); }
    void SetSmallChange(std::int16_t value) override { Native()->setSingleStep(value); }
    void SetLargeChange(std::int16_t value) override { Native()->setPageStep(value); }
    [[nodiscard]] std::int16_t Value() const override
    {
        return static_cast<std::int16_t>(Native()->value());
    }
    void SetValue(std::int16_t value) override;
};

} // namespace lorvane
