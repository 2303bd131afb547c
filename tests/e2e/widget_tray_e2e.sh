#!/usr/bin/env bash
# The desktop widget with the tray application: a drink the widget parks while Nerlo is closed is drained
# into the store when Nerlo starts, the snapshot is rewritten and the widget counts the drink once; a click
# on the widget's panel opens the popover through "nerlo://open". Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/widget_tray_e2e.sh <path of Nerlo> <path of NerloWidget> <folder of the desktop files>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
widget=$(realpath "$2")
register_link_handler "$(realpath "$3")"
export QT_LOGGING_RULES="studio.quendrel.*.debug=true"
glass=3F2504E0-4F89-41D3-9A0C-0305E82C3301
widget_log="$XDG_RUNTIME_DIR/widget.log"

widget_total() { grep -o "Showing the ready entry of [^,]*, total [0-9.]* ml" "$widget_log" | tail -n1 | awk '{print $(NF-1)}'; }
widget_shows() { [ "$(widget_total)" = "$1" ]; }
parked_files() { ls "$container/pending-logs" 2>/dev/null | wc -l; }

start_notification_server
start_tray
make_store
complete_onboarding
pin_drink "$glass" Glass 250 0

echo "== Nerlo writes the widget's snapshot with the pinned drink, then closes"
start_nerlo --ui-test
wait_until "$patience" grep -q "\"$glass\"" "$snapshot" || fail "the snapshot holds no pinned drink"
stop_nerlo

echo "== the widget parks a drink while Nerlo is closed and counts it at once"
watch_log "$widget_log"
"${under_test[@]}" "$widget" >"$widget_log" 2>&1 &
widget_pid=$!
harness_pids="$harness_pids $widget_pid"
wait_until "$patience" widget_shows 0 || fail "the widget did not show the snapshot ($(widget_total))"
widget_window() { find_windows --onlyvisible --pid "$widget_pid" | head -n 1; }
widget_shown() { [ -n "$(widget_window)" ]; }
wait_until "$patience" widget_shown || fail "no widget window"
widget_window=$(widget_window)
# Times are kept to the second, and a drink parked in the snapshot's own second counts as in it already: the
# chip is clicked once that second has passed, as it has for anyone who clicks after Nerlo has closed.
updated=$(grep -o '"updatedAt": *"[^"]*"' "$snapshot" | cut -d'"' -f4)
wait_until "$patience" sh -c "[ \$(date -u +%s) -gt \$(date -u -d '$updated' +%s) ]" || fail "the snapshot's time $updated is ahead"
# The small widget is 170 x 170; its one chip spans the bottom row, 12 from the edges and 32 tall.
click_in -s 170x170 -f none "$widget_window" 85 142
wait_until "$patience" sh -c "[ -n \"\$(ls '$container/pending-logs' 2>/dev/null)\" ]" || fail "the chip parked nothing"
[ "$(parked_files)" -eq 1 ] || fail "the chip parked $(parked_files) files"
wait_until "$patience" widget_shows 250 || fail "the widget's total did not rise to 250 ($(widget_total))"
[ "$(store_query 'SELECT COUNT(*) FROM CDHydrationLog;')" = 0 ] || fail "the closed Nerlo stored the drink"

echo "== Nerlo starts, drains the parked drink and rewrites the snapshot; the widget counts it once"
shown_before=$(count_lines "$widget_log" "Showing the ready entry")
start_nerlo --ui-test
wait_until "$patience" sh -c "[ -z \"\$(ls '$container/pending-logs' 2>/dev/null)\" ]" || fail "the parked drink was not drained"
[ "$(store_query "SELECT COUNT(*) || ' ' || SUM(amountMl) || ' ' || source FROM CDHydrationLog;")" = "1 250.0 widget" ] ||
    fail "the store does not hold the drink once: $(store_query 'SELECT amountMl, source FROM CDHydrationLog;')"
wait_until "$patience" grep -Eq '"todayTotalMl": ?250' "$snapshot" || fail "the snapshot was not rewritten"
# The widget reloads on the rewrite; the drink, now in the snapshot, is no longer added on top.
widget_reloaded() { [ "$(count_lines "$widget_log" "Showing the ready entry")" -gt "$shown_before" ]; }
wait_until "$patience" widget_reloaded || fail "the widget did not reload after the drain"
wait_until "$patience" widget_shows 250 || fail "the widget shows $(widget_total) after the drain"
if grep -q "Showing the ready entry .* total 500 ml" "$widget_log"; then
    fail "the widget counted the drink twice"
fi

echo "== a click on the widget's panel opens the popover"
popover_hidden || fail "the popover was open before the click"
click_in -s 170x170 -f none "$widget_window" 85 40
wait_for_popover shown
wait_for_line "$log" "Link nerlo://open asks for the popover" "$patience" || fail "the link did not reach Nerlo"
[ "$(store_query 'SELECT COUNT(*) FROM CDHydrationLog;')" = 1 ] || fail "the panel click logged a drink"

stop_nerlo
check_logs '^studio\.quendrel\.Nerlo\.widget: .*(could not|ignored|Failed)'
echo "PASS"
