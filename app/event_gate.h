// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// One user action at a time. A handler may open an event loop of its own (the validation's
// modal message box); whatever that loop delivers to the window's handlers was given before the
// box opened (a click the window system had queued) and must not run inside the handler that is
// still open. It waits, and runs after the outermost handler has returned, in the order it came.
// A notification that the running handler raises itself (a bar moved from code, an option
// selected from code) arrives on the handler's own loop level and runs nested at once, as the
// panel relies on. Loops are counted as Qt counts them (QEventLoop::exec, which every modal box
// and menu runs); the one place that takes in events inside a handler without a loop of its own,
// just before the box shows, holds everything it delivers (TakeInWaiting). A close the window
// system gives then is input too: it waits its turn among the rest (Defer).

#include <QThread>

#include <deque>
#include <functional>
#include <string_view>
#include <utility>

namespace lorvane {

class EventGate {
public:
    // Which handler runs, for the trace: its name and control index (-1 when it has none).
    struct Call {
        std::string_view name;
        int index = -1;
    };
    // Sees every handler as it starts (entering) and as it returns, nested ones included.
    using Observer = std::function<void(const Call& call, bool entering)>;

    // `afterOutermost` runs each time the outermost handler has returned.
    explicit EventGate(std::function<void()> afterOutermost)
        : afterOutermost_(std::move(afterOutermost))
    {
    }

    // Runs the handler now, nested or outermost, or keeps it for later when it comes from an
    // event loop nested inside a running handler.
    void Run(Call call, std::function<void()> handler);

    // Once the window has closed, nothing the user sent before runs any more: the actions still
    // waiting are forgotten, and whatever Qt delivers later is dropped.
    void SetOpen(bool open)
    {
        open_ = open;
        if (!open)
            waiting_.clear();
    }

    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Whether a handler runs (the outermost one included).
    [[nodiscard]] bool Running() const { return depth_ > 0; }
    // Whether the window is still open to actions.
    [[nodiscard]] bool Open() const { return open_; }

    // Keeps `action`, which the window system gave and is not a handler (a close), for its turn
    // after the outermost handler, in order with the input around it, when it comes from a loop
    // nested inside a running handler; false when it is to be carried out now.
    bool Defer(std::function<void()> action);

    // Runs `deliver` inside the running handler and keeps for later every action it delivers,
    // whatever loop it comes from: the input the user gave while the handler ran.
    void TakeInWaiting(const std::function<void()>& deliver)
    {
        const bool holding = holding_;
        holding_ = true;
        deliver();
        holding_ = holding;
    }

private:
    struct Waiting {
        Call call;
        std::function<void()> handler;
        bool observed = true; // a handler of the panel's, as opposed to a deferred action
    };
    [[nodiscard]] bool Nested() const
    {
        return depth_ > 0 && (holding_ || LoopLevel() > outerLoopLevel_);
    }
    void Enter(const Call& call, const std::function<void()>& handler);
    static int LoopLevel() { return QThread::currentThread()->loopLevel(); }

    std::function<void()> afterOutermost_;
    Observer observer_;
    std::deque<Waiting> waiting_;
    int depth_ = 0;
    bool open_ = true;
    bool holding_ = false;
    // The event loop level the outermost handler started on.
    int outerLoopLevel_ = 0;
};

} // namespace lorvane
