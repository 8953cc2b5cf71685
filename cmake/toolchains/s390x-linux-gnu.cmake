# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# Debian's s390x (g++-s390x-linux-gnu), big-endian, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LORVANE_CROSS_TRIPLET s390x-linux-gnu)
set(LORVANE_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
