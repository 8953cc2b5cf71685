# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""What one small fault of a line looks like: the operators of a mutation run, on C++ text.

Operators: arithmetic (+ - * /, ++ --, += -=), comparisons (< <= > >= == !=), && and ||, !,
booleans, a unary minus dropped, integer constants + 1 (and - 1 in loop bounds and comparisons),
other numbers doubled, 3.1415 and PiApprox for pi, a parameter for its square, an angle for its
double, a square for its root, one side of the picture for the other, a call removed, and two
adjacent statements around a call swapped. Rows of data tables (more than two numbers) get their
first and last number changed; case labels and array sizes are left alone.
"""

import functools
import re

PI_TEXT = "3.141592653589793"

TOKEN = re.compile(
    r"""(?P<str>"(?:\\.|[^"\\])*")|(?P<chr>'(?:\\.|[^'\\])*')"""
    r"""|(?P<num>(?:\d[\d']*\.?\d*|\.\d+)(?:[eE][+-]?\d+)?[fFuUlL]*)"""
    r"""|(?P<id>[A-Za-z_]\w*)"""
    r"""|(?P<op><<=|>>=|\.\.\.|::|->|\+\+|--|<=>|<<|>>|<=|>=|==|!=|&&|\|\||\+=|-=|\*=|/=|%=|&=|\|=|\^="""
    r"""|[-+*/%<>=!&|^~?:;,.(){}\[\]#])"""
    r"""|(?P<ws>\s+)"""
)

BINARY_SWAP = {"+": "-", "-": "+", "*": "/", "/": "*"}
COMPARE_SWAP = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
LOGIC_SWAP = {"&&": "||", "||": "&&"}
COMPOUND_SWAP = {"+=": "-=", "-=": "+=", "++": "--", "--": "++"}
BOOL_SWAP = {"true": "false", "false": "true", "True": "False", "False": "True"}
# One side of the picture taken for the other.
SIDE_SWAP = {"W": "H", "H": "W", "Width": "Height", "Height": "Width", "width": "height",
             "height": "width"}
# Parameters whose square a fault could use in their place, and angles that could be doubled.
SQUARED = {"f", "a", "ParamA", "ParamF"}
DOUBLED = {"theta", "Theta"}
ASSIGN = {"=", "+=", "-=", "*=", "/="}
TYPE_WORDS = {"double", "float", "auto", "int", "bool", "i16", "int16_t", "Boolean", "const"}


def tokens(code):
    """The tokens of a line, but whitespace: (kind, text, start, end)."""
    return list(_tokens(code))


# A line is read again by each operator and each region test: read once.
@functools.lru_cache(maxsize=65536)
def _tokens(code):
    out = []
    pos = 0
    while pos < len(code):
        m = TOKEN.match(code, pos)
        if not m:
            out.append(("other", code[pos], pos, pos + 1))
            pos += 1
            continue
        kind = m.lastgroup
        if kind != "ws":
            out.append((kind, m.group(), m.start(), m.end()))
        pos = m.end()
    return tuple(out)


def code_part(line):
    """The line without its // comment (strings kept whole)."""
    for kind, text, start, _ in tokens(line):
        if kind == "op" and text == "/" and line[start:start + 2] == "//":
            return line[:start]
    return line


def spaced(line, start, end):
    return start > 0 and line[start - 1] == " " and end < len(line) and line[end] == " "


def chain_start(toks, i):
    """Index of the first token of a member chain ending at token i (a.b.c, p->q)."""
    j = i
    while j >= 2 and toks[j - 1][1] in (".", "->") and toks[j - 2][0] == "id":
        j -= 2
    return j


def line_mutants(line, lo=0, hi=None):
    """(operator, new line) for every single-site change of one line between columns lo and hi
    (the part of the line that belongs to a function's code)."""
    hi = len(line) if hi is None else hi
    code = code_part(line)
    stripped = code.strip()
    if not stripped or stripped.startswith("#") or "static_assert" in stripped:
        return
    toks = tokens(code)
    numbers = [i for i, t in enumerate(toks) if t[0] == "num"]
    # A row of a data table: its first and last number stand for the rest.
    if len(numbers) > 2:
        numbers = [numbers[0], numbers[-1]]
    looping = re.search(r"\b(for|while)\b|[<>]=?", code) is not None
    for i, (kind, text, start, end) in enumerate(toks):
        prev = toks[i - 1] if i > 0 else None
        nxt = toks[i + 1] if i + 1 < len(toks) else None

        if start < lo or end > hi:
            continue

        def put(new, op):
            return op, line[:start] + new + line[end:]

        if kind == "op":
            if text in BINARY_SWAP and spaced(code, start, end):
                yield put(BINARY_SWAP[text], "arithmetic")
            elif text in COMPARE_SWAP and spaced(code, start, end):
                yield put(COMPARE_SWAP[text], "comparison")
            elif text in LOGIC_SWAP:
                yield put(LOGIC_SWAP[text], "logic")
            elif text in COMPOUND_SWAP:
                yield put(COMPOUND_SWAP[text], "arithmetic")
            elif text == "-" and nxt is not None and end < len(code) and code[end] != " " and (
                    prev is None or prev[0] == "op" and prev[1] not in (")", "]")
                    or prev[1] == "return"):
                yield put("", "sign")
            elif text == "!" and nxt is not None and not code[end:].startswith("="):
                yield put("", "logic")
        elif kind == "num":
            # A template argument (an array's size) is left alone: a larger array changes nothing
            # and a smaller one does not build.
            # A case label would only clash with its neighbour.
            if i not in numbers or "'" in text or nxt is not None and nxt[1] in (">", ">>") or \
                    prev is not None and prev[1] == "case":
                continue
            suffix = re.search(r"[fFuUlL]*$", text).group()
            body = text[: len(text) - len(suffix)]
            if re.fullmatch(r"\d+", body):
                n = int(body)
                yield put(str(n + 1) + suffix, "constant")
                if n > 0 and looping:
                    yield put(str(n - 1) + suffix, "constant")
            else:
                v = float(body)
                if body == "3.1415":
                    yield put(PI_TEXT, "constant")
                elif v == 0.0:
                    yield put("1.0" + suffix, "constant")
                else:
                    yield put(repr(v * 2) + suffix, "constant")
        elif kind == "id":
            if text in BOOL_SWAP:
                yield put(BOOL_SWAP[text], "logic")
                continue
            if text in SIDE_SWAP and not (nxt is not None and nxt[1] in ASSIGN) and \
                    not (prev is not None and prev[1] in TYPE_WORDS):
                yield put(SIDE_SWAP[text], "constant")
                continue
            assigned = nxt is not None and nxt[1] in ASSIGN
            declared = prev is not None and (prev[1] in TYPE_WORDS or prev[1] in ("&", "*"))
            if assigned or declared or (nxt is not None and nxt[1] in ("(", "::")):
                continue
            if prev is not None and prev[1] in (".", "->") and text not in ("PiApprox", "ParamA",
                                                                           "ParamF"):
                continue
            j = chain_start(toks, i)
            whole = code[toks[j][2]:end]
            if text == "PiApprox":
                yield "constant", line[:toks[j][2]] + PI_TEXT + line[end:]
            elif text in SQUARED:
                yield "constant", line[:toks[j][2]] + f"({whole} * {whole})" + line[end:]
            elif text in DOUBLED:
                yield "constant", line[:toks[j][2]] + f"(2.0 * {whole})" + line[end:]
    # x * x → x: a square dropped.
    for m in re.finditer(r"\b([\w.]+) \* \1\b", code):
        if m.start() < lo or m.end() > hi:
            continue
        yield "constant", line[:m.start()] + m.group(1) + line[m.end():]


STATEMENT_SKIP = re.compile(r"^(?:return\b|break;|continue;|case\b|default:|if\b|else\b|for\b|"
                            r"while\b|switch\b|do\b|[{}])")

def is_statement(line):
    code = code_part(line).strip()
    if not code.endswith(";") or STATEMENT_SKIP.match(code):
        return False
    if code.count("(") != code.count(")") or code.count("{") != code.count("}"):
        return False
    return True


DECLARATION = re.compile(r"^(?:static\s+)?(?:constexpr\s+)?(?:const\s+)?[\w:<>, ]+?[&*]?\s+[&*]?\w+\s*(?:[={;(]|$)")


def is_declaration(line):
    code = code_part(line).strip()
    return DECLARATION.match(code) is not None and not code.startswith("return")


def has_call(line):
    return re.search(r"\w\s*\((?!\))|\w\(\)", code_part(line).replace("static_cast", "")) is not None


def is_call(line):
    code = code_part(line).strip()
    return is_statement(line) and re.fullmatch(r"[\w.:\->()\[\]*&]*\(.*\);", code) is not None \
        and "=" not in code.split("(")[0]


def statements_swapped(line, following):
    """Whether two adjacent lines of one function are statements whose order a fault could
    swap: both plain statements at the same indent, with a call in each and at least one of
    them a call alone."""
    return is_statement(line) and is_statement(following) and \
        not is_declaration(line) and not is_declaration(following) and \
        has_call(line) and has_call(following) and \
        (is_call(line) or is_call(following)) and \
        len(line) - len(line.lstrip()) == len(following) - len(following.lstrip())
