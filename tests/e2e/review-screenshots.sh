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
exec env here_dir="$here" sh "$here/../support/with-x11-session.sh" sh -c '
    set -eu
    scene_program=$1
    out=$2
    . "$here_dir/scene-capture.sh"
    for language in en de ja; do
        for theme in light dark; do
            for scene in form error thanks; do
                scene_start env QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language"
                window=$(xdotool search --sync --onlyvisible --pid "$scene_pid" | head -n 1)
                import -frame -window "$window" "$out/review-$scene-$theme-$language.png"
                scene_stop
            done
        done
    done
' sh "$scene_program" "$out"
