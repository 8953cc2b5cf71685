#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT
"""The real program on a real X server: its window's class is the menu entry's StartupWMClass,
however the executable is named, and the window carries every icon size the program holds.

Usage: window_identity_test.py PROGRAM DESKTOP_FILE ICON_SIZES   (sizes comma-separated)
Starts its own Xvfb on a free display and ends it, so it runs beside other tests."""

import os
import re
import subprocess
import sys
import tempfile
import time

TITLE = "Lorvane001"
DEADLINE = 60  # seconds for the window to appear; the sanitizer build starts slowly


def desktop_value(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "="):
                return line.rstrip("\n").split("=", 1)[1]
    sys.exit(f"{path} has no {key}")


def start_xvfb():
    read_end, write_end = os.pipe()
    # -displayfd: Xvfb picks a free display itself and writes its number once it accepts clients.
    xvfb = subprocess.Popen(
        # -noreset: by default it resets when its last client leaves (the probe below), and
        # turns away a client connecting meanwhile.
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    display = ":" + number
    # It answers before the program may connect: a program that cannot reach its display aborts.
    env = dict(os.environ, DISPLAY=display)
    end = time.monotonic() + DEADLINE
    while subprocess.run(["xwininfo", "-root"], env=env, capture_output=True).returncode != 0:
        if time.monotonic() > end or xvfb.poll() is not None:
            xvfb.kill()
            sys.exit(f"Xvfb on {display} does not answer")
        time.sleep(0.1)
    return xvfb, display


def find_window(env, program):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if program.poll() is not None:
            sys.exit(f"the program ended (exit {program.returncode}) before showing its window:\n"
                     + program.stderr.read())
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True,
                              text=True).stdout
        match = re.search(r"^\s*(0x[0-9a-f]+) \"" + TITLE + r"\"", tree, re.MULTILINE)
        if match:
            return match.group(1)
        time.sleep(0.1)
    sys.exit(f"no window titled {TITLE} within {DEADLINE} s")


def xprop(env, window, *args):
    return subprocess.run(["xprop", "-id", window, *args], env=env, capture_output=True,
                          text=True, check=True).stdout


def check_run(env, executable, wm_class, sizes):
    """Starts the program as `executable`; returns what differs from what the desktop expects."""
    program = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    try:
        window = find_window(env, program)
        faults = []
        classes = re.findall(r'"([^"]*)"', xprop(env, window, "WM_CLASS"))
        # WM_CLASS holds the instance name, then the class the menu entry is matched by.
        if len(classes) != 2 or classes[1] != wm_class:
            faults.append(f"WM_CLASS is {classes}, the menu entry's StartupWMClass is {wm_class}")
        # 32c: plain numbers, each icon as its width, its height and then its pixels; -len, as
        # xprop otherwise stops after a few hundred kilobytes.
        icons = xprop(env, window, "-len", "100000000", "-notype", "32c", "_NET_WM_ICON")
        numbers = [int(n) for n in re.findall(r"\d+", icons.split("=", 1)[-1])]
        found = []
        while len(numbers) >= 2:
            width, height = numbers[0], numbers[1]
            found.append((width, height))
            numbers = numbers[2 + width * height:]
        if sorted(found) != sorted((s, s) for s in sizes):
            faults.append(f"_NET_WM_ICON holds {found}, the program's icon {sizes}")
        return faults
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def main():
    program, desktop_file, sizes_text = sys.argv[1:4]
    sizes = [int(s) for s in sizes_text.split(",")]
    wm_class = desktop_value(desktop_file, "StartupWMClass")
    xvfb, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as tmp:
            runtime = os.path.join(tmp, "runtime")
            os.mkdir(runtime, 0o700)
            env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
            # Run as built, and under another name, as a distribution's wrapper might.
            renamed = os.path.join(tmp, "renamed-plotter")
            os.symlink(os.path.abspath(program), renamed)
            faults = []
            for executable in (program, renamed):
                faults += [f"{os.path.basename(executable)}: {fault}"
                           for fault in check_run(env, executable, wm_class, sizes)]
    finally:
        xvfb.terminate()
        xvfb.wait()
    if faults:
        sys.exit("\n".join(faults))
    print(f"WM_CLASS class {wm_class}, icon sizes {sizes}")


if __name__ == "__main__":
    main()
