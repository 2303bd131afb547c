#!/usr/bin/env bash
# The real Nerlo in the dark theme, read from its pixels: with a desktop portal that prefers dark, the first-run
# window, the popover, its custom amount card and the settings window paint the theme's Background, and what
# the user reads or types there (a typed weight, a typed amount, the settings page's title) stands at 4.5:1 or
# more against what lies behind it. The popover carries its 1 px edge. A portal flip to light and then the
# settings window's own theme choice repaint the open window. Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/theme_e2e.sh <path of Nerlo> <path of the test portal>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
portal_program=$(realpath "$2")

# The theme's tokens, as Theme.cpp gives them.
dark_background="#0f141a"
light_background="#f4f6f9"
dark_outline="#3b4656"

pixels() { python3 "$here/pixels.py" "$@"; }

# set_color_scheme <0 none, 1 dark, 2 light>: what the desktop portal says, and announces.
set_color_scheme() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method studio.quendrel.NerloTest.FakePortal.Set org.freedesktop.appearance color-scheme "<uint32 $1>" \
        >/dev/null || fail "the test portal refused the colour scheme"
}

# shoot <window>: the window's content now, in $shot.
shot="$XDG_RUNTIME_DIR/shot.png"
shoot() { import -window "$1" "$shot" 2>/dev/null; }

# colour_is <window> <x> <y> <#rrggbb>: the window shows that colour at the point now.
colour_is() { shoot "$1" && [ "$(pixels colour "$shot" "$2" "$3")" = "$4" ]; }

# keys_and_redraw <window> <keys...>: sends the keys to the window, brought to the front first as a person
# would, and waits until they have redrawn it.
keys_and_redraw() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    until_redrawn "$window" keys_to "$window" "$@"
}

# readable <window> <what> <x> <y> <w> <h>: the box's text stands at 4.5:1 or more against the box's most
# frequent colour, the ground it lies on.
readable() {
    local window=$1 what=$2 ground ratio
    shift 2
    wait_for_usable -f none "$window"
    shoot "$window" || fail "no picture of the window"
    ground=$(pixels common "$shot" "$@")
    ratio=$(pixels contrast "$shot" "$@" "$ground")
    echo "   $what: $ratio:1 on $ground"
    python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 4.5 else 1)" "$ratio" ||
        fail "$what reads at $ratio:1 on $ground"
}

"$portal_program" >"$harness_root/portal.log" 2>&1 &
harness_pids="$harness_pids $!"
wait_until "$patience" bus_name_owned org.freedesktop.portal.Desktop || fail "the test portal did not start"
set_color_scheme 1
start_notification_server
start_tray

echo "== the first run, dark"
title="Welcome to Nerlo"
onboarding_window() { find_windows --onlyvisible --name "^$title\$" | head -n 1; }
onboarding_shown() { [ -n "$(onboarding_window)" ]; }
start_nerlo
wait_until "$patience" onboarding_shown || fail "the first-run window did not map"
onboarding=$(onboarding_window)
wait_until "$patience" colour_is "$onboarding" 10 300 "$dark_background" ||
    fail "the first-run window's background is $(pixels colour "$shot" 10 300)"
keys_and_redraw "$onboarding" Return
keys_and_redraw "$onboarding" Return
# The profile step's weight field, typed over.
click_in -s 580x460 "$onboarding" 250 130
keys_and_redraw "$onboarding" ctrl+a 8 2
# The digits' box, clear of the stepper's buttons and the unit.
readable "$onboarding" "the typed weight" 200 118 130 24
stop_nerlo
[ -f "$store" ] || fail "the first start made no store"

echo "== the popover and its custom amount card, dark"
complete_onboarding
start_nerlo --ui-test
wait_for_docked
click_tray_icon
wait_for_popover shown
wait_for_popover_grown
popover=$(popover_window)
wait_until "$patience" colour_is "$popover" 8 200 "$dark_background" ||
    fail "the popover's background is $(pixels colour "$shot" 8 200)"
colour_is "$popover" 0 200 "$dark_outline" || fail "the popover's edge is $(pixels colour "$shot" 0 200)"
# The custom amount button, under the quick-add tiles; its card opens over the page.
until_redrawn "$popover" click_in_popover 160 326
keys_and_redraw "$popover" 3 7 5
readable "$popover" "the typed amount" 95 245 90 22
keys_and_redraw "$popover" Escape

echo "== the settings window, dark, then light from the desktop, then dark by its own choice"
settings_window() { find_windows --onlyvisible --name '^Settings$' | head -n 1; }
settings_shown() { [ -n "$(settings_window)" ]; }
click_in_popover 242 32
wait_until "$patience" settings_shown || fail "the settings window did not open"
settings=$(settings_window)
# The detail area beside the sidebar, and the page's title above its subtitle.
wait_until "$patience" colour_is "$settings" 232 300 "$dark_background" ||
    fail "the settings page's background is $(pixels colour "$shot" 232 300)"
readable "$settings" "the page title" 240 22 180 30
set_color_scheme 2
wait_until "$patience" colour_is "$settings" 232 300 "$light_background" ||
    fail "a portal flip left the settings page at $(pixels colour "$shot" 232 300)"
readable "$settings" "the page title, light" 240 22 180 30
# The theme's menu, the first control of the page: System, Light, Dark. It takes the keys by its grab; the
# settings window keeps the focus.
click_in -s 900x600 "$settings" 775 148
theme_menu() { nerlo_windows | awk -v not="$settings" '$1 != not && ($2 > 64 || $3 > 64) { print $1; exit }'; }
wait_until "$patience" theme_menu >/dev/null || fail "the theme menu did not open"
keys_to -f "$settings" "$(theme_menu)" Down Down Down Return
wait_until "$patience" colour_is "$settings" 232 300 "$dark_background" ||
    fail "choosing dark left the settings page at $(pixels colour "$shot" 232 300)"
grep -q '"settings.themePreference": *"dark"' "$defaults" || fail "the dark choice was not stored"
stop_nerlo

check_logs "$nerlo_failures"
echo "PASS"
