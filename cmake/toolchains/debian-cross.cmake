# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# What every Debian cross target shares; the file per target names its GNU triplet, its
# processor and its qemu-user binary, then includes this one. Debian's g++-<triplet> packages
# put the target's C library and libstdc++ under /usr/<triplet>; the same directory is qemu's
# root for the dynamic loader and the libraries, so the tests run (and are discovered) under
# emulation as CTest runs them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${LORVANE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LORVANE_CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${LORVANE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LORVANE_CROSS_QEMU} -L /usr/${LORVANE_CROSS_TRIPLET})
