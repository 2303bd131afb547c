#!/usr/bin/env bash
# tray-screenshots.sh <path of Nerlo> <output folder>
#
# The tray and the popover on screen, light and dark: Nerlo in the tray harness (trayer, a notification
# server) with two drinks pinned and two logged through Ctrl+Alt+L (the light popover shows their undo
# card), saved as "tray-popover-<theme>.png" (the screen's top-right corner: the tray and the open popover below it) and "tray-icon-<theme>.png" (the
# docked icon, magnified). Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/tray-screenshots.sh build/app/shell/Nerlo build/screenshots/tray
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
mkdir -p "$2"
out=$(realpath "$2")

start_notification_server
make_store
complete_onboarding
pin_drink 3F2504E0-4F89-41D3-9A0C-0305E82C3301 Glass 250 0
pin_drink 3F2504E0-4F89-41D3-9A0C-0305E82C3302 Bottle 500 1

logged() { [ "$(today_rows)" = "$1" ]; }

for theme in light dark; do
    printf '{"settings.hasCompletedOnboarding": true, "settings.themePreference": "%s"}\n' "$theme" >"$defaults"
    # A tray of the theme's colour: the icon is round, and what shows around it is the panel's.
    start_tray "$theme"
    start_nerlo --ui-test
    wait_for_docked
    # The first picture logs two drinks, so its popover shows them with the undo card.
    if [ "$theme" = light ]; then
        press_keys ctrl+alt+l
        wait_until 10 logged 1 || fail "Ctrl+Alt+L logged nothing"
        press_keys ctrl+alt+l
        wait_until 10 logged 2 || fail "Ctrl+Alt+L logged no second drink"
    fi
    click_tray_icon
    wait_for_popover shown
    # Past the growth and the icon's last repaint.
    wait_for_popover_grown
    wait_for_usable -f none "$(tray_icon_window)"
    screenshot "$XDG_RUNTIME_DIR/screen.png"
    convert "$XDG_RUNTIME_DIR/screen.png" -crop 440x540+840+0 +repage "$out/tray-popover-$theme.png"
    convert "$XDG_RUNTIME_DIR/screen.png" -crop 48x28+1232+0 +repage -scale 400% "$out/tray-icon-$theme.png"
    stop_nerlo
    kill "$tray_pid"
    wait_until 10 sh -c '! xdotool search --classname "^panel\$" >/dev/null 2>&1' || fail "trayer did not end"
done
echo "saved in $out"
