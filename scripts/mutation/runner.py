# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""Building a mutant in a worker's own tree and running the suite against it.

What the suite is comes from the build itself (ctest --show-only=json-v1): the tests that set up
a fixture are run once when the tree is prepared; the GoogleTest unit tests, which kill most
mutants in a few seconds, run first; then the rest, which ctest starts longest first from the
times it keeps in the tree.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import threading
import time
from pathlib import Path

EXCLUDED_LABELS = "bench|package"


def sync_tree(source, target):
    """Copies what differs, by content. Copied files get the current time, so that a build never
    takes an object made from another content for up to date."""
    wanted = set()
    for dirpath, dirnames, filenames in os.walk(source):
        rel = Path(dirpath).relative_to(source)
        if rel == Path("."):
            dirnames[:] = [d for d in dirnames if d not in ("build", ".git")]
        (target / rel).mkdir(parents=True, exist_ok=True)
        for name in filenames:
            src = Path(dirpath) / name
            dst = target / rel / name
            wanted.add(dst)
            data = src.read_bytes()
            if not dst.exists() or dst.read_bytes() != data:
                dst.write_bytes(data)
                shutil.copymode(src, dst)
    for dirpath, _, filenames in os.walk(target):
        for name in filenames:
            if Path(dirpath) / name not in wanted:
                (Path(dirpath) / name).unlink()


def suite_plan(tests, build, only=None):
    """From ctest's JSON list of tests: (fixture setup tests, fixtures they set up, the unit
    tests' numbers, the other tests' numbers). Numbers are ctest's own, 1-based. With only, a
    regular expression, just the tests whose names it matches (and the fixtures' setups)."""
    setups, fixtures, unit, rest = [], set(), [], []
    for number, test in enumerate(tests, 1):
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        labels = props.get("LABELS") or []
        if any(re.fullmatch(EXCLUDED_LABELS, l) for l in labels):
            continue
        if props.get("FIXTURES_SETUP"):
            setups.append(test["name"])
            fixtures.update(props["FIXTURES_SETUP"])
            continue
        if only and not re.search(only, test["name"]):
            continue
        command = test.get("command") or []
        own = command and build in Path(command[0]).parents
        if own and any(a.startswith("--gtest_filter=") for a in command[1:]):
            unit.append(number)
        else:
            rest.append(number)
    return setups, sorted(fixtures), unit, rest


class Worker:
    def __init__(self, work, name, jobs, only=None):
        self.dir = work / name
        self.src = self.dir / "src"
        self.build = self.dir / "build"
        self.jobs = jobs
        self.build_seconds = 0.0
        self.fixtures = []
        self.stages = []
        self.only = only

    def prepare(self, root):
        self.src.mkdir(parents=True, exist_ok=True)
        sync_tree(root, self.src)
        # The everyday build's type and flags, less the debug information, which only slows
        # the links of every mutant, and with the standard library's own checks: a mutant that
        # indexes past an array or a view then stops, where unchecked it reads whatever lies
        # beyond and may pass.
        config = ["-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=ON",
                  "-DLORVANE_BUILD_BENCH=OFF",
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG -D_GLIBCXX_ASSERTIONS"]
        if shutil.which("ld.lld"):
            config.append("-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld")
        stamp = self.dir / "configured"
        if not (self.build / "build.ninja").exists() or \
                not stamp.exists() or stamp.read_text() != repr(config):
            subprocess.run(["cmake", "-S", str(self.src), "-B", str(self.build), *config],
                           check=True, stdout=subprocess.DEVNULL)
            stamp.write_text(repr(config))
        built = self.compile()
        if built[0]:
            setups, self.fixtures, unit, rest = suite_plan(self.tests(), self.build, self.only)
            self.stages = [s for s in (unit, rest) if s]
            if setups:
                pattern = "^(" + "|".join(re.escape(n) for n in setups) + ")$"
                subprocess.run(["ctest", "--test-dir", str(self.build), "-R", pattern],
                               check=True, stdout=subprocess.DEVNULL)
        return built

    def tests(self):
        r = subprocess.run(["ctest", "--test-dir", str(self.build), "--show-only=json-v1"],
                           check=True, stdout=subprocess.PIPE, text=True)
        return json.loads(r.stdout).get("tests", [])

    def compile(self):
        r = subprocess.run(["ninja", "-C", str(self.build), f"-j{self.jobs}"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return r.returncode == 0, r.stdout

    def run_suite(self, timeout):
        """(None, seconds) when every test passed, else (what failed, seconds)."""
        began = time.monotonic()
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        for numbers in self.stages:
            left = timeout - (time.monotonic() - began) if timeout else None
            if left is not None and left <= 0:
                return "timeout", time.monotonic() - began
            failed = self._ctest(["-I", "0,0,0," + ",".join(map(str, numbers))], left, env)
            if failed:
                return failed, time.monotonic() - began
        return None, time.monotonic() - began

    def _ctest(self, selection, timeout, env):
        cmd = ["ctest", "--test-dir", str(self.build), "-j", str(self.jobs), "--timeout", "300",
               *selection]
        # ctest numbers what -I selects after any label filter, so numbers come alone.
        if selection[0] != "-I":
            cmd += ["-LE", EXCLUDED_LABELS]
        # The fixtures were set up in the build tree when it was prepared.
        for fixture in self.fixtures:
            cmd += ["--fixture-exclude-setup", fixture]
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                env=env, start_new_session=True)
        result = []

        def read():
            for line in proc.stdout:
                # "Test #61: NAME [# GetParam() = ...] ....***Failed", or "***Exception: ...".
                m = re.search(r"Test\s+#\d+: (\S+?)(?:\*{3}|\s).*?\*{3}(Failed|Timeout|Exception)",
                              line)
                if m and not result:
                    result.append(m.group(1))
                    os.killpg(proc.pid, signal.SIGKILL)

        reader = threading.Thread(target=read)
        reader.start()
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
            result.append("timeout")
        reader.join()
        if result:
            return result[0]
        if proc.returncode != 0:
            return "ctest exit %d" % proc.returncode
        return None

    def test_targets(self):
        """For each test that is a program of this build tree, the files of the tree its
        command names: the ninja targets that bring it up to date. Tests run by a script may
        use more than their command names, so they have none and are only run whole."""
        targets = {}
        for test in self.tests():
            command = test.get("command") or []
            if not command or self.build not in Path(command[0]).parents:
                continue
            files = [str(Path(a).relative_to(self.build)) for a in command
                     if Path(a).is_absolute() and self.build in Path(a).parents]
            # Named as a failure reports it: a parameterised test without its "# GetParam()".
            targets[test["name"].split(" ")[0]] = files
        return targets

    def _first_killers(self, names, targets, timeout, env):
        """What the given tests, built alone, say of the mutant: (what failed or None, whether
        it built)."""
        self.build_seconds = 0.0
        wanted = sorted({t for n in names for t in targets.get(n, [])})
        if not wanted or any(not targets.get(n) for n in names):
            return None, True
        began = time.monotonic()
        r = subprocess.run(["ninja", "-C", str(self.build), f"-j{self.jobs}", *wanted],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.build_seconds = time.monotonic() - began
        if r.returncode != 0:
            return None, False
        pattern = "^(" + "|".join(re.escape(n) for n in names) + ")( .*)?$"
        return self._ctest(["-R", pattern], timeout, env), True

    def try_mutant(self, m, timeout, killers=(), targets=None):
        target = self.src / m.path
        original = target.read_text()
        lines = original.split("\n")
        if lines[m.first:m.first + m.count] != m.before:
            return "stillborn", "source changed since the mutants were listed", 0.0
        lines[m.first:m.first + m.count] = m.after
        target.write_text("\n".join(lines))
        try:
            first_build = 0.0
            if killers and targets:
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
                began = time.monotonic()
                failed, built = self._first_killers(killers, targets, timeout, env)
                if failed:
                    return "killed", failed, time.monotonic() - began - self.build_seconds
                # A mutant that does not compile in the tests' own sources does not compile.
                if not built:
                    return "stillborn", "", 0.0
                first_build = self.build_seconds
            began = time.monotonic()
            ok, _ = self.compile()
            self.build_seconds = first_build + time.monotonic() - began
            if not ok:
                return "stillborn", "", 0.0
            failed, seconds = self.run_suite(timeout)
            return ("killed" if failed else "survived"), failed or "", seconds
        finally:
            target.write_text(original)
            os.utime(target)  # newer than the mutant's object, so the next build redoes it
