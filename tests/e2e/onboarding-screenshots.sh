#!/bin/sh
# onboarding-screenshots.sh <onboarding_scene> <output folder>
#
# Shows the first-run window under a private X server (tests/support/with-x11-session.sh) at each step, and
# the profile step with a refused weight and the last step after a failed Finish, light and dark, in English
# and Japanese, and saves each window as "onboarding-<step>-<theme>-<language>.png". Other languages:
# ONBOARDING_LANGUAGES="de fr" tests/e2e/onboarding-screenshots.sh ...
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
    for language in ${ONBOARDING_LANGUAGES:-en ja}; do
        for theme in light dark; do
            for scene in 1 2 3 3-invalid 4 5 5-error; do
                scene_start env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/nerlo-test-bus TZ=Europe/Berlin \
                    QT_QPA_PLATFORM=xcb "$scene_program" "$scene" "$theme" "$language"
                window=$(xdotool search --onlyvisible --classname "^onboarding_scene\$" | head -n 1)
                import -window "$window" "$out/onboarding-$scene-$theme-$language.png"
                scene_stop
            done
        done
    done
' sh "$scene_program" "$out"
