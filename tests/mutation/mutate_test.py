# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""The mutation runner's own tests: what each operator makes, what the finder finds, the lists'
format and the suite plan read from ctest, on the small fixtures beside this file."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))

from mutation import finder, operators, runner  # noqa: E402
from mutation.mutants import (Mutant, mutants_of, parse_list, read_list,  # noqa: E402
                              written_faults)

FIXTURES = HERE / "fixtures"


def afters(line, lo=0, hi=None):
    return {new.strip() for _, new in operators.line_mutants(line, lo, hi)}


class Operators(unittest.TestCase):
    def test_each_operator_makes_its_change(self):
        cases = [
            # (line, every mutant it must give, as stripped lines)
            ("    r = a + b;", {"r = a - b;", "r = (a * a) + b;"}),
            ("    q = n / d * e;", {"q = n * d * e;", "q = n / d / e;"}),
            ("    if (x < 3)", {"if (x <= 3)", "if (x < 4)", "if (x < 2)"}),
            ("    ok = x == y;", {"ok = x != y;"}),
            ("    return !ok && done;", {"return ok && done;", "return !ok || done;"}),
            ("    const double y = -x;", {"const double y = x;"}),
            ("    t = 3.1415 * 2.5;", {"t = 3.141592653589793 * 2.5;", "t = 3.1415 / 2.5;",
                                     "t = 3.1415 * 5.0;"}),
            ("    t = 0.0;", {"t = 1.0;"}),
            ("    n += 2;", {"n -= 2;", "n += 3;"}),
            ("    ++i;", {"--i;"}),
            ("    flag = true;", {"flag = false;"}),
            ("    double v = theta;", {"double v = (2.0 * theta);"}),
            ("    s = st.ParamF;", {"s = (st.ParamF * st.ParamF);"}),
            ("    s = x * x;", {"s = x / x;", "s = x;"}),
            ("    w = p.Width();", {"w = p.Height();"}),
            ("    h = st.PiApprox;", {"h = 3.141592653589793;"}),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(afters(line), expected)

    def test_leaves_alone_what_cannot_be_a_fault_of_behaviour(self):
        for line in ['    text = "a + b";', "    // a + b", "#define N 3",
                     "    static_assert(N > 2);", "    case 3:", "    std::array<int, 4> buf{};",
                     "    x = 1'000;"]:
            with self.subTest(line=line):
                self.assertEqual(afters(line), set())

    def test_a_table_row_changes_its_first_and_last_number_only(self):
        self.assertEqual(afters("    {1.5, 2.5, 3.5, 4.5},"),
                         {"{3.0, 2.5, 3.5, 4.5},", "{1.5, 2.5, 3.5, 9.0},"})

    def test_only_the_columns_of_the_function_change(self):
        line = "int Get(int a) { return a + 1; }"
        self.assertEqual(afters(line, line.index("{")), {"int Get(int a) { return a - 1; }",
                                                         "int Get(int a) { return a + 2; }",
                                                         "int Get(int a) { return (a * a) + 1; }"})
        self.assertEqual(afters(line, 0, line.index("{")), set())

    def test_calls_removed_and_statements_swapped(self):
        text = "void Run()\n{\n    First();\n    Second(1);\n    int v = Third();\n}\n"
        region = finder.Region("Run", (1, 0), (5, 1))
        got = {(m.operator, m.key[2], m.key[3]) for m in mutants_of("a.cpp", text, [region])
               if m.operator in ("call removed", "statements swapped")}
        self.assertEqual(got, {("call removed", "First();", ""),
                               ("call removed", "Second(1);", ""),
                               ("statements swapped", "First(); ⏎ Second(1);",
                                "Second(1); ⏎ First();")})


class Finder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = FIXTURES / "functions.cpp"
        cls.text = cls.path.read_text()
        cls.lines = cls.text.split("\n")
        cls.regions = finder.regions_of(cls.path, ["-std=c++20", "-x", "c++"])

    def line_of(self, code):
        return next(n for n, l in enumerate(self.lines) if code in l)

    def test_finds_every_definition_with_code_and_nothing_else(self):
        self.assertEqual([r.name for r in self.regions],
                         ["Limit", "Hidden", "Box::Get", "Box::Side", "Twice", "Half",
                          "Counter::Counter", "Counter::~Counter", "Counter::Next", "Scale"])

    def test_a_region_starts_after_the_head(self):
        get = next(r for r in self.regions if r.name == "Box::Get")
        n = self.line_of("int Get()")
        self.assertEqual(get.start, (n, self.lines[n].index("{")))
        ctor = next(r for r in self.regions if r.name == "Counter::Counter")
        n = self.line_of(": n_(start + 1)")
        self.assertEqual(ctor.start, (n, self.lines[n].index("n_")))

    def test_lambdas_belong_to_the_code_that_holds_them(self):
        found = {(m.function, m.key[3]) for m in mutants_of("f.cpp", self.text, self.regions)}
        self.assertIn(("Twice", "const auto add = [v](int u) { return u - v; };"), found)
        self.assertIn(("Scale", "const auto Scale = [](int v) { return v / 3; };"), found)
        self.assertIn(("Counter::Counter", ": n_(start - 1)"), found)
        self.assertIn(("Box::Get", "int Get() const { return w / 2; }"), found)
        # Neither a field's default nor a macro's use is code of a function.
        self.assertFalse([f for f, after in found if "w = 2" in after or "ONE_LINER" in after])

    def test_compile_commands_give_flags_to_sources_and_headers(self):
        db_path = Path(self.id().replace(".", "_") + ".json")
        entries = [{"directory": "/b", "file": "/s/engine/a.cpp",
                    "command": "/usr/bin/c++ -I/s/engine -DX=1 -std=c++20 -o a.o -c /s/engine/a.cpp"}]
        try:
            db_path.write_text(json.dumps(entries))
            db = finder.CompileDatabase(db_path)
        finally:
            db_path.unlink()
        self.assertEqual(db.args_for("/s/engine/a.cpp"), ["-I/s/engine", "-DX=1", "-std=c++20"])
        self.assertEqual(db.args_for("/s/engine/a.h"),
                         ["-I/s/engine", "-DX=1", "-std=c++20", "-x", "c++"])
        self.assertIsNone(db.args_for("/s/other/b.h"))


    def test_cached_regions_read_back_only_for_the_same_text_and_flags(self):
        args = ["-std=c++20", "-x", "c++"]
        data = self.path.read_bytes()
        with tempfile.TemporaryDirectory() as folder:
            cache = finder.RegionCache(Path(folder) / "regions")
            self.assertIsNone(cache.get(self.path, data, args))
            cache.put(self.path, data, args, self.regions)
            self.assertEqual(cache.get(self.path, data, args), self.regions)
            # A byte more, another flag or another file: parsed afresh, never an old answer.
            self.assertIsNone(cache.get(self.path, data + b"\n", args))
            self.assertIsNone(cache.get(self.path, data, args + ["-DX=1"]))
            self.assertIsNone(cache.get(FIXTURES / "other.cpp", data, args))
            # A torn entry is no entry.
            next(Path(folder, "regions").glob("*.json")).write_text("[[")
            self.assertIsNone(cache.get(self.path, data, args))


class Lists(unittest.TestCase):
    def test_entries_are_keyed_by_file_function_and_code(self):
        self.assertEqual(read_list(FIXTURES / "lists.txt"), {
            ("engine/a.cpp", "Run", "x = y + 1;", "x = y - 1;"): "an operator swapped",
            ("engine/a.cpp", "Box::Get", "Draw();", ""): "a call removed",
            ("engine/a.cpp", "Run", "First(); ⏎ Second();", "Second(); ⏎ First();"):
                "two statements swapped"})

    def test_a_mutant_finds_its_entry(self):
        m = Mutant("engine/a.cpp", "Box::Get", 3, 1, ["    Draw();"], [], "call removed")
        self.assertIn(m.key, read_list(FIXTURES / "lists.txt"))

    def test_a_malformed_entry_is_refused(self):
        for text in ["  - x;\n", "a.cpp F\n  + y;\n", "a.cpp F\n  - x;\n  + y;\n",
                     "a.cpp F\n  - x;\n  + y;\n  whatever\n"]:
            with self.subTest(text=text), self.assertRaises(ValueError):
                path = FIXTURES.parent / "malformed.tmp"
                try:
                    path.write_text(text)
                    read_list(path)
                finally:
                    path.unlink()

    def test_the_projects_lists_are_well_formed(self):
        for name in ("equivalent.txt", "display_only.txt", "ci.txt"):
            with self.subTest(name=name):
                self.assertTrue(read_list(HERE / name))
        for entry in parse_list((HERE / "faults.txt").read_text()):
            self.assertTrue(entry["pairs"] and entry["why"], entry)

    def test_a_written_fault_applies_its_pairs_together(self):
        text = "int Run(int x)\n{\n    const int y = x + 1;\n    return y * 2;\n}\n"
        region = finder.Region("Run", (1, 0), (4, 1))
        [m] = written_faults(FIXTURES / "faults.txt", lambda p: text, lambda p: [region])
        self.assertEqual((m.first, m.count), (2, 2))
        self.assertEqual(m.after, ["    const int y = x;", "    return y * 3;"])
        [lost] = written_faults(FIXTURES / "faults.txt", lambda p: text.replace("2;", "5;"),
                                lambda p: [region])
        self.assertEqual(lost.first, -1)


class SuitePlan(unittest.TestCase):
    def test_stages_and_fixtures_come_from_the_build(self):
        tests = json.loads((FIXTURES / "ctest.json").read_text())["tests"]
        setups, fixtures, unit, rest = runner.suite_plan(tests, Path("/b"))
        self.assertEqual(setups, ["locale_setup"])
        self.assertEqual(fixtures, ["comma_locale"])
        self.assertEqual(unit, [2, 5])
        self.assertEqual(rest, [3, 7])
        self.assertEqual(runner.suite_plan(tests, Path("/b"), "^Unit")[2:], ([2, 5], []))

    def test_the_unit_stage_builds_only_the_programs_it_runs(self):
        tests = json.loads((FIXTURES / "ctest.json").read_text())["tests"]
        self.assertEqual(runner.programs_of(tests, Path("/b"), [2, 5]), ["tests/unit_tests"])
        # A script's test names no program of the build to bring up to date.
        self.assertEqual(runner.programs_of(tests, Path("/b"), [3, 7]), ["tests/window_test"])

    def test_a_stage_builds_its_programs_and_what_their_environment_names(self):
        tests = json.loads((FIXTURES / "ctest.json").read_text())["tests"]
        self.assertEqual(runner.stage_targets(tests, Path("/b"), [2, 5]), ["tests/unit_tests"])
        with tempfile.TemporaryDirectory() as build:
            b = Path(build)
            (b / "tests").mkdir()
            (b / "locale").mkdir()
            (b / "tests" / "helper").write_text("")
            (b / "tests" / "helper").chmod(0o755)
            with_env = [{"name": "t", "command": [str(b / "tests" / "t")], "properties": [
                {"name": "ENVIRONMENT",
                 "value": [f"HELPER={b}/tests/helper --flag", f"LOCPATH={b}/locale", "LC_ALL=C"]}]}]
            self.assertEqual(runner.stage_targets(with_env, b, [1]), ["tests/helper", "tests/t"])
        # A script may run anything of the tree: the whole tree is built.
        self.assertIsNone(runner.stage_targets(tests, Path("/b"), [3, 7]))

    def test_a_script_s_test_builds_what_it_is_given_to_run(self):
        known = {"app/lorvane", "tests/desktop/frame_test", "tests/t"}
        cases = [
            ("desktop session", ["/src/tests/desktop/desktop-session", "x11-bare", "--need",
                                 "/usr/lib/x.so", "--", "/b/tests/desktop/frame_test"],
             ["tests/desktop/frame_test"]),
            ("python test", ["/usr/bin/python3", "/src/t.py", "/b/app/lorvane", "/src/a.desktop"],
             ["app/lorvane"]),
            # Data of the tree is no target; a script given nothing of it may use it all.
            ("script given data", ["/usr/bin/sh", "/src/s", "/b/locale/de_DE"], None),
            ("program given data", ["/b/tests/t", "/b/data/rows.txt"], ["tests/t"]),
            ("script given nothing", ["/usr/bin/sh", "/src/s"], None),
        ]
        for name, command, expected in cases:
            with self.subTest(name):
                test = {"name": name, "command": command}
                self.assertEqual(runner.files_of_test(test, Path("/b"), known=known), expected)
                self.assertEqual(runner.stage_targets([test], Path("/b"), [1], known=known),
                                 expected)
        # A stage with one test that may use anything builds the whole tree.
        both = [{"name": "a", "command": cases[0][1]}, {"name": "b", "command": cases[4][1]}]
        self.assertIsNone(runner.stage_targets(both, Path("/b"), [1, 2], known=known))
        self.assertEqual(runner.stage_targets(both, Path("/b"), [1], known=known),
                         ["tests/desktop/frame_test"])

    def test_the_slowest_tests_that_take_half_the_time_go_last(self):
        names = {1: "a", 2: "b", 3: "c", 4: "d", 5: "e"}
        costs = {"a": 1.0, "b": 15.0, "c": 2.0, "d": 8.0, "e": 0.5}
        # 26.5 s in all: b alone is more than half.
        self.assertEqual(runner.split_slow([1, 2, 3, 4, 5], names, costs), ([1, 3, 4, 5], [2]))
        costs["b"] = 9.0  # 20.5 s: b and d
        self.assertEqual(runner.split_slow([1, 2, 3, 4, 5], names, costs), ([1, 3, 5], [2, 4]))
        # Without times, or with one test, nothing is split.
        self.assertEqual(runner.split_slow([1, 2], names, {}), ([1, 2], []))
        self.assertEqual(runner.split_slow([2], names, costs), ([2], []))

    def test_costs_are_read_as_ctest_keeps_them(self):
        with tempfile.TemporaryDirectory() as build:
            folder = Path(build, "Testing", "Temporary")
            folder.mkdir(parents=True)
            (folder / "CTestCostData.txt").write_text(
                "panel_tests 3 0.25\nSuite.Case/Row  # GetParam() = 1 2 1.5\n---\nfailed 1\n")
            self.assertEqual(runner.read_costs(build),
                             {"panel_tests": 0.25, "Suite.Case/Row  # GetParam() = 1": 1.5})
        self.assertEqual(runner.read_costs("/nonexistent"), {})


def mutant(path):
    return Mutant(path, "f", 0, 1, ["x"], ["y"], "op")


class Scheduling(unittest.TestCase):
    def test_killers_ranked_by_kills_then_by_how_late(self):
        h = runner.KillerHistory()
        self.assertEqual(h.first("app/a.cpp", 4), [])
        for test in ["t1", "t2", "t2", "t3"]:
            h.record("app/a.cpp", test)
        self.assertEqual(h.first("app/a.cpp", 4), ["t2", "t3", "t1"])
        self.assertEqual(h.first("app/a.cpp", 2), ["t2", "t3"])
        h.record("app/a.cpp", "t1")
        self.assertEqual(h.first("app/a.cpp", 4), ["t1", "t2", "t3"])

    def test_a_file_borrows_the_killers_of_its_folder_after_its_own(self):
        h = runner.KillerHistory()
        for path, test in [("app/a.cpp", "ta"), ("app/a.cpp", "ta"), ("app/b.cpp", "tb"),
                           ("engine/e.cpp", "te"), ("app/b.cpp", "tb"), ("app/b.cpp", "ta")]:
            h.record(path, test)
        self.assertEqual(h.first("app/b.cpp", 4), ["tb", "ta"])
        self.assertEqual(h.first("app/c.h", 4), ["ta", "tb"])
        self.assertEqual(h.first("panel/p.cpp", 4), [])

    def test_the_history_outlives_the_run_and_keeps_to_the_suite(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "killers.json"
            h = runner.KillerHistory(path)
            for test in ["t1", "t2", "t2"]:
                h.record("app/a.cpp", test)
            h.save()
            again = runner.KillerHistory(path)
            self.assertEqual(again.first("app/a.cpp", 4), ["t2", "t1"])
            self.assertEqual(again.first("app/b.cpp", 4), ["t2", "t1"])  # by its folder
            # A test this run does not have is not tried.
            self.assertEqual(again.first("app/a.cpp", 4, {"t1", "t3"}), ["t1"])
            # The next kill counts after the saved ones.
            again.record("app/a.cpp", "t1")
            again.record("app/a.cpp", "t1")
            self.assertEqual(again.first("app/a.cpp", 4), ["t1", "t2"])
            path.write_text("{")
            self.assertEqual(runner.KillerHistory(path).first("app/a.cpp", 4), [])

    def test_headers_run_first_in_file_order(self):
        order = [m.path for m in runner.run_order([mutant(p) for p in
                 ["a.cpp", "b.h", "a.cpp", "c.cpp", "d.h", "b.h"]])]
        self.assertEqual(order, ["b.h", "d.h", "b.h", "a.cpp", "a.cpp", "c.cpp"])

    def test_kinds_are_folder_and_suffix(self):
        self.assertEqual([runner.kind_of(p) for p in
                          ["app/x.cpp", "engine/viewport.h", "panel/sub/y.cpp"]],
                         ["app/*.cpp", "engine/*.h", "panel/*.cpp"])

    def test_workers_share_one_cache_under_the_run_s_folder(self):
        env = runner.cache_env(Path("/w"))
        self.assertEqual("CCACHE_DIR" in env, shutil.which("ccache") is not None)
        if "CCACHE_DIR" in env:
            self.assertEqual((env["CCACHE_DIR"], env["CCACHE_BASEDIR"]), ("/w/ccache", "/w"))


class SharedPlace(unittest.TestCase):
    """Workers whose commands all see their own tree at one place, and a prepared tree copied."""

    def test_each_worker_sees_its_own_tree_at_the_same_place(self):
        with tempfile.TemporaryDirectory() as folder:
            work = Path(folder)
            (work / "scratch").mkdir()
            bind = runner.bind_prefix(work / "scratch")
            if bind is None:
                self.skipTest("no mount namespace may be made here")
            workers = [runner.Worker(work, name, 1, None, bind) for name in ("w0", "w1")]
            self.assertEqual(workers[0].at_build, workers[1].at_build)
            for w, text in zip(workers, ("zero", "one")):
                for part in (w.src, w.build, w.at_src, w.at_build):
                    part.mkdir(parents=True, exist_ok=True)
                (w.src / "f").write_text(f"{text} src")
                (w.build / "f").write_text(f"{text} build")
            for w, text in zip(workers, ("zero", "one")):
                cat = ["cat", str(w.at_src / "f"), str(w.at_build / "f")]
                seen = subprocess.run(w.command(cat), stdout=subprocess.PIPE, text=True,
                                      check=True).stdout
                self.assertEqual(seen, f"{text} src{text} build")
                # What a command writes there lands in the worker's own build.
                subprocess.run(w.command(["sh", "-c", f"echo {text} > {w.at_build}/out"]),
                               check=True)
                self.assertEqual((w.build / "out").read_text(), f"{text}\n")
            # Outside the commands the shared place stays empty.
            self.assertEqual(list(workers[0].at_build.iterdir()), [])
            self.assertEqual(workers[1].local(workers[1].at_build / "tests" / "t"),
                             workers[1].build / "tests" / "t")
            self.assertEqual(workers[1].local("/usr/bin/env"), Path("/usr/bin/env"))

    def test_where_no_namespace_may_be_made_the_workers_build_each_their_own(self):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "scratch").mkdir()
            # No unshare to be found, or one that is refused: the same answer.
            (Path(folder) / "bin").mkdir()
            refusing = Path(folder) / "bin" / "unshare"
            refusing.write_text("#!/bin/sh\necho 'unshare: not permitted' >&2\nexit 1\n")
            refusing.chmod(0o755)
            for path in (str(Path(folder) / "empty"), str(Path(folder) / "bin")):
                with self.subTest(path=path):
                    saved = os.environ["PATH"]
                    os.environ["PATH"] = path
                    try:
                        self.assertIsNone(runner.bind_prefix(Path(folder) / "scratch"))
                    finally:
                        os.environ["PATH"] = saved

    def test_without_a_namespace_a_worker_sees_its_tree_where_it_is(self):
        w = runner.Worker(Path("/w"), "w3", 1)
        self.assertEqual((w.at_src, w.at_build), (Path("/w/w3/src"), Path("/w/w3/build")))
        self.assertEqual(w.command(["ninja", "-C", "x"]), ["ninja", "-C", "x"])

    def test_a_copied_tree_keeps_its_times_and_shares_no_file(self):
        # A worker new to this run, and one left from an earlier run with files of its own.
        for earlier in (False, True):
            with self.subTest(earlier=earlier), tempfile.TemporaryDirectory() as folder:
                work = Path(folder)
                source, target = runner.Worker(work, "w0", 1), runner.Worker(work, "w1", 1)
                (source.build / "obj").mkdir(parents=True)
                (source.src).mkdir(parents=True)
                (source.src / "a.cpp").write_text("int a;")
                (source.build / "obj" / "a.o").write_bytes(b"object")
                os.utime(source.build / "obj" / "a.o", (1_000_000, 1_000_000))
                (source.dir / "configured").write_text("flags")
                if earlier:
                    (target.build).mkdir(parents=True)
                    (target.build / "stale").write_text("old")
                    (target.dir / "configured").write_text("other flags")
                runner.copy_prepared(source, target)
                copied = target.build / "obj" / "a.o"
                self.assertEqual(copied.read_bytes(), b"object")
                self.assertEqual(copied.stat().st_mtime, 1_000_000)
                self.assertEqual((target.src / "a.cpp").read_text(), "int a;")
                self.assertEqual((target.dir / "configured").read_text(), "flags")
                self.assertFalse((target.build / "stale").exists())
                # A rebuild in the copy, written in place, leaves the source's object alone.
                with open(copied, "r+b") as out:
                    out.write(b"MUTANT")
                self.assertEqual((source.build / "obj" / "a.o").read_bytes(), b"object")

    def test_a_stage_finds_the_programs_of_its_environment_where_this_process_sees_them(self):
        with tempfile.TemporaryDirectory() as build:
            b = Path(build)
            (b / "tests").mkdir()
            (b / "tests" / "helper").write_text("")
            (b / "tests" / "helper").chmod(0o755)
            seen = Path("/at/build")
            test = [{"name": "t", "command": [str(seen / "tests" / "t")], "properties": [
                {"name": "ENVIRONMENT", "value": [f"HELPER={seen}/tests/helper"]}]}]
            local = lambda p: b / Path(p).relative_to(seen)  # noqa: E731
            self.assertEqual(runner.stage_targets(test, seen, [1], local),
                             ["tests/helper", "tests/t"])
            # Looked up where the tests see it, the helper is not there: not a target.
            self.assertEqual(runner.stage_targets(test, seen, [1]), ["tests/t"])


def running(pid):
    """Whether pid is a process that has not ended (a zombie has)."""
    try:
        stat = Path("/proc", str(pid), "stat").read_text()
    except OSError:
        return False
    return stat.rsplit(")", 1)[1].split()[0] != "Z"


class StoppedRun(unittest.TestCase):
    def test_a_stopped_run_ends_what_its_tests_started_in_sessions_of_their_own(self):
        # As the desktop tests start their servers: a session of its own, two levels down.
        proc = subprocess.Popen(["sh", "-c", "setsid sh -c 'sleep 300 & echo $!; wait' & wait"],
                                stdout=subprocess.PIPE, text=True, start_new_session=True)
        server = int(proc.stdout.readline())
        try:
            self.assertTrue(running(server))
            runner.kill_tree(proc.pid)
            proc.wait(timeout=60)
            deadline = time.monotonic() + 60
            while running(server) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertFalse(running(server), "the server outlived the run")
        finally:
            if running(server):
                os.kill(server, 9)
            proc.stdout.close()


if __name__ == "__main__":
    unittest.main()
