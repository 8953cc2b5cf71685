// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "display_probe.h"

#include <cerrno>
#include <cstdint>

#include <poll.h>

#ifdef LORVANE_WAYLAND
#include <wayland-client.h>

#include <cstring>

#include <dlfcn.h>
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

// The client library's calls, found in it once it is loaded. The protocol's own requests are
// inline in its headers and are made here as they make them.
struct WaylandClient {
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    decltype(&wl_display_get_fd) fd = nullptr;
    decltype(&wl_display_dispatch) dispatch = nullptr;
    decltype(&wl_proxy_marshal_flags) marshal = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    const wl_interface* registryInterface = nullptr;
    const wl_interface* callbackInterface = nullptr;
};

template <typename T> bool Find(void* library, const char* name, T& to)
{
    // POSIX gives functions through dlsym's data pointer.
    to = reinterpret_cast<T>(dlsym(library, name)); // NOLINT(*-reinterpret-cast)
    return to != nullptr;
}

bool FindAll(void* library, WaylandClient& wl)
{
    return Find(library, "wl_display_connect", wl.connect) &&
           Find(library, "wl_display_disconnect", wl.disconnect) &&
           Find(library, "wl_display_flush", wl.flush) &&
           Find(library, "wl_display_get_fd", wl.fd) &&
           Find(library, "wl_display_dispatch", wl.dispatch) &&
           Find(library, "wl_proxy_marshal_flags", wl.marshal) &&
           Find(library, "wl_proxy_add_listener", wl.addListener) &&
           Find(library, "wl_proxy_destroy", wl.destroy) &&
           Find(library, "wl_proxy_get_version", wl.version) &&
           Find(library, "wl_registry_interface", wl.registryInterface) &&
           Find(library, "wl_callback_interface", wl.callbackInterface);
}

// A listener as the headers' own add_listener calls pass it: a table of functions, never written.
template <typename Listener> auto Table(const Listener* listener)
{
    // NOLINTNEXTLINE(*-reinterpret-cast,*-const-cast)
    return reinterpret_cast<void (**)()>(const_cast<Listener*>(listener));
}

WaylandAnswer Ask(const WaylandClient& wl, Clock::time_point deadline)
{
    wl_display* display = wl.connect(nullptr);
    if (display == nullptr)
        return WaylandAnswer::Unreachable;
    Registry registry;
    auto* const displayProxy = reinterpret_cast<wl_proxy*>(display); // NOLINT(*-reinterpret-cast)
    const std::uint32_t version = wl.version(displayProxy);
    wl_proxy* globals = wl.marshal(displayProxy, WL_DISPLAY_GET_REGISTRY, wl.registryInterface,
                                   version, 0, nullptr);
    wl.addListener(globals, Table(&RegistryListener), &registry);
    wl_proxy* sync =
        wl.marshal(displayProxy, WL_DISPLAY_SYNC, wl.callbackInterface, version, 0, nullptr);
    wl.addListener(sync, Table(&SyncListener), &registry);
    // wl_display_roundtrip would wait for ever: each dispatch here reads only what has come.
    while (!registry.complete) {
        if ((wl.flush(display) < 0 && errno != EAGAIN) || !Readable(wl.fd(display), deadline) ||
            wl.dispatch(display) < 0)
            break;
    }
    wl.destroy(sync);
    wl.destroy(globals);
    wl.disconnect(display);
    if (!registry.complete)
        return WaylandAnswer::NoAnswer;
    return registry.decorationManager ? WaylandAnswer::DrawsTitleBars
                                      : WaylandAnswer::LeavesTitleBars;
}
#endif

} // namespace

WaylandAnswer AskWaylandCompositor(std::chrono::milliseconds bound)
{
    return AskWaylandCompositor(bound, "libwayland-client.so.0");
}

WaylandAnswer AskWaylandCompositor(std::chrono::milliseconds bound, const char* library)
{
#ifdef LORVANE_WAYLAND
    const Clock::time_point deadline = Clock::now() + bound;
    // Loaded here, and only here: a start on X11 or offscreen does not pay for mapping and
    // binding it, and a system without it is one that cannot be asked.
    void* const client = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (client == nullptr)
        return WaylandAnswer::Unasked;
    WaylandClient wl;
    const WaylandAnswer answer = FindAll(client, wl) ? Ask(wl, deadline) : WaylandAnswer::Unasked;
    dlclose(client);
    return answer;
#else
    static_cast<void>(bound);
    static_cast<void>(library);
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
