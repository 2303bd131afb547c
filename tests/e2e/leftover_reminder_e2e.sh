#!/usr/bin/env bash
# A reminder on screen when Nerlo is killed (kill -9, as a crash ends it) keeps buttons that reach no one: the
# next start takes it back from the notification server, which still shows it. Nerlo reminds at its first
# tick, five minutes after it starts; the run's clock is put in the middle of the day, away from the quiet
# hours, so that tick finds the user behind the day's pace.
# Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh tests/e2e/leftover_reminder_e2e.sh \
#       <path of Nerlo>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
record="$XDG_RUNTIME_DIR/studio.quendrel.Nerlo/reminders-on-screen.json"

# Noon, or the hour after it, in a zone of whole hours (Etc/GMT+N is N hours behind UTC).
offset=$(($(date -u +%-H) - 12))
if [ "$offset" -eq 0 ]; then export TZ=Etc/GMT; else export TZ=$(printf 'Etc/GMT%+d' "$offset"); fi

# The server shows buttons: a reminder goes out with its four actions.
start_notification_server "actions body"
start_tray
make_store
complete_onboarding

start_nerlo --ui-test
echo "== the first tick reminds (five minutes after the start)"
wait_for_line "$log" "Scheduled reminder id=" 420 || fail "Nerlo did not remind"
[ "$(count_lines "$notification_calls" " Notify ")" -eq 1 ] || fail "expected one notification on screen"
grep -qF '"LOG_GLASS"' "$notification_calls" || fail "the reminder went out without its buttons"
# The server numbers from 1: that is the reminder's id. The record holds it once the server has answered.
wait_until 10 grep -qF '"ids":[1]' "$record" || fail "the reminder on screen was not recorded"

echo "== killed, with the reminder on screen"
kill -KILL "$nerlo_pid"
wait "$nerlo_pid" 2>/dev/null || true
nerlo_pid=""
! grep -qF " CloseNotification " "$notification_calls" || fail "something closed the reminder before the restart"

echo "== the next start takes it back"
start_nerlo --ui-test
wait_until 20 grep -qE ' CloseNotification 1$' "$notification_calls" ||
    fail "the reminder the killed Nerlo left on screen was not taken back"
wait_until 10 test ! -e "$record" || fail "the record of the reminder taken back is still there"
wait_for_line "$log" "Took back the reminders an earlier run left on screen: 1" 10 || fail "the log does not say so"
stop_nerlo
check_logs "$nerlo_failures"
echo PASS
