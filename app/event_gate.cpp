// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "event_gate.h"

#include <utility>

namespace lorvane {

void EventGate::Run(Call call, std::function<void()> handler)
{
    if (!open_)
        return;
    if (depth_ > 0) {
        // Raised by the running handler's own statement: same loop level, nests at once.
        // Anything deeper came out of a loop the handler opened, and waits its turn.
        if (Nested())
            waiting_.push_back({call, std::move(handler)});
        else
            Enter(call, handler);
        return;
    }
    outerLoopLevel_ = LoopLevel();
    Enter(call, handler);
    afterOutermost_();
    // Each waiting action is an outermost handler of its own; what it makes wait joins the end.
    while (!waiting_.empty()) {
        const Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        if (!next.observed) {
            next.handler();
            continue;
        }
        Enter(next.call, next.handler);
        afterOutermost_();
    }
}

bool EventGate::Defer(std::function<void()> action)
{
    if (!open_ || !Nested())
        return false;
    waiting_.push_back({{}, std::move(action), false});
    return true;
}

void EventGate::Enter(const Call& call, const std::function<void()>& handler)
{
    if (observer_)
        observer_(call, true);
    ++depth_;
    handler();
    --depth_;
    if (observer_)
        observer_(call, false);
}

} // namespace lorvane
