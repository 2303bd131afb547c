#!/usr/bin/env bash
# The review prompt in the real Nerlo, in a tray desktop: onboarding done and Nerlo used on five days over
# the last month, so the prompt is due. Opening the popover counts today as a day of use. In a build with a
# server (NERLO_E2E_SERVER_BUILD=1), closing it opens the review window (420 wide, "Rate Nerlo") and counts
# one prompt, and Esc closes the window; in a build without one, where a review could never be sent, closing
# it asks for nothing and counts no prompt. Run it on a private bus and X server:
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

# The window is as tall as what it shows (without the maker's pages it links to none): found by its width and
# title.
review_window() {
    local window width height
    while read -r window width height; do
        if [ "$width" = 420 ] && [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "Rate Nerlo" ]; then
            echo "$window"
            return
        fi
    done < <(nerlo_windows)
}
review_shown() { [ -n "$(review_window)" ]; }
review_gone() { [ -z "$(review_window)" ]; }
window_size() { nerlo_windows | awk -v window="$1" '$1 == window { print $2 "x" $3; exit }'; }
defaults_hold() { python3 -c "import json,sys; d=json.load(open('$defaults')); sys.exit(d.get('$1') != $2)"; }

start_tray
start_nerlo --ui-test
wait_for_docked

echo "== opening the popover counts a day of use and asks nothing while it is open"
click_tray_icon
wait_for_popover shown
wait_until "$patience" defaults_hold quendrelkit.reviewPrompt.useDays 6 || fail "the opening counted no day of use"
review_gone || fail "the review window opened over the popover"

if [ -z "${NERLO_E2E_SERVER_BUILD:-}" ]; then
    echo "== without a server a review could never be sent: closing the popover asks for none"
    wait_for_popover_grown
    click_tray_icon
    wait_for_popover hidden
    # Said once the check after the closing found the prompt due.
    wait_for_line "$log" "names no server" || fail "the check after the popover closed did not run"
    review_gone || fail "a review window opened in a build that cannot send a review"
    defaults_hold quendrelkit.reviewPrompt.presentations None || fail "a prompt was counted"
    stop_nerlo
    check_logs "$nerlo_failures"
    echo "PASS"
    exit 0
fi

echo "== closing the popover asks for a review in a window of its own"
wait_for_popover_grown
click_tray_icon
wait_for_popover hidden
wait_until "$patience" review_shown || fail "no review window after the popover closed"
window=$(review_window)
defaults_hold quendrelkit.reviewPrompt.presentations 1 || fail "the prompt was not counted once"

echo "== Esc closes it"
xdotool windowactivate --sync "$window"
keys_to -s "$(window_size "$window")" "$window" Escape
wait_until "$patience" review_gone || fail "Esc left the review window open"
defaults_hold quendrelkit.reviewPrompt.presentations 1 || fail "closing counted another prompt"

stop_nerlo
check_logs "$nerlo_failures"
echo "PASS"
