#!/bin/sh
# review-screenshots.sh <review_prompt_scene> <output folder>
#
# Shows the review window under a private X server with a window manager (tests/support/with-x11-session.sh)
# in each scene, light and dark, in English, German and Japanese, and saves each framed window as
# "review-<scene>-<theme>-<language>.png".
set -eu
scene_program=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
exec sh "$here/../support/with-x11-session.sh" sh -c '
    set -eu
    scene_program=$1
    out=$2
    for language in en de ja; do
        for theme in light dark; do
            for scene in form error thanks; do
                fifo=$(mktemp -u)
                mkfifo "$fifo"
                QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language" >"$fifo" &
                pid=$!
                read -r ready <"$fifo"
                rm -f "$fifo"
                window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
                import -frame -window "$window" "$out/review-$scene-$theme-$language.png"
                kill "$pid"
                wait "$pid" 2>/dev/null || true
            done
        done
    done
' sh "$scene_program" "$out"
