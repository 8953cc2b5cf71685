# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# Debian's arm64 (g++-aarch64-linux-gnu), run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LORVANE_CROSS_TRIPLET aarch64-linux-gnu)
set(LORVANE_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
