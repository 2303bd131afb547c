#!/bin/sh
# check_run_paths.sh <program or folder>...
#
# Fails when a program or library the build makes names an empty or a relative folder in its run path
# (DT_RUNPATH or DT_RPATH). The loader looks for every library the program needs in those folders first, and
# it reads an empty entry, like a relative one, from the working folder: a library planted there would run
# inside Nerlo. An entry is an absolute folder, or one that starts from the program's own ($ORIGIN).
# Programs named must exist; a folder is searched for every executable and shared object below it.
set -u
status=0
list=$(mktemp) || exit 1
trap 'rm -f "$list"' EXIT

for target in "$@"; do
    if [ -d "$target" ]; then
        find "$target" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) >>"$list"
    elif [ -f "$target" ]; then
        echo "$target" >>"$list"
    else
        echo "$target does not exist" >&2
        status=1
    fi
done

[ -s "$list" ] || { echo "no program found" >&2; exit 1; }

# One readelf for them all, which passes over what is no ELF file (scripts among the executables): "File:
# <name>" before each file's dynamic section, whose run path line reads "0x... (RUNPATH)  Library runpath:
# [a:b]".
# readelf names no file when given one.
tr '\n' '\0' <"$list" | xargs -0 readelf -d -W 2>/dev/null | awk -v only="$(head -n 1 "$list")" '
    /^File: / { file = substr($0, 7); ++files; next }
    /\((RUNPATH|RPATH)\)/ {
        if (file == "")
            file = only
        path = $0
        sub(/^.*\[/, "", path)
        sub(/\][^]]*$/, "", path)
        count = split(path, entries, ":")
        for (i = 1; i <= count; ++i) {
            entry = entries[i]
            if (entry == "") {
                printf "%s: run path [%s] has an empty entry, which is the working folder\n", file, path > "/dev/stderr"
                bad = 1
            } else if (entry !~ /^\// && entry !~ /^\$(ORIGIN|\{ORIGIN\})(\/|$)/) {
                printf "%s: run path [%s] has the relative entry \"%s\"\n", file, path, entry > "/dev/stderr"
                bad = 1
            }
        }
    }
    END {
        if (bad)
            exit 1
        printf "run paths of %d programs and libraries: absolute or from $ORIGIN\n", files ? files : 1
    }' || status=1
exit $status
