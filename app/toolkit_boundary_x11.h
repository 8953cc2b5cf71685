// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// What only an X11 display tells the window: where the input the user has given so far ends, and
// that another client has destroyed the window. On any other platform it does nothing.

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <cstdint>
#include <functional>

namespace lorvane {

class X11Watch final : public QAbstractNativeEventFilter {
public:
    X11Watch();
    ~X11Watch() override;
    X11Watch(const X11Watch&) = delete;
    X11Watch& operator=(const X11Watch&) = delete;
    X11Watch(X11Watch&&) = delete;
    X11Watch& operator=(X11Watch&&) = delete;

    // Hands the widgets every event the server had queued for the program when this was
    // called, the user's input among them; timers wait. Does nothing when the display is not
    // X11.
    void DeliverGivenInput(WId window);

    // `destroyed` runs once another client has destroyed `window`; 0 watches nothing.
    void WatchDestroy(WId window, std::function<void()> destroyed);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void* connection_ = nullptr; // the display's xcb_connection_t, when on X11
    std::uint32_t fenceAtom_ = 0;
    std::uint32_t fenceSerial_ = 0;
    bool fenceBack_ = false;
    WId watched_ = 0;
    std::function<void()> destroyed_;
};

} // namespace lorvane
