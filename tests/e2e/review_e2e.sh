#!/usr/bin/env bash
# The review prompt in the real Nerlo, in a tray desktop: onboarding done and Nerlo used on five days over
# the last month, so the prompt is due. Opening the popover counts today as a day of use; closing it opens
# the review window (420 × 510, "Rate Nerlo") and counts one prompt; Esc closes the window. Run it on a
# private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh tests/e2e/review_e2e.sh <path of Nerlo>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"

start_notification_server
make_store
complete_onboarding
month_ago=$(($(date +%s) - 30 * 86400))
cat >"$defaults" <<JSON
{"settings.hasCompletedOnboarding": true,
 "quendrelkit.reviewPrompt.firstUseAt": $month_ago.5,
 "quendrelkit.reviewPrompt.lastUseDay": "2000-1-1",
 "quendrelkit.reviewPrompt.useDays": 5}
JSON

review_window() { nerlo_windows | awk '$2 == 420 && $3 == 510 { print $1; exit }'; }
review_shown() { [ -n "$(review_window)" ]; }
review_gone() { [ -z "$(review_window)" ]; }
defaults_hold() { python3 -c "import json,sys; d=json.load(open('$defaults')); sys.exit(d.get('$1') != $2)"; }

start_tray
start_nerlo --ui-test
wait_for_docked

echo "== opening the popover counts a day of use and asks nothing while it is open"
click_tray_icon
wait_for_popover shown
wait_until "$patience" defaults_hold quendrelkit.reviewPrompt.useDays 6 || fail "the opening counted no day of use"
review_gone || fail "the review window opened over the popover"

echo "== closing the popover asks for a review in a window of its own"
wait_for_popover_grown
click_tray_icon
wait_for_popover hidden
wait_until "$patience" review_shown || fail "no review window after the popover closed"
window=$(review_window)
[ "$(xdotool getwindowname "$window")" = "Rate Nerlo" ] || fail "the review window is titled $(xdotool getwindowname "$window")"
defaults_hold quendrelkit.reviewPrompt.presentations 1 || fail "the prompt was not counted once"

echo "== Esc closes it"
xdotool windowactivate --sync "$window"
keys_to -s 420x510 "$window" Escape
wait_until "$patience" review_gone || fail "Esc left the review window open"
defaults_hold quendrelkit.reviewPrompt.presentations 1 || fail "closing counted another prompt"

stop_nerlo
check_logs "$nerlo_failures"
echo "PASS"
