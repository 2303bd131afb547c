#!/bin/sh
# user-pages-screenshots.sh <user_pages_scene> <output folder>
#
# Shows the Profile and My drinks pages, the drink editor with its emoji picker, and the editor's delete
# confirmation under a private X server (tests/support/with-x11-session.sh), light and dark, in English,
# German and Japanese, and saves each screen as "userpages-<scene>-<theme>-<language>.png".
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
            for scene in profile profile-end drinks drinks-end editor confirm; do
                fifo=$(mktemp -u)
                mkfifo "$fifo"
                TZ=Europe/Berlin QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language" >"$fifo" &
                pid=$!
                read -r ready <"$fifo"
                rm -f "$fifo"
                # The whole screen, so the emoji picker (a window of its own) is in the picture too.
                import -window root -crop 800x780+0+0 "$out/userpages-$scene-$theme-$language.png"
                kill "$pid"
                wait "$pid" 2>/dev/null || true
            done
        done
    done
' sh "$scene_program" "$out"
