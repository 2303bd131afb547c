#!/usr/bin/env bash
# The first run of the real Nerlo in a tray desktop (trayer, a notification server), on fresh folders: the
# first-run window maps and is walked from the keyboard and the mouse (the dark theme; on the profile step an age
# and a weight typed and each followed by a click on another control, as a person does without Tab: Male, an
# activity level, the unit toggle, then Next; notifications allowed from the keyboard, silent reminders,
# Finish); then the store holds one profile with the age and weight typed and the four default drinks, the
# settings the completed flag, "dark" and "silent", the autostart entry starts Nerlo with
# --login-item, the tray icon docks and the popover opens, and Nerlo runs on. A second start shows no first-run
# window, nor does one with a settings file that cannot be read, which leaves the stored profile as it was.
# The store, its journal files and its folder, the folder shared with the widget and the settings file are
# the user's alone (0600, 0700), and an earlier build's settings file open to others becomes so. With the
# completed flag set but the store removed, or left empty (0 bytes), the first-run window comes back; once it
# is finished, the log key stores a drink again.
# On another fresh profile, the close button on the second step ends Nerlo with status 0 and stores nothing.
# Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/onboarding_e2e.sh <path of Nerlo> [<folder for the screenshots>]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
shots=${2:-}

title="Welcome to Nerlo"

onboarding_window() { find_windows --onlyvisible --name "^$title\$" | head -n 1; }
onboarding_shown() { [ -n "$(onboarding_window)" ]; }
onboarding_gone() { [ -z "$(onboarding_window)" ]; }

# click_in_onboarding <x> <y>: a left click at a point of the first-run window's content.
click_in_onboarding() {
    local window
    window=$(onboarding_window)
    [ -n "$window" ] || fail "no first-run window to click in"
    click_in -s 580x460 "$window" "$1" "$2"
}

# A key to the first-run window, brought to the front first as a person would.
key() {
    local window
    window=$(onboarding_window)
    [ -n "$window" ] || fail "no first-run window for the keys $*"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    keys_to "$window" "$@"
}

# step <keys...>: keys that turn the first-run window to another step (or change what it shows), and the
# wait until it does.
step() { until_redrawn "$(onboarding_window)" key "$@"; }

# The open menu: Nerlo's window besides the first-run window.
onboarding_menu() { nerlo_windows | awk -v not="$(onboarding_window)" '$1 != not { print $1; exit }'; }

shot() {
    [ -n "$shots" ] || return 0
    wait_for_usable -s 580x460 "$(onboarding_window)"
    screenshot "$shots/$1.png" "$(onboarding_window)"
}

# settings_value <key>: a value of Nerlo's user defaults, empty when the key or the file is absent.
settings_value() {
    [ -f "$defaults" ] || return 0
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], ""))' "$defaults" "$1"
}

# expect_mode <octal mode> <path>
expect_mode() {
    [ -e "$2" ] || fail "$2 does not exist"
    [ "$(stat -c %a "$2")" = "$1" ] || fail "$2 has mode $(stat -c %a "$2"), not $1"
}

# Every step with what it offers, Finish with Return.
finish_first_run_as_offered() {
    local page
    for page in 1 2 3 4; do
        step Return
    done
    key Return
}

# The log key stores a drink of the pinned Glass, 250 ml.
rows_above() { [ "$(today_rows)" -gt "$1" ]; }
log_with_the_key() {
    local before
    before=$(today_rows)
    press_keys ctrl+alt+l
    wait_until "$patience" rows_above "$before" || fail "the log key stored no drink"
    [ "$(store_query "SELECT amountMl FROM CDHydrationLog ORDER BY createdAt DESC LIMIT 1;")" = 250.0 ] ||
        fail "the drink logged is $(store_query 'SELECT * FROM CDHydrationLog;')"
}

start_notification_server
start_tray
[ -n "$shots" ] && mkdir -p "$shots"

echo "== a fresh start shows the first-run window"
start_nerlo
wait_until "$patience" onboarding_shown || fail "the first-run window did not map"
eval "$(xdotool getwindowgeometry --shell "$(onboarding_window)")"
[ "$WIDTH" -eq 580 ] && [ "$HEIGHT" -eq 460 ] || fail "the first-run window is $WIDTH x $HEIGHT"
icon_docked && fail "the tray icon docked before onboarding was complete"

echo "== the steps, from the keyboard and the mouse"
step Return
# The preferences step: Tab reaches the theme, whose menu opens on Space; its third choice is dark, which
# applies at once. The menu takes the keys by its grab; the window that opened it keeps the focus.
key Tab
key space
wait_until "$patience" onboarding_menu >/dev/null || fail "the theme menu did not open"
keys_to -f "$(onboarding_window)" "$(onboarding_menu)" Down Down Down Return
dark_stored() { [ "$(settings_value settings.themePreference)" = dark ]; }
wait_until "$patience" dark_stored || fail "the dark theme was not stored"
shot onboarding-e2e-preferences-dark
step Return
# The profile step: each number typed over and followed by a click on a control that takes no focus, so the
# field never hears that the typing is done. The age, then Male.
click_in_onboarding 250 198
key ctrl+a
type_into "$(onboarding_window)" 45
click_in_onboarding 265 244
# The weight, then the high activity level.
click_in_onboarding 250 141
key ctrl+a
type_into "$(onboarding_window)" 82
click_in_onboarding 357 282
# The age once more, then Imperial on the unit toggle; then Next, clicked.
click_in_onboarding 250 198
key ctrl+a
type_into "$(onboarding_window)" 46
click_in_onboarding 340 92
shot onboarding-e2e-profile-typed
until_redrawn "$(onboarding_window)" click_in_onboarding 521 418
# The permission step: Tab reaches Allow and Space presses it, as a keyboard user does; the focus then stands
# on Next, which Return presses.
key Tab
step space
shot onboarding-e2e-permission-allowed
step Return
# The reminder step: the silent card, then Finish with Return.
click_in_onboarding 290 190
key Return

echo "== Finish stores everything and hands over to the tray"
wait_until "$patience" onboarding_gone || fail "the first-run window stayed"
wait_for_docked
wait_for_popover shown
[ "$(store_query "SELECT COUNT(*) || ' ' || weightKg || ' ' || age || ' ' || sex || ' ' || activityLevel || ' ' || \
    unitSystem || ' ' || dayStartHour FROM CDUserProfile;")" = "1 82.0 46 male high oz 4" ] ||
    fail "the stored profile is $(store_query 'SELECT * FROM CDUserProfile;')"
[ "$(store_query "SELECT COUNT(*) FROM CDDrinkPreset;")" = 4 ] || fail "the default drinks were not seeded"
[ "$(settings_value settings.hasCompletedOnboarding)" = True ] || fail "onboarding is not marked complete"
[ "$(settings_value settings.reminderMode)" = silent ] || fail "the reminder mode is not silent"
[ "$(settings_value settings.themePreference)" = dark ] || fail "the theme is not dark"
[ "$(settings_value quendrelkit.notifications.allowed)" = True ] || fail "Allow was not recorded"
autostart="$XDG_CONFIG_HOME/autostart/studio.quendrel.Nerlo.desktop"
grep -q -- "--login-item" "$autostart" || fail "the login item does not start Nerlo with --login-item"
kill -0 "$nerlo_pid" || fail "Nerlo ended after onboarding"
for file in "$store" "$store-wal" "$store-shm" "$defaults"; do expect_mode 600 "$file"; done
wait_until "$patience" test -d "$container" || fail "the shared folder was not made"
for folder in "$(dirname "$store")" "$container"; do expect_mode 700 "$folder"; done
stop_nerlo

echo "== a second start shows no first-run window"
start_nerlo --ui-test
wait_for_docked
onboarding_gone || fail "the first-run window came back"
stop_nerlo

echo "== a settings file that cannot be read keeps the stored profile, and no first-run window shows"
# Cut short, as a crash in the middle of a write by another program would leave it: it is moved aside and
# the flag goes with it, but the store still holds the profile onboarding made.
profile=$(store_query "SELECT * FROM CDUserProfile;")
printf '{"settings.hasCompletedOnboarding": true, "settings.themePre' >"$defaults"
start_nerlo --ui-test
wait_for_docked
onboarding_gone || fail "the first-run window came back"
ls "$defaults".unreadable-* >/dev/null 2>&1 || fail "the unreadable settings file was not kept"
[ "$(settings_value settings.hasCompletedOnboarding)" = True ] || fail "onboarding is not marked complete again"
stop_nerlo
[ "$(store_query "SELECT * FROM CDUserProfile;")" = "$profile" ] ||
    fail "the stored profile changed: $(store_query 'SELECT * FROM CDUserProfile;')"

# run_again_after <what>: the store is gone or empty while the flag says onboarding was completed; the
# first run comes back, and afterwards drinks are logged again.
run_again_after() {
    start_nerlo --ui-test
    wait_until "$patience" onboarding_shown || fail "$1: the first-run window did not come back"
    grep -qF "the store holds no profile; running it again" "$log" || fail "$1: the reason was not logged"
    icon_docked && fail "$1: the tray icon docked before onboarding was complete"
    finish_first_run_as_offered
    wait_until "$patience" onboarding_gone || fail "$1: the first-run window stayed"
    wait_for_docked
    [ "$(store_query "SELECT COUNT(*) || ' ' || weightKg FROM CDUserProfile;")" = "1 70.0" ] ||
        fail "$1: the stored profile is $(store_query 'SELECT * FROM CDUserProfile;')"
    [ "$(settings_value settings.hasCompletedOnboarding)" = True ] || fail "$1: onboarding is not marked complete"
    log_with_the_key
    stop_nerlo
}

echo "== the store moved aside, and an earlier build's settings file open to others"
mv "$store" "$store.aside"
rm -f "$store-wal" "$store-shm"
chmod 0644 "$defaults"
chmod 0755 "$(dirname "$store")" "$container"
run_again_after "store removed"
expect_mode 600 "$defaults"
for folder in "$(dirname "$store")" "$container"; do expect_mode 700 "$folder"; done
[ -f "$store.aside" ] || fail "the store moved aside was touched"

echo "== a store of 0 bytes"
: >"$store"
run_again_after "empty store"

check_logs "$nerlo_failures"

echo "== the close button on the second step quits and stores nothing"
harness_cleanup
harness_pids=""
harness_init "$1"
start_notification_server
start_nerlo
wait_until "$patience" onboarding_shown || fail "the first-run window did not map on the fresh profile"
step Return
# The close button at the right end of openbox's title bar, just above the window (xwininfo, unlike xdotool,
# gives the window's own origin under a reparenting window manager).
wait_for_usable -s 580x460 "$(onboarding_window)"
read -r left top < <(xwininfo -id "$(onboarding_window)" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
xdotool mousemove $((left + 580 - 10)) $((top - 11)) click 1
status=0
# Ended, and not yet reaped: a zombie still answers kill -0.
nerlo_ended() { ! kill -0 "$nerlo_pid" 2>/dev/null || ps -o stat= -p "$nerlo_pid" | grep -q Z; }
wait_until "$patience" nerlo_ended || fail "Nerlo did not end after the close button"
wait "$nerlo_pid" || status=$?
nerlo_pid=""
[ "$status" -eq 0 ] || fail "the close button ended Nerlo with $status"
[ "$(store_query "SELECT COUNT(*) FROM CDUserProfile;")" = 0 ] || fail "a profile was stored"
[ "$(settings_value settings.hasCompletedOnboarding)" != True ] || fail "onboarding was marked complete"
check_logs "$nerlo_failures"
echo "PASS"
