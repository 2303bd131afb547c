#!/usr/bin/env python3
"""Fails on a QFuture continuation attached with a context object outside platform/GuardedThen.h.

Qt 6.4's `then(context, ...)`, `onFailed(context, ...)` and `onCanceled(context, ...)` assert when the context
is gone by the time the future finishes (the test builds keep Qt's assertions on), and leave the chained future
unfinished for ever otherwise; guardedThen and guardedOnFailed are the project's form. A continuation without a
context, or with a launch policy (`then(QtFuture::Launch::Sync, ...)`), is fine.

    check_guarded_continuations.py <source root>
"""
import pathlib
import re
import sys

FOLDERS = ("app", "kit", "platform", "widget", "bench", "tests")
GUARD = pathlib.PurePosixPath("platform/GuardedThen.h")
CALL = re.compile(r"\.\s*(then|onFailed|onCanceled)\s*\(")


# Comments, raw strings, strings and character literals (one character or one escape, so a digit separator as
# in 5'000 is none).
LITERALS = re.compile(r"""//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\[^\n]{1,8}?|[^'\\\n])'""",
                      re.DOTALL)


def without_comments_and_strings(text):
    """The text with comments, string and character literals blanked out; line breaks are kept."""
    return LITERALS.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


def first_argument(code, start):
    """The first argument of the call whose "(" is just before `start`, and whether more arguments follow."""
    depth = 0
    i = start
    while i < len(code):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return code[start:i].strip(), False
            depth -= 1
        elif c == "," and depth == 0:
            return code[start:i].strip(), True
        i += 1
    return code[start:].strip(), False


def offenders(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            relative = pathlib.PurePosixPath(path.relative_to(root).as_posix())
            if relative == GUARD:
                continue
            code = without_comments_and_strings(path.read_text(encoding="utf-8"))
            for match in CALL.finditer(code):
                argument, more = first_argument(code, match.end())
                if not more or argument.startswith("QtFuture::Launch"):
                    continue
                line = code.count("\n", 0, match.start()) + 1
                yield f"{relative}:{line}: .{match.group(1)}({argument}, ...)"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    found = list(offenders(pathlib.Path(sys.argv[1])))
    for offender in found:
        print(offender)
    if found:
        print(f"{len(found)} continuation(s) with a context object: use guardedThen or guardedOnFailed "
              "(platform/GuardedThen.h)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
