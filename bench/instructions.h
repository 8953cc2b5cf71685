// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Instructions counted by callgrind over the measured work only: bench/run starts each benchmark
// under valgrind with collection off and a fixed iteration count, and every iteration but the
// first (which may still fill caches) switches collection on for its work and off again. Outside
// valgrind the switch is a few no-op instructions.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LORVANE_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define LORVANE_TOGGLE_COLLECT() ((void)0)
#endif

namespace lorvane::bench {

class CountedRegions {
public:
    // Counts from construction to the end of the enclosing scope.
    class Region {
    public:
        explicit Region(bool on) : on_(on)
        {
            if (on_)
                LORVANE_TOGGLE_COLLECT();
        }
        ~Region()
        {
            if (on_)
                LORVANE_TOGGLE_COLLECT();
        }
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;
        Region(Region&&) = delete;
        Region& operator=(Region&&) = delete;

    private:
        bool on_;
    };

    [[nodiscard]] Region Next() { return Region(seen_++ > 0); }

private:
    long seen_ = 0;
};

} // namespace lorvane::bench
