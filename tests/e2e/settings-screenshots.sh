#!/bin/sh
# settings-screenshots.sh <settings_scene> <output folder> [languages]
#
# Shows the settings window under a private X server (tests/support/with-x11-session.sh) on each of its six
# tabs, light and dark, in each language (default: "en ja"), and saves each window as
# "settings-<tab>-<theme>-<language>.png". A tab whose page is not built yet shows its titled frame.
set -eu
scene_program=$1
out=$2
languages=${3:-en ja}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
exec env here_dir="$here" sh "$here/../support/with-x11-session.sh" sh -c '
    set -eu
    scene_program=$1
    out=$2
    . "$here_dir/scene-capture.sh"
    languages=$3
    for language in $languages; do
        for theme in light dark; do
            for tab in general profile myDrinks reminders permissions about; do
                scene_start env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/nerlo-screenshots TZ=Europe/Berlin \
                    QT_QPA_PLATFORM=xcb "$scene_program" "$tab" "$theme" "$language"
                import -window "$scene_line" "$out/settings-$tab-$theme-$language.png"
                scene_stop
            done
        done
    done
' sh "$scene_program" "$out" "$languages"
