#!/bin/sh
# popover-screenshots.sh <popover_scene> <output folder>
#
# Renders the popover under a private X server (tests/support/with-x11-session.sh) in each scene, light and
# dark, English and German, and saves each window as "popover-<scene>-<theme>-<language>.png".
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
    for language in en de; do
        for theme in light dark; do
            for scene in page banner custom editor confirm; do
                scene_start env TZ=Europe/Berlin QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language"
                window=$(xdotool search --name "Nerlo popover scene" | head -n 1)
                import -window "$window" "$out/popover-$scene-$theme-$language.png"
                scene_stop
            done
        done
    done
' sh "$scene_program" "$out"
