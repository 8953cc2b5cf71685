# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""Building a mutant in a worker's own tree and running the suite against it.

What the suite is comes from the build itself (ctest --show-only=json-v1): the tests that set up
a fixture are run once when the tree is prepared; the GoogleTest unit tests, which kill most
mutants in a few seconds, run first; then the rest but the slowest, then those, so that a mutant
a quick test kills never waits for a slow one. Each stage builds only the programs it runs, or
the whole tree when one of its tests is run by a script.
"""

import json
import os
import re
import tempfile
import shutil
import signal
import subprocess
import threading
import time
from pathlib import Path

# The lists' own check reads the code, which a mutant changes: it says nothing of the mutant.
EXCLUDED_LABELS = "bench|package|lists"


def descendants(root):
    """Every process below root, read from the parent links in /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = Path("/proc", entry, "stat").read_text()
        except OSError:
            continue
        # The name, in parentheses, may itself hold spaces and parentheses.
        parent = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def kill_tree(root):
    """Kills root and everything it started, also what left its process group: a test that
    starts its servers in sessions of their own would otherwise leave them running. Each is
    stopped before the tree is read again, so none forks or is handed to init meanwhile."""
    stopped = set()
    while True:
        new = [p for p in [root, *descendants(root)] if p not in stopped]
        if not new:
            break
        for pid in new:
            try:
                os.kill(pid, signal.SIGSTOP)
            except ProcessLookupError:
                pass
            stopped.add(pid)
    for pid in stopped:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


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


class KillerHistory:
    """Which tests killed the mutants of each file so far, to try them first on the next one.
    Ranked by how many they killed, then by how lately; a file with little history yet borrows
    from the other files of its folder. Kept in a file when given one, so that the next run starts
    with what this one learnt."""

    def __init__(self, path=None):
        self._kills = {}  # path -> {test: (count, last)}
        self._clock = 0
        self._file = path
        if path is not None:
            try:
                saved = json.loads(Path(path).read_text())
                self._kills = {p: {t: tuple(v) for t, v in tests.items()}
                               for p, tests in saved["kills"].items()}
                self._clock = int(saved["clock"])
            except (OSError, ValueError, KeyError, TypeError, AttributeError):
                self._kills, self._clock = {}, 0

    def save(self):
        """Written whole under another name and renamed: a run stopped half-way leaves the last
        whole history."""
        if self._file is None:
            return
        folder = Path(self._file).parent
        try:
            folder.mkdir(parents=True, exist_ok=True)
            with tempfile.NamedTemporaryFile("w", dir=folder, delete=False, suffix=".tmp") as out:
                json.dump({"clock": self._clock, "kills": self._kills}, out)
            os.replace(out.name, self._file)
        except OSError:
            pass

    def record(self, path, test):
        self._clock += 1
        count, _ = self._kills.setdefault(path, {}).get(test, (0, 0))
        self._kills[path][test] = (count + 1, self._clock)

    def _ranked(self, paths):
        merged = {}
        for p in paths:
            for test, (count, last) in self._kills.get(p, {}).items():
                c, l = merged.get(test, (0, 0))
                merged[test] = (c + count, max(l, last))
        return sorted(merged, key=lambda t: merged[t], reverse=True)

    def first(self, path, n, allowed=None):
        """Up to n tests to try first on a mutant of path, best first; with allowed, only tests
        among those (a history from another suite may name tests this one has not)."""
        own = self._ranked([path])
        folder = str(Path(path).parent)
        near = self._ranked([p for p in self._kills if p != path and str(Path(p).parent) == folder])
        ranked = own + [t for t in near if t not in own]
        if allowed is not None:
            ranked = [t for t in ranked if t in allowed]
        return ranked[:n]


def run_order(mutants):
    """Mutants of headers first, the file order kept within each kind: a header rebuilds most of
    the tree, so its mutants are best spread over the workers from the start rather than left to
    run alone at the end."""
    return sorted(mutants, key=lambda m: not m.path.endswith(".h"))


def kind_of(path):
    """The kind a file's mutants are timed under: its folder and whether it is a header."""
    return f"{Path(path).parts[0]}/*{Path(path).suffix}"


def bind_prefix(scratch):
    """The command that runs another in a mount namespace of its own, where a folder may be bound
    over another without the rest of the machine seeing it: as root, else as a user namespace's
    root; None where neither is allowed. Tried for real on scratch, a folder bound onto itself."""
    for prefix in (["unshare", "--mount", "--propagation", "private"],
                   ["unshare", "--map-root-user", "--mount", "--propagation", "private"]):
        try:
            r = subprocess.run([*prefix, "mount", "--bind", str(scratch), str(scratch)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            continue
        if r.returncode == 0:
            return prefix
    return None


# Binds a worker's own tree and build at the place every worker's commands see them, then runs
# the command: $1 $2 the worker's, $3 $4 the shared place.
_BIND = 'mount --bind "$1" "$3" && mount --bind "$2" "$4" && shift 4 && exec "$@"'


def copy_prepared(source, target):
    """A prepared worker's tree and build copied whole into another's, times kept so that ninja
    finds the copy up to date; blocks shared with the source where the file system can (a copy
    on write, never a hard link, which a rebuild would write through)."""
    target.dir.mkdir(parents=True, exist_ok=True)
    for part in ("src", "build"):
        shutil.rmtree(target.dir / part, ignore_errors=True)
        subprocess.run(["cp", "-a", "--reflink=auto", str(source.dir / part),
                        str(target.dir / part)], check=True)
    shutil.copy2(source.dir / "configured", target.dir / "configured")


def cache_env(work):
    """The environment of the workers' builds: with ccache, one cache of their own for all of
    them, paths taken relative to each worker's build so that the workers share its entries.
    The unmutated code is then compiled once for all workers, and compiled again after each
    mutant from the cache."""
    env = dict(os.environ)
    if shutil.which("ccache"):
        env.update(CCACHE_DIR=str(work / "ccache"), CCACHE_BASEDIR=str(work),
                   CCACHE_NOHASHDIR="1", CCACHE_MAXSIZE="4G")
    return env


def programs_of(tests, build, numbers):
    """The build's files that the tests of these numbers run, as ninja targets."""
    out = set()
    for number in numbers:
        command = tests[number - 1].get("command") or []
        if command and build in Path(command[0]).parents:
            out.add(str(Path(command[0]).relative_to(build)))
    return sorted(out)


def files_of_test(test, build, local=Path, known=None):
    """The files of the build tree a test runs, as ninja targets: those its command names and
    the programs its environment names. A script from outside the tree (the desktop session's,
    a Python test's) is given what it runs, so the same holds for it. None when it names no
    such file: it may use anything. local maps a path as the tests see it to where this process
    finds it; known, when given, the targets of the build: what is none of them, data, is left
    out."""
    command = test.get("command") or []
    if not command:
        return None
    out = {str(Path(a).relative_to(build)) for a in command
           if Path(a).is_absolute() and build in Path(a).parents}
    # A program the test finds through its environment is one it runs too; a folder there
    # (a locale's) is data, no target.
    out.update(str(Path(w).relative_to(build)) for p in test.get("properties", [])
               if p["name"] == "ENVIRONMENT" for v in p["value"]
               for w in v.split("=", 1)[-1].split()
               if Path(w).is_absolute() and build in Path(w).parents
               and local(w).is_file() and os.access(local(w), os.X_OK))
    if known is not None:
        out &= known
    return sorted(out) or None


def stage_targets(tests, build, numbers, local=Path, known=None):
    """The ninja targets that bring the tests of these numbers up to date: every file of the
    tree they run (files_of_test). None, the whole tree, when one of them names none."""
    out = set()
    for number in numbers:
        files = files_of_test(tests[number - 1], build, local, known)
        if files is None:
            return None
        out.update(files)
    return sorted(out)


def read_costs(build):
    """{test name: seconds} from the times ctest keeps in the tree (Testing/Temporary)."""
    costs = {}
    try:
        text = (Path(build) / "Testing" / "Temporary" / "CTestCostData.txt").read_text()
    except OSError:
        return costs
    for line in text.split("\n"):
        if line.startswith("---"):
            break
        parts = line.rsplit(" ", 2)
        if len(parts) == 3:
            try:
                costs[parts[0]] = float(parts[2])
            except ValueError:
                pass
    return costs


def split_slow(numbers, names, costs, share=0.5):
    """(quick, slow): slow are the fewest slowest tests that together take share of the
    stage's time, so that the quick ones, most of the tests, run first."""
    timed = sorted(numbers, key=lambda n: costs.get(names.get(n, ""), 0.0), reverse=True)
    total = sum(costs.get(names.get(n, ""), 0.0) for n in numbers)
    slow, spent = [], 0.0
    for n in timed:
        if total <= 0 or spent >= share * total:
            break
        slow.append(n)
        spent += costs.get(names.get(n, ""), 0.0)
    if len(slow) == len(numbers):  # one test alone is no split
        slow = []
    quick = [n for n in numbers if n not in slow]
    return quick, sorted(slow)


class Worker:
    def __init__(self, work, name, jobs, only=None, bind=None):
        """With bind, the command of bind_prefix, the worker's commands see its tree and build
        at work/at, the same for every worker: their compile lines, which name both (Qt's test
        definitions among them), are then the same, and one prepared tree serves them all."""
        self.dir = work / name
        self.src = self.dir / "src"  # where this process reads and writes them
        self.build = self.dir / "build"
        self.bind = bind
        self.at_src, self.at_build = (work / "at" / "src", work / "at" / "build") if bind else \
            (self.src, self.build)  # where the commands see them
        self.known = None  # the build's ninja targets, once it is built
        self.stage_log = {}  # stage -> [mutants it ran on, build seconds, test seconds, kills]
        self.jobs = jobs
        self.build_seconds = 0.0
        self.fixtures = []
        # [(ninja targets to bring up to date first, None for all; test numbers)]
        self.stages = []
        self.slowest = []  # the numbers of the last stage's tests
        self.names = {}  # test number -> name as a failure reports it
        self.only = only
        self.env = cache_env(work)

    def command(self, cmd):
        """cmd as run in this worker's view of the tree."""
        if not self.bind:
            return cmd
        return [*self.bind, "sh", "-c", _BIND, "sh", str(self.src), str(self.build),
                str(self.at_src), str(self.at_build), *cmd]

    def local(self, path):
        """Where this process finds a path of the build as the commands see it."""
        path = Path(path)
        if self.at_build in path.parents or path == self.at_build:
            return self.build / path.relative_to(self.at_build)
        return path

    def prepare(self, root, jobs=None):
        self.src.mkdir(parents=True, exist_ok=True)
        self.build.mkdir(parents=True, exist_ok=True)
        if self.bind:
            self.at_src.mkdir(parents=True, exist_ok=True)
            self.at_build.mkdir(parents=True, exist_ok=True)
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
        if shutil.which("ccache"):
            config.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        stamp = self.dir / "configured"
        # A build configured at one place does not move to another.
        seen = repr([str(self.at_src), str(self.at_build), *config])
        if not (self.build / "build.ninja").exists() or \
                not stamp.exists() or stamp.read_text() != seen:
            # Settings given before and not now would stay in the cache: start it afresh.
            (self.build / "CMakeCache.txt").unlink(missing_ok=True)
            subprocess.run(self.command(["cmake", "-S", str(self.at_src), "-B",
                                         str(self.at_build), *config]),
                           check=True, stdout=subprocess.DEVNULL, env=self.env)
            stamp.write_text(seen)
        built = self.compile(jobs=jobs)
        if built[0]:
            self.known = self.ninja_targets()
            tests = self.tests()
            self.names = {n: t["name"].split(" ")[0] for n, t in enumerate(tests, 1)}
            setups, self.fixtures, unit, rest = suite_plan(tests, self.at_build, self.only)
            self._tests = tests
            self._unit, self._rest = unit, rest
            self.plan_stages({})
            if setups:
                pattern = "^(" + "|".join(re.escape(n) for n in setups) + ")$"
                subprocess.run(self.command(["ctest", "--test-dir", str(self.at_build), "-R",
                                             pattern]), check=True, stdout=subprocess.DEVNULL)
        return built

    def plan_stages(self, costs):
        """The unit tests first: their programs need the least of the tree, and a mutant they
        kill is not built further. Then the other tests, the slowest by costs last."""
        quick, slow = split_slow(self._rest, self.names, costs)
        self.slowest = slow
        self.stages = [(stage_targets(self._tests, self.at_build, numbers, self.local,
                                      self.known), numbers, name)
                       for numbers, name in ((self._unit, "unit tests"), (quick, "the rest"),
                                             (slow, "the slowest")) if numbers]

    def suite_names(self):
        """The names of the tests a mutant meets here."""
        return {self.names[n] for _, numbers, _ in self.stages for n in numbers}

    def ninja_targets(self):
        """Every file the build makes, as ninja names it."""
        r = subprocess.run(self.command(["ninja", "-C", str(self.at_build), "-t", "targets",
                                         "all"]), check=True, stdout=subprocess.PIPE, text=True)
        return {line.rsplit(": ", 1)[0] for line in r.stdout.split("\n") if ": " in line}

    def tests(self):
        r = subprocess.run(self.command(["ctest", "--test-dir", str(self.at_build),
                                         "--show-only=json-v1"]),
                           check=True, stdout=subprocess.PIPE, text=True)
        return json.loads(r.stdout).get("tests", [])

    def compile(self, targets=(), jobs=None):
        r = subprocess.run(self.command(["ninja", "-C", str(self.at_build),
                                         f"-j{jobs or self.jobs}", *targets]),
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           env=self.env)
        return r.returncode == 0, r.stdout

    def _timed_compile(self, targets=()):
        began = time.monotonic()
        ok, _ = self.compile(targets)
        self.build_seconds += time.monotonic() - began
        return ok

    def run_suite(self, timeout, done=()):
        """The whole suite but the tests named in done, which have already run on this tree:
        (None, seconds) when every test passed, (what failed, seconds) when one failed, and
        ("stillborn", seconds) when a stage's programs do not build. Seconds are those of the
        tests alone."""
        began = time.monotonic()
        built = self.build_seconds
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

        def spent():
            return time.monotonic() - began - (self.build_seconds - built)

        for targets, numbers, stage in self.stages:
            numbers = [n for n in numbers if self.names.get(n) not in done]
            if not numbers:
                continue
            mark = self._mark()
            if not self._timed_compile(targets or ()):
                return "stillborn", spent()
            left = timeout - spent() if timeout else None
            if left is not None and left <= 0:
                return "timeout", spent()
            failed = self._ctest(["-I", "0,0,0," + ",".join(map(str, numbers))], left, env)
            self._note(stage, mark, failed)
            if failed:
                return failed, spent()
        return None, spent()

    def _mark(self):
        return time.monotonic(), self.build_seconds

    def _note(self, stage, mark, failed):
        """Adds a stage's build and test seconds since mark to the log, and whether it killed."""
        began, built = mark
        building = self.build_seconds - built
        entry = self.stage_log.setdefault(stage, [0, 0.0, 0.0, 0])
        entry[0] += 1
        entry[1] += building
        entry[2] += time.monotonic() - began - building
        entry[3] += 1 if failed else 0

    def _ctest(self, selection, timeout, env):
        cmd = ["ctest", "--test-dir", str(self.at_build), "-j", str(self.jobs), "--timeout", "300",
               *selection]
        # ctest numbers what -I selects after any label filter, so numbers come alone.
        if selection[0] != "-I":
            cmd += ["-LE", EXCLUDED_LABELS]
        # The fixtures were set up in the build tree when it was prepared.
        for fixture in self.fixtures:
            cmd += ["--fixture-exclude-setup", fixture]
        proc = subprocess.Popen(self.command(cmd), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, env=env,
                                start_new_session=True)
        result = []

        def read():
            for line in proc.stdout:
                # "Test #61: NAME [# GetParam() = ...] ....***Failed", or "***Exception: ...".
                m = re.search(r"Test\s+#\d+: (\S+?)(?:\*{3}|\s).*?\*{3}(Failed|Timeout|Exception)",
                              line)
                if m and not result:
                    result.append(m.group(1))
                    kill_tree(proc.pid)

        reader = threading.Thread(target=read)
        reader.start()
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            kill_tree(proc.pid)
            proc.wait()
            result.append("timeout")
        reader.join()
        if result:
            return result[0]
        if proc.returncode != 0:
            return "ctest exit %d" % proc.returncode
        return None

    def test_targets(self):
        """For each test, the files of the tree it runs (files_of_test): the ninja targets that
        bring it up to date. A test that names none has none and is only run whole."""
        targets = {}
        for test in self.tests():
            files = files_of_test(test, self.at_build, self.local, self.known)
            if files:
                # Named as a failure reports it: a parameterised test without its "# GetParam()".
                targets[test["name"].split(" ")[0]] = files
        return targets

    def _first_killers(self, names, targets, timeout, env):
        """What the given tests, their programs built alone, say of the mutant: (what failed or
        None, whether it built)."""
        # What a script runs is not known: a test that is no program of the tree needs it all.
        wanted = sorted({t for n in names for t in targets.get(n, [])})
        if any(not targets.get(n) for n in names):
            wanted = []
        if not self._timed_compile(wanted):
            return None, False
        pattern = "^(" + "|".join(re.escape(n) for n in names) + ")( .*)?$"
        return self._ctest(["-R", pattern], timeout, env), True

    def try_mutant(self, m, timeout, killers=(), targets=None):
        """(status, what killed it, seconds of tests); self.build_seconds holds the builds'.
        The killers are tried first, the best two alone, then the others, each group with only
        its programs built (the whole tree when one is run by a script); then the rest of the
        suite, so that every test has seen the mutant before it is called a survivor."""
        self.build_seconds = 0.0
        target = self.src / m.path
        original = target.read_text()
        lines = original.split("\n")
        if lines[m.first:m.first + m.count] != m.before:
            return "stillborn", "source changed since the mutants were listed", 0.0
        lines[m.first:m.first + m.count] = m.after
        target.write_text("\n".join(lines))
        try:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            began = time.monotonic()
            done = set()
            for names, stage in ((killers[:2], "killers, best two"),
                                 (killers[2:], "killers, next")):
                if not names:
                    continue
                mark = self._mark()
                failed, built = self._first_killers(names, targets or {}, timeout, env)
                self._note(stage, mark, failed)
                # A mutant that does not compile in the tests' own sources does not compile.
                if not built:
                    return "stillborn", "", 0.0
                if failed:
                    return "killed", failed, time.monotonic() - began - self.build_seconds
                done.update(names)
            first = time.monotonic() - began - self.build_seconds
            failed, seconds = self.run_suite(timeout, done)
            if failed == "stillborn":
                return "stillborn", "", 0.0
            return ("killed" if failed else "survived"), failed or "", first + seconds
        finally:
            target.write_text(original)
            os.utime(target)  # newer than the mutant's object, so the next build redoes it
