// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// On X11, a window manager that frames a window only as it maps it (KWin) lets the program learn
// the frame only once the window is mapped, so the first expose would come at a size fitted to no
// frame. The hold keeps the news of the map from Qt until the window has been refitted to the
// frame the window manager tells and the X server has the fitted size, then hands the map on, so
// that Qt exposes the window fitted. It waits for each answer for a bound only: a window manager
// that never tells the frame, tells it late or ignores the resize still gets the window shown, at
// the asked size, refitted when the frame is told later.

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lorvane {

// Whether two sizes in the screen's pixels are one up to the rounding of the scale `ratio`: at a
// fractional scale Qt's size there, scaled back, comes within one pixel of the server's on each
// side; at a whole one it is exact.
[[nodiscard]] bool SameUpToRounding(QSize a, QSize b, qreal ratio);

class X11MapHold final : public QAbstractNativeEventFilter {
public:
    // `refit` fits the window to the frame the window manager tells, in the window's pixels.
    // Installs itself on the application when it runs on X11 (in the build with LORVANE_X11);
    // otherwise does nothing. The window's native window must exist.
    X11MapHold(QWidget& window, std::function<void(QSize frame)> refit);
    ~X11MapHold() override;
    X11MapHold(const X11MapHold&) = delete;
    X11MapHold& operator=(const X11MapHold&) = delete;
    X11MapHold(X11MapHold&&) = delete;
    X11MapHold& operator=(X11MapHold&&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Shown: the map handed on before the frame was told; a frame told later is still fitted.
    // AwaitingView: fitted to the frame told, but not yet viewable, its frame not yet shown.
    enum class State { BeforeMap, AwaitingFrame, AwaitingView, AwaitingSize, Shown, Done };
    // Each takes the event as Qt hands it on and returns whether Qt is to see it.
    bool OnMap(const void* event);
    void OnFrameTold(const void* event);
    void OnConfigure(const void* event, bool synthetic);
    // Waits for the window manager's next answer, for the bound at most; a wait for the same
    // answer again keeps the bound it had.
    void Await(State state);
    // Where a frame told needs no refit: a window not viewable yet waits to be shown, as a
    // window manager still framing it may tell another frame before; else the map goes on.
    void AwaitView(bool viewable);
    // _NET_FRAME_EXTENTS of the window, in the window's pixels, when the window manager set it.
    [[nodiscard]] std::optional<QSize> FrameExtents() const;
    // The window's size as the X server holds it, in the screen's pixels.
    [[nodiscard]] QSize ServerSize() const;
    // Fits to the told frame; true when the server does not hold the fitted size yet.
    bool Refit();
    // Hands the held map on to Qt; `then` is the state after it. Runs only while the map is held.
    void Release(State then = State::Done);
    // Asks the window manager again for the fitted size, so that its answer tells a refusal;
    // within the bound of the first request.
    void AskAgain();
    [[nodiscard]] unsigned int Id() const;

    QWidget& window_;
    std::function<void(QSize frame)> refit_;
    bool installed_ = false;
    State state_ = State::BeforeMap;
    unsigned int framesAtom_ = 0;
    QSize heldSize_;   // in the screen's pixels, as the server held it when the map was held
    QSize fittedSize_; // in the screen's pixels, the size the refit asked for
    std::optional<unsigned int> askedAgain_; // the repeated request's sequence number, once sent
    QTimer bound_;
};

} // namespace lorvane
