// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "display_probe.h"

#include <cerrno>
#include <cstdint>

#include <poll.h>

#ifdef LORVANE_WAYLAND
#include <wayland-client.h>

#include <cstring>
#endif
#ifdef LORVANE_X11
#include "x11/xcb_requests.h"

#include <array>
#include <csignal>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lorvane {

namespace {

#if defined(LORVANE_WAYLAND) || defined(LORVANE_X11)
using Clock = std::chrono::steady_clock;

// Waits for `fd` to be readable until `deadline`; false at the deadline or on an error.
bool Readable(int fd, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        const int n = poll(&ready, 1, static_cast<int>(left.count()));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}
#endif

#ifdef LORVANE_WAYLAND
struct Registry {
    bool decorationManager = false;
    bool complete = false;
};

void Global(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
            std::uint32_t /*version*/)
{
    // The name alone: its version and any number of other globals change nothing here.
    if (interface != nullptr && std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        static_cast<Registry*>(data)->decorationManager = true;
}

void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/)
{
}

// The sync sent after the registry request comes back once every global has been told.
void SyncDone(void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/)
{
    static_cast<Registry*>(data)->complete = true;
}

constexpr wl_registry_listener RegistryListener{Global, GlobalRemove};
constexpr wl_callback_listener SyncListener{SyncDone};
#endif

} // namespace

WaylandAnswer AskWaylandCompositor(std::chrono::milliseconds bound)
{
#ifdef LORVANE_WAYLAND
    const Clock::time_point deadline = Clock::now() + bound;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return WaylandAnswer::Unreachable;
    Registry registry;
    wl_registry* globals = wl_display_get_registry(display);
    wl_registry_add_listener(globals, &RegistryListener, &registry);
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &SyncListener, &registry);
    // wl_display_roundtrip would wait for ever: each dispatch here reads only what has come.
    while (!registry.complete) {
        if ((wl_display_flush(display) < 0 && errno != EAGAIN) ||
            !Readable(wl_display_get_fd(display), deadline) || wl_display_dispatch(display) < 0)
            break;
    }
    wl_callback_destroy(sync);
    wl_registry_destroy(globals);
    wl_display_disconnect(display);
    if (!registry.complete)
        return WaylandAnswer::NoAnswer;
    return registry.decorationManager ? WaylandAnswer::DrawsTitleBars
                                      : WaylandAnswer::LeavesTitleBars;
#else
    static_cast<void>(bound);
    return WaylandAnswer::Unasked;
#endif
}

bool XServerAccepts(std::chrono::milliseconds bound)
{
#ifdef LORVANE_X11
    const Clock::time_point deadline = Clock::now() + bound;
    // xcb_connect has no time limit of its own: it runs in a child, which is ended at the bound.
    std::array<int, 2> answer{-1, -1};
    if (pipe2(answer.data(), O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        const char accepted = x11::Connect() ? 1 : 0;
        _exit(write(answer[1], &accepted, 1) == 1 ? 0 : 1);
    }
    close(answer[1]);
    char accepted = 0;
    const bool answered =
        child > 0 && Readable(answer[0], deadline) && read(answer[0], &accepted, 1) == 1;
    close(answer[0]);
    if (child > 0) {
        if (!answered)
            kill(child, SIGKILL);
        // The child's exit, which unmaps a copy of the whole process, is no part of the answer:
        // it is waited for on a thread of its own while the start goes on.
        const auto reap = [child] {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        };
        try {
            std::thread(reap).detach();
        } catch (const std::system_error&) {
            reap();
        }
    }
    return answered && accepted == 1;
#else
    static_cast<void>(bound);
    return false;
#endif
}

} // namespace lorvane
