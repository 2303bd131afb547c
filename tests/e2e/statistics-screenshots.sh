#!/bin/sh
# statistics-screenshots.sh <statistics_scene> <output folder>
#
# Renders the popover's statistics page under a private X server (tests/support/with-x11-session.sh) over a
# generated year, in each scene (the four tabs, a day's detail, the log editor over it), light and dark, in
# English, German and Japanese, and saves each window as "statistics-<scene>-<theme>-<language>.png".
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
            for scene in today week month year day editor; do
                scene_start env TZ=Europe/Berlin QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language"
                window=$(xdotool search --name "Nerlo statistics scene" | head -n 1)
                import -window "$window" "$out/statistics-$scene-$theme-$language.png"
                scene_stop
            done
        done
    done
' sh "$scene_program" "$out"
