#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT
"""The real program's accessibility tree read as a screen reader reads it over AT-SPI: the
window's children in index order (flat review), with their names, roles, values and states.

Usage: accessibility_tree_test.py PROGRAM AT_SPI_BUS_LAUNCHER
Starts its own Xvfb, session bus and accessibility bus (at-spi-bus-launcher, which starts the
registry), and ends them all; no bus of the machine's is used."""

import os
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = 60  # seconds for each thing awaited; the sanitizer build starts slowly

# The panel read row by row, left to right, from the layout's table: names as spoken (a
# caption without its "&"; a symbol button with its purpose), "*" for a control not showing.
EXPECTED = [
    # row 0: the picture, the zoom bar, the first colour, Exit, the a and f bars
    "Curve picture", "zoom", "red", "Exit X", "a", "f",
    "yellow", "blue",
    "green", "Clear L",
    "purple", "orange",
    "white", "pen colour: white",
    # rows 7 and 8: readouts, axis names, parameter names, parameter texts
    "x under the pointer", "X", "a", "a",
    "y under the pointer", "Y", "f", "f",
    "GraphLinePermission",
    "oval and twin curves selected", "oval and twin curves",
    # rows 12 to 14: the focal conic's formula, its signs and its function in the denominator
    "r =", "a^2-f^2",
    "fraction bar",
    "sign of a: +", "a", "sign of f: +", "f", "function of theta: COS theta",
    "go oval/twin o",
    "lorvane selected", "lorvane ",
    "Imaginary Permission",
    "(x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0",
    "f^2*cos 2theta=r^2 + (f^4-a^2)/r^2",
    # row 23: the button, then the label it covers, not showing
    "go lorvane C", "*f^4-a^2",
    "twin and remnis selected", "twin and remnis",
    "r^2  =", "reciprocal: 1/", "function of 2 theta: COS 2theta",
    "go reminis R",
]


def await_true(what, check, process=None):
    end = time.monotonic() + DEADLINE
    while True:
        value = check()
        if value:
            return value
        if process is not None and process.poll() is not None:
            sys.exit(f"{what}: the process ended (exit {process.returncode})")
        if time.monotonic() > end:
            sys.exit(f"{what}: not within {DEADLINE} s")
        time.sleep(0.1)


def start_xvfb(started):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    started.append(xvfb)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return ":" + number


def start_session_bus(started, tmp):
    config = os.path.join(tmp, "bus.conf")
    socket = os.path.join(tmp, "bus")
    with open(config, "w", encoding="utf-8") as f:
        f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
    bus = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           start_new_session=True)
    started.append(bus)
    await_true("the session bus", lambda: os.path.exists(socket), bus)
    return "unix:path=" + socket


def bus_has(env, name):
    out = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
        env=env, capture_output=True, text=True)
    return out.returncode == 0 and "boolean true" in out.stdout


def children_of(frame, Atspi):
    """Each child in index order: (name, role, value or None, showing)."""
    out = []
    for i in range(frame.get_child_count()):
        child = frame.get_child_at_index(i)
        states = child.get_state_set()
        value = child.get_value_iface()  # the Value interface, as a screen reader asks it
        out.append((child.get_name(), child.get_role_name(),
                    value.get_current_value() if value is not None else None,
                    states.contains(Atspi.StateType.SHOWING)))
    return out


def read_tree(program_name):
    """The frame's role and name, its children as the program starts, and again after the
    go oval/twin button has been pressed through its action, which takes the typed a and f."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def find_frame():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == program_name and app.get_child_count() > 0:
                frame = app.get_child_at_index(0)
                if frame is not None and frame.get_child_count() > 0:
                    return frame
        return None

    frame = await_true("the program on the accessibility bus", find_frame)
    first = children_of(frame, Atspi)
    for i in range(frame.get_child_count()):
        child = frame.get_child_at_index(i)
        if child.get_name() == "go oval/twin o":
            child.get_action_iface().do_action(0)

    def a_taken():
        after = children_of(frame, Atspi)
        return after if any(n == "a" and r == "scroll bar" and v is not None and v > 1.05
                            for n, r, v, _ in after) else None

    return frame.get_role_name(), frame.get_name(), first, await_true("a taken", a_taken)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program_path, launcher_path = sys.argv[1:]
    started = []
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        try:
            display = start_xvfb(started)
            address = start_session_bus(started, tmp)
            env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                       XDG_RUNTIME_DIR=tmp, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
            env.pop("AT_SPI_BUS_ADDRESS", None)
            env.pop("WAYLAND_DISPLAY", None)
            launcher = subprocess.Popen(
                [launcher_path, "--launch-immediately"], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            started.append(launcher)
            await_true("the accessibility bus", lambda: bus_has(env, "org.a11y.Bus"), launcher)
            program = subprocess.Popen([program_path], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
            started.append(program)
            os.environ.update(env)
            role, title, children, drawn = read_tree(os.path.basename(program_path))
        finally:
            for process in reversed(started):
                # Each was started as a group of its own: its children (the registry, the
                # accessibility bus's daemon) end with it.
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            for process in started:
                try:
                    process.wait(timeout=DEADLINE)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()

    print(f"window: {role} {title!r}")
    for i, (name, child_role, value, showing) in enumerate(children):
        shown_value = "" if value is None else f" = {value:g}"
        print(f"{i:2} {child_role:12} {name!r}{shown_value}{'' if showing else ' (not showing)'}")

    if role != "frame":
        failures.append(f"the window's role is {role!r}, not frame")
    # The picture is announced as an image with its name, not as a bare filler.
    picture = [r for n, r, _, _ in children if n == "Curve picture"]
    if picture != ["image"]:
        failures.append(f"the picture's roles are {picture}, not one image")
    # The hidden controls, last, have no name.
    read = [("" if showing else "*") + name for name, _, _, showing in children if name]
    if read != EXPECTED:
        failures.append("flat review reads\n  " + "\n  ".join(read))

    def bar(tree, name):
        return next((v for n, r, v, _ in tree if n == name and r == "scroll bar"), None)

    # The bars tell the parameters they set: at the start, the middle position's 1 (10 to the
    # power 0), not the position 0; once the typed a = 1.1 and f = 1 are taken, those.
    for tree, when, wanted in ((children, "at the start", {"a": 1.0, "f": 1.0, "zoom": 1.0}),
                               (drawn, "once drawn", {"a": 1.1, "f": 1.0, "zoom": 1.0})):
        for name, expected in wanted.items():
            value = bar(tree, name)
            print(f"{when}: the {name} bar reads {value}")
            if value is None or abs(value - expected) > 1e-9:
                failures.append(f"{when}, the {name} bar's value is {value}, not {expected}")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
