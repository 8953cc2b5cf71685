#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT
"""Run by desktop-session on a Wayland compositor with an X server at hand (its XWayland): the
real program, left to choose, runs through XWayland where the compositor draws no title bars of
its own (Weston), since there the compositor's X frame offers no maximise button for a window of
fixed size, and stays a native Wayland client where the compositor draws them (sway). Either way
the process starts once, and it goes to an X server only where one lets it in: a DISPLAY that is
not there, refuses or never answers leaves it on Wayland; a Wayland display that never answers or
talks nonsense sends it to X11. A platform the user chose stands.

Usage: platform_choice_test.py LORVANE START_PROBE weston|sway
START_PROBE is the tests' start_probe library: preloaded, it writes one line per start of a Qt
application in the process and one once the first window is painted, with the process id and the
platform, then ends the process."""

import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
from typing import Callable, NamedTuple, Optional

DEADLINE = 60  # seconds for the window to be painted; the sanitizer build starts slowly


class Case(NamedTuple):
    name: str
    env: dict  # variables changed for the start; None removes one
    platform: str  # where the window is to be painted
    by_name: bool = False
    sigchld_ignored: bool = False
    setup: Optional[Callable] = None  # changes the environment; returns a socket to hand over


def serve(listener, talk):
    # Each client on a thread of its own, held until it hangs up.
    def client(conn):
        with conn:
            try:
                talk(conn)
                while conn.recv(4096):
                    pass
            except OSError:
                pass

    def accept():
        while True:
            try:
                conn, _ = listener.accept()
            except OSError:
                return
            threading.Thread(target=client, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()


def wayland_display(name, talk):
    """A Wayland socket of the test's own in XDG_RUNTIME_DIR; `talk` answers each client."""
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(16)
    serve(listener, talk)
    return name


def silent(conn):
    pass


def new_ids(conn):
    """Reads the client's wl_display.get_registry and wl_display.sync: their new ids."""
    registry = callback = None
    data = b""
    while registry is None or callback is None:
        chunk = conn.recv(4096)
        if not chunk:
            raise OSError("client gone")
        data += chunk
        while len(data) >= 8:
            obj, size_opcode = struct.unpack("=II", data[:8])
            size = size_opcode >> 16
            if len(data) < size:
                break
            if obj == 1 and size_opcode & 0xFFFF == 1:
                (registry,) = struct.unpack("=I", data[8:12])
            elif obj == 1 and size_opcode & 0xFFFF == 0:
                (callback,) = struct.unpack("=I", data[8:12])
            data = data[size:]
    return registry, callback


def wl_string(text):
    raw = text.encode() + b"\0"
    return struct.pack("=I", len(raw)) + raw + b"\0" * (-len(raw) % 4)


def global_event(registry, name, interface):
    body = struct.pack("=I", name) + wl_string(interface) + struct.pack("=I", 1)
    return struct.pack("=II", registry, (8 + len(body)) << 16) + body


def flood(conn):
    # Globals without end, the sync's answer never among them.
    registry, _ = new_ids(conn)
    name = 1
    while True:
        conn.sendall(b"".join(global_event(registry, name + i, f"flood_{name + i}")
                              for i in range(256)))
        name += 256


def nonsense(conn):
    # A global whose interface name runs past the end of its message.
    registry, callback = new_ids(conn)
    body = struct.pack("=II", 1, 4000) + b"wl_x"
    conn.sendall(struct.pack("=II", registry, (8 + len(body)) << 16) + body)
    conn.sendall(struct.pack("=III", callback, 12 << 16, 1))


def x_display(talk):
    """An X display of the test's own, on a free number in the abstract socket namespace that
    libxcb tries first."""
    for number in range(4000, 5000):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            listener.bind(f"\0/tmp/.X11-unix/X{number}")
        except OSError:
            listener.close()
            continue
        listener.listen(16)
        serve(listener, talk)
        return f":{number}"
    sys.exit("no free X display number")


def no_x_display():
    """A display number on which no X server listens."""
    with open("/proc/net/unix") as f:
        taken = f.read()
    for number in range(5000, 6000):
        path = f"/tmp/.X11-unix/X{number}"
        if path not in taken and not os.path.exists(path):
            return f":{number}"
    sys.exit("no free X display number")


def refuse(conn):
    # The connection setup's "Failed" answer, in the byte order the client asked for.
    order = "<" if conn.recv(4096)[:1] == b"l" else ">"
    reason = b"No protocol specified\n"
    padded = reason + b"\0" * (-len(reason) % 4)
    conn.sendall(struct.pack(order + "BBHHH", 0, len(reason), 11, 0, len(padded) // 4) + padded)
    conn.close()


def run(lorvane, probe, case):
    env = dict(os.environ)
    for key, value in case.env.items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    env["LD_PRELOAD"] = probe
    # A preloaded library comes before the sanitizer's runtime in a sanitizer build.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    if case.by_name:
        # As the desktop entry starts it: by name, from PATH.
        env["PATH"] = os.path.dirname(lorvane) + os.pathsep + env.get("PATH", "")
        argv = [os.path.basename(lorvane)]
    else:
        argv = [lorvane]
    handed = case.setup(env) if case.setup else None
    # An ignored SIGCHLD stays ignored across exec: its children are reaped for it.
    ignore = (lambda: signal.signal(signal.SIGCHLD, signal.SIG_IGN)) if case.sigchld_ignored else None
    with tempfile.TemporaryFile(mode="w+") as log:
        child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=log,
                                 pass_fds=(handed.fileno(),) if handed else (), preexec_fn=ignore)
        if handed:
            handed.close()
        try:
            child.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        log.seek(0)
        text = log.read()
    starts, painted = [], []
    for line in text.splitlines():
        kind, _, fields = line.partition(" ")
        if kind in ("lorvane-started", "lorvane-painted"):
            (starts if kind == "lorvane-started" else painted).append(
                dict(field.split("=", 1) for field in fields.split()))
    return child.pid, child.returncode, starts, painted, text


def hand_over_socket(env):
    # A connection to the session's compositor, made by the caller, handed over as a Wayland
    # client's parent hands one: WAYLAND_SOCKET names its descriptor.
    conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    conn.connect(os.path.join(env["XDG_RUNTIME_DIR"], env["WAYLAND_DISPLAY"]))
    env["WAYLAND_SOCKET"] = str(conn.fileno())
    return conn


def default_display_name(env):
    # libwayland's own default name, for a session that says it is Wayland's and names no display.
    default = os.path.join(env["XDG_RUNTIME_DIR"], "wayland-0")
    if not os.path.exists(default):
        os.symlink(os.path.join(env["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]), default)
    return None


def check(name, result, platform, told):
    pid, status, starts, painted, text = result
    faults = []
    if len(starts) != 1:
        faults.append(f"{len(starts)} starts: {starts}")
    if not painted:
        faults.append(f"no window painted (exit {status})")
    elif painted[0]["platform"] != platform:
        faults.append(f"painted on {painted[0]['platform']}, not {platform}")
    elif painted[0]["pid"] != str(pid):
        faults.append(f"painted by process {painted[0]['pid']}, not by the started {pid}")
    elif painted[0]["children"] != "0":
        faults.append(f"{painted[0]['children']} child processes left once painted")
    elif told is not None and (painted[0]["sockets"], painted[0]["pipes"]) != told:
        faults.append(f"{painted[0]['sockets']} sockets and {painted[0]['pipes']} pipes open once "
                      f"painted, where a start told its platform has {told[0]} and {told[1]}: a "
                      "trial connection left open")
    if faults:
        print(f"FAIL {name}: " + "; ".join(faults), file=sys.stderr)
        print(text[-3000:], file=sys.stderr)
        return False
    print(f"PASS {name}: one start, painted on {platform}")
    return True


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("weston", "sway"):
        sys.exit(__doc__)
    lorvane, probe = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    compositor = sys.argv[3]
    if not os.environ.get("DISPLAY") or not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("needs DISPLAY and WAYLAND_DISPLAY")
    left = {"QT_QPA_PLATFORM": None}
    # The session's own compositor: Weston offers no decoration, sway does.
    native = "xcb" if compositor == "weston" else "wayland"
    cases = [
        Case("left to choose", left, native),
        Case("left to choose, started by name from PATH", left, native, by_name=True),
        Case("told QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}, "wayland"),
        Case("told QT_QPA_PLATFORM=xcb", {"QT_QPA_PLATFORM": "xcb"}, "xcb"),
    ]
    if compositor == "weston":
        cases += [
            Case("started with SIGCHLD ignored", left, "xcb", sigchld_ignored=True),
            Case("told to draw no decoration",
                 dict(left, QT_WAYLAND_DISABLE_WINDOWDECORATION="1"), "wayland"),
            Case("handed a Wayland connection", left, "wayland", setup=hand_over_socket),
            Case("DISPLAY to no X server", dict(left, DISPLAY=no_x_display()), "wayland"),
            Case("DISPLAY to no X server, started by name from PATH",
                 dict(left, DISPLAY=no_x_display()), "wayland", by_name=True),
            Case("DISPLAY to an X server that refuses", dict(left, DISPLAY=x_display(refuse)),
                 "wayland"),
            Case("DISPLAY to an X server that never answers",
                 dict(left, DISPLAY=x_display(silent)), "wayland"),
            Case("a Wayland display that never answers",
                 dict(left, WAYLAND_DISPLAY=wayland_display(f"silent-{os.getpid()}", silent)),
                 "xcb"),
            Case("a Wayland display that floods its registry",
                 dict(left, WAYLAND_DISPLAY=wayland_display(f"flood-{os.getpid()}", flood)),
                 "xcb"),
            Case("a Wayland display that talks nonsense",
                 dict(left, WAYLAND_DISPLAY=wayland_display(f"nonsense-{os.getpid()}", nonsense)),
                 "xcb"),
            # Last: the default name stays, and a start that names no display reaches it.
            Case("a Wayland session that names no display",
                 dict(left, WAYLAND_DISPLAY=None, XDG_SESSION_TYPE="wayland"), "xcb",
                 setup=default_display_name),
        ]
    results = [run(lorvane, probe, case) for case in cases]
    # A start told its platform makes no trial connection: the others hold as many sockets and
    # pipes.
    told = {}
    for case, (_, _, _, painted, _) in zip(cases, results):
        if case.name.startswith("told QT_QPA_PLATFORM=") and painted:
            told[case.env["QT_QPA_PLATFORM"]] = (painted[0]["sockets"], painted[0]["pipes"])
    ok = True
    for case, result in zip(cases, results):
        ok &= check(case.name, result, case.platform, told.get(case.platform))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
