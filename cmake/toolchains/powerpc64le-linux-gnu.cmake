# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# Debian's ppc64el (g++-powerpc64le-linux-gnu), run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(LORVANE_CROSS_TRIPLET powerpc64le-linux-gnu)
set(LORVANE_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
