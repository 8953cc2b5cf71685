# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""Where the functions of a source file are, as the compiler sees them (libclang).

A region is the code of one function or constant that a mutant may change: a function's body and
its constructor initialisers (not its head: a changed signature does not build), or a constant's
initialiser. Class members, inline and template functions, functions in anonymous namespaces and
lambdas inside any of them are found alike; a lambda belongs to the function or constant whose
code holds it, so list entries name a place a reader can find.
"""

import dataclasses
import hashlib
import json
import os
import shlex
import sys
import tempfile
from pathlib import Path


def cindex():
    try:
        from clang import cindex as module
    except ImportError:
        # Debian's python3-clang lives beside the system interpreter; another python3 earlier on
        # PATH does not see it.
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            from clang import cindex as module
        except ImportError:
            sys.exit("python3-clang not found (Debian: python3-clang-N of the release's clang-N; "
                     "scripts/install-deps test installs it)")
    return module


@dataclasses.dataclass
class Region:
    name: str  # Class::member, or a free function's or constant's own name
    start: tuple  # (0-based line, 0-based column) of its first mutable character
    end: tuple  # (line, column) just after its last one


# Arguments of a compile command that only say where outputs go, or what to compile.
_DROP_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
_DROP = {"-c", "-MD", "-MMD", "-Winvalid-pch"}


def compile_args(entry):
    """The flags of one compile_commands.json entry, as libclang takes them."""
    argv = entry.get("arguments") or shlex.split(entry["command"])
    out = []
    skip = False
    source = str(Path(entry["directory"], entry["file"]))
    for arg in argv[1:]:
        if skip:
            skip = False
            continue
        if arg in _DROP_WITH_VALUE:
            skip = True
            continue
        if arg in _DROP or str(Path(entry["directory"], arg)) == source:
            continue
        out.append(arg)
    return out


class CompileDatabase:
    """The build's compile commands; a header takes those of a source beside it."""

    def __init__(self, path):
        self.entries = {}
        for entry in json.loads(Path(path).read_text()):
            self.entries[str(Path(entry["directory"], entry["file"]).resolve())] = entry

    def args_for(self, source):
        source = Path(source).resolve()
        entry = self.entries.get(str(source))
        if entry is None:
            same_stem = source.with_suffix(".cpp")
            near = [e for f, e in sorted(self.entries.items()) if Path(f).parent == source.parent]
            entry = self.entries.get(str(same_stem)) or (near[0] if near else None)
            if entry is None:
                return None
            return compile_args(entry) + ["-x", "c++"]
        return compile_args(entry)


_CLASS_KINDS = ("CLASS_DECL", "STRUCT_DECL", "UNION_DECL", "CLASS_TEMPLATE",
                "CLASS_TEMPLATE_PARTIAL_SPECIALIZATION")
_SCOPE_KINDS = _CLASS_KINDS + ("NAMESPACE", "LINKAGE_SPEC", "UNEXPOSED_DECL")
_FUNCTION_KINDS = ("FUNCTION_DECL", "CXX_METHOD", "CONSTRUCTOR", "DESTRUCTOR",
                   "CONVERSION_FUNCTION", "FUNCTION_TEMPLATE")


def _name(cursor):
    parts = [cursor.spelling]
    parent = cursor.semantic_parent
    while parent is not None and parent.kind.name in _CLASS_KINDS:
        parts.insert(0, parent.spelling)
        parent = parent.semantic_parent
    return "::".join(parts)


def _position(location, lines):
    """(line, column) in characters, from libclang's 1-based line and byte column."""
    line = location.line - 1
    text = lines[line] if line < len(lines) else ""
    column = len(text.encode()[:location.column - 1].decode(errors="ignore"))
    return line, column


def _region(cursor, lines):
    """The mutable code of a definition: what follows its name, less parameters and attributes."""
    here = cursor.location.offset
    after = [c for c in cursor.get_children()
             if c.extent.start.offset > here and c.kind.name != "PARM_DECL"
             and not c.kind.is_attribute()]
    if not after:
        return None
    first = min(after, key=lambda c: c.extent.start.offset)
    return _position(first.extent.start, lines), _position(cursor.extent.end, lines)


def regions_of(path, args, text=None):
    """Every function with a body and every constant with an initialiser defined in path."""
    ci = cindex()
    path = str(Path(path).resolve())
    text = Path(path).read_text() if text is None else text
    lines = text.split("\n")
    index = ci.Index.create()
    tu = index.parse(path, args=list(args) + ["-Wno-everything"],
                     unsaved_files=[(path, text)],
                     options=ci.TranslationUnit.PARSE_INCOMPLETE)
    found = []

    def spelled_here(cursor):
        # A declaration a macro expands to (Q_OBJECT's) is not code a mutant could change.
        line, column = _position(cursor.location, lines)
        word = cursor.spelling.split("<")[0]
        return lines[line][column:column + len(word)] == word

    def walk(parent, in_class):
        for c in parent.get_children():
            if c.location.file is None or str(Path(c.location.file.name).resolve()) != path:
                continue
            kind = c.kind.name
            if kind in _SCOPE_KINDS:
                walk(c, kind in _CLASS_KINDS)
            elif kind in _FUNCTION_KINDS and c.is_definition() and spelled_here(c):
                if any(k.kind.name == "COMPOUND_STMT" for k in c.get_children()):
                    r = _region(c, lines)
                    if r:
                        found.append(Region(_name(c), *r))
            elif kind == "VAR_DECL" and spelled_here(c):
                r = _region(c, lines)
                if r:
                    found.append(Region(_name(c) if in_class else c.spelling, *r))

    walk(tu.cursor, False)
    found.sort(key=lambda r: r.start)
    return found


class RegionCache:
    """The regions of files parsed before, one small file each, named by a hash of what the
    regions are read from: the file's path and bytes, the flags, this module and libclang's own
    version. Another text or flag is another name, so an entry never goes stale; written whole
    under a temporary name and renamed, so that runs side by side never read half an entry."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self._salt = None

    def _name(self, path, data, args):
        if self._salt is None:
            ci = cindex()
            self._salt = Path(__file__).read_bytes() + _clang_version(ci).encode()
        h = hashlib.sha256(self._salt)
        for part in (str(path).encode(), data, "\0".join(args).encode()):
            h.update(len(part).to_bytes(8, "little"))
            h.update(part)
        return self.folder / (h.hexdigest() + ".json")

    def get(self, path, data, args):
        try:
            rows = json.loads(self._name(path, data, args).read_text())
        except (OSError, ValueError):
            return None
        return [Region(r[0], tuple(r[1]), tuple(r[2])) for r in rows]

    def put(self, path, data, args, regions):
        target = self._name(path, data, args)
        try:
            self.folder.mkdir(parents=True, exist_ok=True)
            with tempfile.NamedTemporaryFile("w", dir=self.folder, delete=False,
                                             suffix=".tmp") as out:
                json.dump([[r.name, list(r.start), list(r.end)] for r in regions], out)
            os.replace(out.name, target)
        except OSError:
            pass  # a cache that cannot be written only costs the next run its parse


def _clang_version(ci):
    """Which libclang reads the code: its library file, which carries the version in its name."""
    try:
        return str(ci.conf.lib._name)
    except (AttributeError, OSError, TypeError):
        return str(ci.conf.get_filename())


def owners(lines, regions):
    """Per line, (name, first column, end column) of the region holding it, or None."""
    out = [None] * len(lines)
    for r in regions:
        for n in range(r.start[0], min(r.end[0], len(lines) - 1) + 1):
            if out[n] is not None:
                continue
            lo = r.start[1] if n == r.start[0] else 0
            hi = r.end[1] if n == r.end[0] else len(lines[n])
            out[n] = (r.name, lo, hi)
    return out
