// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// What only an X11 display tells the window: where the input the user has given so far ends,
// that another client has destroyed the window, and which presses repeat a key held down. On any
// other platform it does nothing.

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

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

    // Whether the server sends a held key's repeats as presses alone, with no release between
    // them, so that every release is a real one (XKB's detectable auto-repeat, asked for here).
    [[nodiscard]] bool RepeatsAsPresses() const { return repeatsAsPresses_; }
    // Whether the press of `keycode` at server time `time` repeated a key held down, as the
    // server told it (a press of a key not released since); false for a press not seen here.
    // Told from the server's events as they come, since Qt drops those for a window that a
    // box blocks, a release among them.
    [[nodiscard]] bool PressRepeated(std::uint32_t keycode, std::uint64_t time) const;
    // Every key counts as released: the keyboard went to another program.
    void ForgetKeysDown() { keysDown_.reset(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Runs the destroy watch once, for the window watched.
    void Destroyed();

    void* connection_ = nullptr; // the display's xcb_connection_t, when on X11
    std::uint32_t fenceAtom_ = 0;
    std::uint32_t fenceSerial_ = 0;
    bool fenceBack_ = false;
    bool repeatsAsPresses_ = false;
    // Key codes (8 bits) down now, and the latest repeated presses, key code and time.
    std::bitset<256> keysDown_;
    std::deque<std::pair<std::uint32_t, std::uint32_t>> repeats_;
    WId watched_ = 0;
    std::function<void()> destroyed_;
};

} // namespace lorvane
