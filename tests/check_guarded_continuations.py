#!/usr/bin/env python3
"""Fails on a plain QFuture continuation (`then`, `onFailed`, `onCanceled`) outside platform/core/GuardedThen.h.

Qt 6.4's continuations go wrong in three ways, and the guarded forms (guardedThen, guardedOnFailed) are the
project's answer to each: with a context object they assert when the context is gone by the time the future
finishes (the test builds keep Qt's assertions on), and leave the chained future unfinished for ever
otherwise; `onFailed`, with or without a context, takes a cancelled future for a successful one and reads a
result that is not there; and any continuation attached from another thread while a future finishes may run
twice. So every plain call is one, whatever its arguments, a launch policy included.

    check_guarded_continuations.py <source root>
"""
import pathlib
import re
import sys

FOLDERS = ("app", "kit", "platform", "widget", "bench", "tests")
GUARD = pathlib.PurePosixPath("platform/core/GuardedThen.h")
# A member call on an object or a pointer, with or without `template` and explicit template arguments.
CALL = re.compile(r"(?:\.|->)\s*(?:template\s+)?(then|onFailed|onCanceled)\s*(?:<[^;{}()]*?>\s*)?\(")


# Comments, raw strings, strings and character literals (one character or one escape, so a digit separator as
# in 5'000 is none).
LITERALS = re.compile(r"""//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\[^\n]{1,8}?|[^'\\\n])'""",
                      re.DOTALL)


def without_comments_and_strings(text):
    """The text with comments, string and character literals blanked out; line breaks are kept."""
    return LITERALS.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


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
                line = code.count("\n", 0, match.start()) + 1
                yield f"{relative}:{line}: .{match.group(1)}(...)"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    found = list(offenders(pathlib.Path(sys.argv[1])))
    for offender in found:
        print(offender)
    if found:
        print(f"{len(found)} plain continuation(s): use guardedThen or guardedOnFailed, with a receiver or without "
              "(platform/core/GuardedThen.h)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
