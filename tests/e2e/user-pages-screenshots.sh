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
exec env here_dir="$here" sh "$here/../support/with-x11-session.sh" sh -c '
    set -eu
    scene_program=$1
    out=$2
    . "$here_dir/scene-capture.sh"
    for language in en de ja; do
        for theme in light dark; do
            for scene in profile profile-end drinks drinks-end editor confirm; do
                scene_start env TZ=Europe/Berlin QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language"
                # The whole screen, so the emoji picker (a window of its own) is in the picture too.
                import -window root -crop 800x780+0+0 "$out/userpages-$scene-$theme-$language.png"
                scene_stop
            done
        done
    done
' sh "$scene_program" "$out"
