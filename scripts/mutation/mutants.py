# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""The mutants of a file, and the lists kept in the project that name some of them.

A list entry is a header "FILE FUNCTION", then "- before", "+ after" (a lone "+" for a removed
line, " ⏎ " between lines) and "why: ...". Entries are keyed by function and code, not line
numbers: an entry whose code changes matches nothing any more.
"""

import dataclasses
from pathlib import Path

from . import finder, operators


@dataclasses.dataclass
class Mutant:
    path: str  # relative to the root
    function: str
    first: int  # 0-based line of the first changed line
    count: int  # lines replaced
    before: list
    after: list
    operator: str

    @property
    def key(self):
        return (self.path, self.function, " ⏎ ".join(l.strip() for l in self.before),
                " ⏎ ".join(l.strip() for l in self.after))

    def describe(self):
        if self.operator.startswith("written: "):
            return f"{self.path}:{self.function}  {self.operator[9:]}"
        b = " ⏎ ".join(l.strip() for l in self.before) or "(nothing)"
        a = " ⏎ ".join(l.strip() for l in self.after) or "(removed)"
        return f"{self.path}:{self.function}  `{b}` → `{a}`"


def _whole(line, owner):
    """Whether the line's code lies wholly inside its function's region."""
    code = operators.code_part(line).rstrip()
    indent = len(code) - len(code.lstrip())
    return owner is not None and owner[1] <= indent and len(code) <= owner[2]


def mutants_of(path, text, regions):
    """Every mutant of one file: path as it is named, text its content, regions from the finder."""
    lines = text.split("\n")
    owner = finder.owners(lines, regions)
    out = []
    for n, line in enumerate(lines):
        if owner[n] is None:
            continue
        fn, lo, hi = owner[n]
        for op, new in operators.line_mutants(line, lo, hi):
            if new != line:
                out.append(Mutant(path, fn, n, 1, [line], [new], op))
        if _whole(line, owner[n]) and operators.is_call(line):
            out.append(Mutant(path, fn, n, 1, [line], [], "call removed"))
        if n + 1 < len(lines) and owner[n + 1] is not None and owner[n + 1][0] == fn and \
                _whole(line, owner[n]) and _whole(lines[n + 1], owner[n + 1]) and \
                operators.statements_swapped(line, lines[n + 1]):
            out.append(Mutant(path, fn, n, 2, [line, lines[n + 1]], [lines[n + 1], line],
                              "statements swapped"))
    # One mutant per distinct change of a function.
    seen = set()
    unique = []
    for m in out:
        if m.key not in seen:
            seen.add(m.key)
            unique.append(m)
    return unique


def parse_list(text):
    """The blocks of a list: dicts of file, function, pairs [[before, after], ...] and why."""
    blocks = []
    for raw in text.split("\n"):
        line = raw.rstrip()
        body = line.strip()
        if not line or line.startswith("#"):
            continue
        if not line.startswith(" "):
            parts = line.split(None, 1)
            blocks.append({"file": parts[0], "function": parts[1] if len(parts) > 1 else "",
                           "pairs": [], "why": ""})
        elif not blocks:
            raise ValueError(f"an indented line before any entry: {line!r}")
        elif body.startswith("- "):
            blocks[-1]["pairs"].append([body[2:].strip(), ""])
        elif body == "+" or body.startswith("+ "):
            if not blocks[-1]["pairs"]:
                raise ValueError(f"a '+' line without its '-' line: {line!r}")
            blocks[-1]["pairs"][-1][1] = body[1:].strip()
        elif body.startswith("why:"):
            blocks[-1]["why"] = body[4:].strip()
        else:
            raise ValueError(f"not a line of a list entry: {line!r}")
    return blocks


def read_list(path):
    """{(file, function, before, after): why} of a list of single mutants."""
    path = Path(path)
    if not path.exists():
        return {}
    entries = {}
    for b in parse_list(path.read_text()):
        if len(b["pairs"]) != 1 or not b["why"]:
            raise ValueError(f"{path.name}: {b['file']} {b['function']}: an entry needs one "
                             "'-'/'+' pair and a 'why:'")
        before, after = b["pairs"][0]
        entries[(b["file"], b["function"], before, after)] = b["why"]
    return entries


def written_faults(list_path, read_source, regions_of):
    """The faults of a list as mutants. An entry may hold several "- "/"+ " pairs, applied
    together: each "- " code is found (stripped) in the function, in order, and replaced by its
    "+ " code. read_source(path) gives a file's text, regions_of(path) its regions."""
    out = []
    for e in parse_list(Path(list_path).read_text()):
        lines = read_source(e["file"]).split("\n")
        owner = finder.owners(lines, regions_of(e["file"]))
        edits = []
        n = 0
        for before, after in e["pairs"]:
            want = before.split(" ⏎ ")
            while n + len(want) <= len(lines) and not (
                    owner[n] is not None and owner[n][0] == e["function"] and
                    [l.strip() for l in lines[n:n + len(want)]] == want):
                n += 1
            if n + len(want) > len(lines):
                edits = None
                break
            indent = lines[n][:len(lines[n]) - len(lines[n].lstrip())]
            edits.append((n, len(want), [indent + l for l in after.split(" ⏎ ")] if after else []))
            n += len(want)
        why = "written: " + e["why"]
        if not edits:
            out.append(Mutant(e["file"], e["function"], -1, 0, [p[0] for p in e["pairs"]],
                              [p[1] for p in e["pairs"]], why))
            continue
        first = edits[0][0]
        last = edits[-1][0] + edits[-1][1]
        new = []
        at = first
        for start, count, repl in edits:
            new += lines[at:start] + repl
            at = start + count
        out.append(Mutant(e["file"], e["function"], first, last - first, lines[first:last], new,
                          why))
    return out
