// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Form1 on Qt Widgets: creates every control, hands them to the panel, and turns Qt's signals
// into the panel's handlers. The only place that knows both.

#include "controls.h"
#include "event_gate.h"
#include "toolkit_boundary_controls.h"
#include "toolkit_boundary_picture.h"
#include "toolkit_boundary_twips.h"
#include "x11/map_hold.h"
#include "x11/window_watch.h"

#include <QMessageBox>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lorvane {

// The validation message on a real QMessageBox. Tests may answer it through the presenter.
class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent) : parent_(parent) {}
    void Show(std::string_view title, std::string_view text) override;

    // Runs before the box opens: the window stops its bars and shows what is drawn so far. The
    // box opens only when it returns true: a window gone meanwhile leaves none behind.
    void SetBeforeShow(std::function<bool()> hook) { beforeShow_ = std::move(hook); }
    // Shows the box and returns when it is closed; exec() unless a test answers it.
    void SetPresenter(std::function<void(QMessageBox&)> hook) { presenter_ = std::move(hook); }

private:
    QWidget* parent_;
    std::function<bool()> beforeShow_;
    std::function<void(QMessageBox&)> presenter_;
};

class Form1Window final : public QWidget, public Window {
public:
    // Creates the controls and runs the load handler; the window is not shown yet.
    explicit Form1Window(QWidget* parent = nullptr);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;
    Form1Window(Form1Window&&) = delete;
    Form1Window& operator=(Form1Window&&) = delete;

    void SetOuterWidth(double twips) override;
    void SetOuterHeight(double twips) override;
    [[nodiscard]] double OuterWidth() const override;
    [[nodiscard]] double OuterHeight() const override;
    void SetTitle(std::string_view title) override;
    void SetTabIndex(Control& control, std::int16_t position) override;
    void Close() override;

    // The widgets as the user sees them, for tests and the screenshot.
    [[nodiscard]] QPushButton* BTN(int index) const { return BTN_[Index(index)]->Native(); }
    [[nodiscard]] QLineEdit* TXT(int index) const { return TXT_[Index(index)]->Native(); }
    [[nodiscard]] QLabel* LBL(int index) const { return LBL_[Index(index)]->Native(); }
    [[nodiscard]] QRadioButton* OPT(int index) const { return OPT_[Index(index)]->Native(); }
    [[nodiscard]] QCheckBox* chk(int index) const { return chk_[Index(index)]->Native(); }
    [[nodiscard]] PanelScrollBar* vsb(int index) const { return vsb_[Index(index)]->Native(); }
    [[nodiscard]] PanelScrollBar* ZoomVSB() const { return ZoomVSB_->Native(); }
    [[nodiscard]] PanelScrollBar* VScroll3() const { return VScroll3_->Native(); }
    [[nodiscard]] QCheckBox* LinePermitCHK() const { return LinePermitCHK_->Native(); }
    [[nodiscard]] QCheckBox* ImaginaryPermitCHK() const { return ImaginaryPermitCHK_->Native(); }
    [[nodiscard]] PictureWidget* Picture1() const { return Picture1_; }
    [[nodiscard]] const PlotState& State() const { return form_->state; }
    [[nodiscard]] const TwipsScale& Scale() const { return scale_; }
    void SetMessagePresenter(std::function<void(QMessageBox&)> presenter);
    // Tests watch every handler start and return here.
    void SetHandlerObserver(EventGate::Observer observer)
    {
        gate_.SetObserver(std::move(observer));
    }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    void CreateControls();
    void NameForScreenReaders();
    void Connect();
    // An access key clicks its button inside the key's own event, in order with the input
    // around it; Qt's own answer would click from a timer a moment later. A held key's repeats
    // click nothing.
    bool AccessKey(QObject* watched, QEvent* event);
    // Another client destroyed the native window: the program ends as a close ends it.
    void DestroyedOutside();
    // Runs one handler through the gate; when the outermost one ends, the picture is repainted,
    // and the program ends where the window has closed.
    void Handle(EventGate::Call call, std::function<void()> handler);
    // Ends the program once the window has closed and no handler runs any more.
    void EndWhenClosed();
    // To `frame` where the window manager told it before Qt knows it, else to Qt's.
    void FitOuterSize(std::optional<QSize> frame = std::nullopt);
    [[nodiscard]] QSize FrameExtra() const;
    void ApplyTabOrder();
    [[nodiscard]] std::vector<PanelScrollBar*> Bars() const;

    TwipsScale scale_;
    PictureWidget* Picture1_ = nullptr; // owned by the window, as every widget
    std::array<std::unique_ptr<QtCommandButton>, 12> BTN_;
    std::array<std::unique_ptr<QtTextBox>, 7> TXT_;
    std::array<std::unique_ptr<QtLabel>, 21> LBL_;
    std::array<std::unique_ptr<QtOptionButton>, 7> OPT_;
    std::array<std::unique_ptr<QtCheckBox>, 5> chk_;
    std::unique_ptr<QtCheckBox> LinePermitCHK_;
    std::unique_ptr<QtCheckBox> ImaginaryPermitCHK_;
    std::unique_ptr<QtScrollBar> ZoomVSB_;
    std::unique_ptr<QtScrollBar> VScroll3_;
    std::array<std::unique_ptr<QtScrollBar>, 2> vsb_;
    QtMessageBox msgBox_;
    X11Watch x11_;
    // Sees the application's events before their receivers, for the access keys.
    std::unique_ptr<QObject> inputTap_;
    // Whether the key that last went to the shortcuts was a held key's repeat.
    bool lastKeyRepeated_ = false;
    // The key last released, and the time stamp of its release.
    struct KeyRelease {
        int key = 0;
        quint64 timestamp = 0;
    } lastRelease_;
    std::unique_ptr<Form1> form_;

    std::vector<QWidget*> tabOrder_;
    EventGate gate_{[this] { Picture1_->ShowDrawing(); }};
    // The outer size asked for, in pixels, the frame it was fitted to, and what that frame
    // took beyond the room the asked size leaves for it.
    QSize outerAsked_;
    QSize fittedFrame_;
    QSize frameExcess_;
    std::unique_ptr<X11MapHold> mapHold_;
};

} // namespace lorvane
