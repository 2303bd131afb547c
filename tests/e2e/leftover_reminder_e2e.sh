#!/usr/bin/env bash
# A reminder on screen when Nerlo is killed (kill -9, as a crash ends it) keeps buttons that reach no one: the
# next start takes it back from the notification server, which still shows it. The killed run is played by
# the script: it posts a reminder with the buttons Nerlo's have and leaves the record a run keeps of the
# reminders it has on screen, naming this bus and this server, as a run that never got to quit leaves it.
# (Nerlo's own first reminder comes five minutes after its start; how a run keeps that record is the
# notification service's tests' to show.)
# Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh tests/e2e/leftover_reminder_e2e.sh \
#       <path of Nerlo>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
folder="$XDG_RUNTIME_DIR/studio.quendrel.Nerlo"
record="$folder/reminders-on-screen.json"

bus_call() {
    gdbus call --session --dest "$1" --object-path "$2" --method "$3" "${@:4}"
}

start_notification_server "actions body"
start_tray
make_store
complete_onboarding

echo "== a killed run left a reminder on screen"
reply=$(bus_call org.freedesktop.Notifications /org/freedesktop/Notifications org.freedesktop.Notifications.Notify \
    Nerlo 0 "" "Time for a glass" "" \
    '["LOG_GLASS", "Log Glass", "SNOOZE_30", "Snooze 30 min"]' '{"category": <"NERLO_REMINDER">}' -- -1)
id=$(sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' <<<"$reply")
[ -n "$id" ] || fail "the notification server gave no id: $reply"
bus=$(bus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId | sed -n "s/^('\(.*\)',)$/\1/p")
server=$(bus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetNameOwner \
    org.freedesktop.Notifications | sed -n "s/^('\(.*\)',)$/\1/p")
[ -n "$bus" ] && [ -n "$server" ] || fail "cannot name the bus ($bus) or the server ($server)"
mkdir -p -m 0700 "$folder"
(umask 077 && printf '{"bus":"%s","server":"%s","ids":[%s]}' "$bus" "$server" "$id" >"$record")

echo "== the next start takes it back"
start_nerlo --ui-test
wait_until 60 grep -qE " CloseNotification $id\$" "$notification_calls" ||
    fail "the reminder the killed Nerlo left on screen was not taken back"
wait_until 60 test ! -e "$record" || fail "the record of the reminder taken back is still there"
wait_for_line "$log" "Took back the reminders an earlier run left on screen: 1" 60 || fail "the log does not say so"
stop_nerlo
check_logs "$nerlo_failures"
echo PASS
