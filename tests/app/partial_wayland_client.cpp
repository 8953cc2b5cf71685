// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Loaded by display_probe_test in place of the Wayland client library: every call the probe
// looks up but the last, as a client library older than one of them would be. The probe must
// not ask with it; were it to, the connection made here fails, an answer the test tells apart.

#include <cstdint>

// NOLINTBEGIN: stand-ins named and shaped as the library's own C symbols
extern "C" {

void* wl_display_connect(const char* /*name*/)
{
    return nullptr;
}
void wl_display_disconnect(void* /*display*/)
{
}
int wl_display_flush(void* /*display*/)
{
    return -1;
}
int wl_display_get_fd(void* /*display*/)
{
    return -1;
}
int wl_display_dispatch(void* /*display*/)
{
    return -1;
}
void* wl_proxy_marshal_flags(void* /*proxy*/, std::uint32_t /*opcode*/, const void* /*interface*/,
                             std::uint32_t /*version*/, std::uint32_t /*flags*/, ...)
{
    return nullptr;
}
int wl_proxy_add_listener(void* /*proxy*/, void (** /*table*/)(), void* /*data*/)
{
    return -1;
}
void wl_proxy_destroy(void* /*proxy*/)
{
}
std::uint32_t wl_proxy_get_version(void* /*proxy*/)
{
    return 1;
}
extern const int wl_registry_interface;
const int wl_registry_interface = 0;
}
// NOLINTEND
