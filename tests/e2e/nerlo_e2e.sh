#!/usr/bin/env bash
# The real Nerlo in a private desktop: start-up with and without a completed onboarding, the single
# instance and its hand-off, a launcher's busy cursor ended for a second start, links through the installed
# .desktop file and xdg-open, SIGTERM and SIGKILL, no debug lines unless asked for, and fonts loaded and the
# popover's readied while idle, not at the first opening nor at quit. Run it on a private bus and X server, with no tray host:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/nerlo_e2e.sh <path of Nerlo> <folder of the desktop files> <path of nerlo_test_startupwatch>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
desktop_folder=$(realpath "$2")
startup_watch=$(realpath "$3")

# A second start hands its links over and ends with 0; by then the first has handled them.
second_starts=0
hand_over() {
    local out="$XDG_RUNTIME_DIR/second-$((++second_starts)).log"
    watch_log "$out"
    timeout "$patience" "$nerlo" "$@" >"$out" 2>&1 || fail "a second start with '$*' ended with $? ($(cat "$out"))"
    grep -qF "Nerlo launched" "$out" && fail "a second start with '$*' started a second Nerlo"
    kill -0 "$nerlo_pid" 2>/dev/null || fail "the first Nerlo ended"
    return 0
}

echo "== a fresh profile starts and installs nothing"
start_nerlo
hand_over "nerlo://open"
[ "$(count_lines "$log" "DayBoundaryService starting")" -eq 0 ] || fail "the fresh profile installed services"
[ "$(count_lines "$log" "asks for the popover")" -eq 0 ] || fail "a link was taken before installation"
stop_nerlo

echo "== a completed onboarding installs the running application and drains a drink parked before"
complete_onboarding
parked_id=6F1C7C0E-4B7E-4D8A-9A53-2C1D0B9E8F17
pending="$container/pending-logs"
mkdir -p "$pending"
printf '{"id":"%s","amountMl":330,"hydrationCoefficient":1,"presetName":"Glass","presetIcon":"G","requestedAt":"%s"}\n' \
    "$parked_id" "$(date -u -d '-5 minutes' +%Y-%m-%dT%H:%M:%SZ)" >"$pending/$parked_id.json"
start_nerlo
wait_for_line "$log" "DayBoundaryService starting" || fail "the running application was not installed"
wait_until "$patience" test ! -e "$pending/$parked_id.json" || fail "the parked drink was not drained"
[ "$(sqlite3 "$store" "SELECT amountMl FROM CDHydrationLog WHERE source = 'widget';")" = "330.0" ] ||
    fail "the parked drink is not in the store"

echo "== a second start hands its link over"
hand_over "nerlo://open"
wait_for_line "$log" "Link nerlo://open asks for the popover" "$patience" || fail "the link did not reach the first Nerlo"
hand_over "NERLO://open"
hand_over "https://x"
hand_over
[ "$(count_lines "$log" "asks for the popover")" -eq 1 ] || fail "a link of another scheme was taken"

echo "== a second start from a launcher ends the launcher's busy cursor"
# The desktop file promises startup notification: the launcher waits for a "remove" message with the id it
# gave the start, and the second start ends without a window, so the running Nerlo sends it.
startup_log="$XDG_RUNTIME_DIR/startup-messages.log"
"$startup_watch" >"$startup_log" 2>&1 &
harness_pids="$harness_pids $!"
wait_for_line "$startup_log" "listening" "$patience" || fail "the startup-notification watch did not start"
DESKTOP_STARTUP_ID="nerlo-e2e launcher_TIME42" hand_over
wait_for_line "$startup_log" 'remove: ID=nerlo-e2e\ launcher_TIME42' "$patience" ||
    fail "the launcher's start was not ended: $(cat "$startup_log")"

echo "== xdg-open reaches the running Nerlo through the installed .desktop file"
register_link_handler "$desktop_folder"
timeout "$patience" xdg-open "nerlo://from-xdg-open" || fail "xdg-open ended with $?"
wait_for_line "$log" "Link nerlo://from-xdg-open asks for the popover" "$patience" ||
    fail "xdg-open did not reach the running Nerlo"

if [ -n "${NERLO_E2E_OFFLINE_BUILD:-}" ]; then
    echo "== a build that sends nothing has mapped nothing of the network, the keychain or the signatures"
    for library in libQuendrelKitOnline.so libQt6Network.so libqt6keychain.so libsodium.so; do
        ! grep -qF "/$library" "/proc/$nerlo_pid/maps" || fail "the idle Nerlo has $library mapped"
    done
fi

echo "== after SIGKILL the next start takes the lock over"
kill -KILL "$nerlo_pid"
wait "$nerlo_pid" 2>/dev/null || true
start_nerlo
hand_over "nerlo://again"
wait_for_line "$log" "Link nerlo://again asks for the popover" "$patience" || fail "the new Nerlo did not take the hand-off"

echo "== SIGTERM ends Nerlo cleanly"
stop_nerlo
[ "$(sqlite3 "$store" 'PRAGMA integrity_check;')" = "ok" ] || fail "the store fails its integrity check"
[ "$(sqlite3 "$store" "SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'widget';")" = "1" ] ||
    fail "the store lost the drained drink"
echo "== with no logging rules in its environment Nerlo writes no debug line"
# The runs above turn them on (tray-harness.sh) and wait for them; this one takes the link that logged one
# there and ends: by its exit every line it wrote is in its log.
log="$XDG_RUNTIME_DIR/nerlo-no-rules.log"
watch_log "$log"
env -u QT_LOGGING_RULES "${under_test[@]}" "$nerlo" >"$log" 2>&1 &
nerlo_pid=$!
wait_for_line "$log" "Nerlo launched" || fail "Nerlo did not start"
hand_over "nerlo://open"
stop_nerlo
[ "$(count_lines "$log" "Event loop running")" -eq 0 ] || fail "a debug line was written with no rules"
[ "$(count_lines "$log" "asks for the popover")" -eq 0 ] || fail "a debug line was written with no rules"

crashes="$XDG_DATA_HOME/quendrel-kit/studio.quendrel.Nerlo/crashes"
[ -z "$(ls -A "$crashes" 2>/dev/null)" ] || fail "a crash report was written: $(ls "$crashes")"

echo "== an idle Nerlo loads its fonts and readies the popover's; its first opening reads and looks up none"
# fontconfig names each file of its configuration it reads when FC_DEBUG asks for it, and Qt's font database
# each font it looks up when its debug lines are on. With no tray and no window Nerlo has drawn no text, yet it
# loads the configuration on a thread of its own once started, so that a click waiting behind the disk does not
# wait for it, and then readies the popover's fonts while idle: the popover's first opening takes that
# configuration and those fonts, and a start that hands its link over ends without reading any (Qt's font
# database once made it read them all at quit, only to throw them away).
QT_LOGGING_RULES="$QT_LOGGING_RULES;qt.text.font.match.debug=true" FC_DEBUG=1024 start_nerlo --ui-test
wait_for_line "$log" "Font configuration loaded" || fail "the idle Nerlo did not load its font configuration"
wait_for_line "$log" "The popover's fonts are ready" || fail "the idle Nerlo did not ready the popover's fonts"
FC_DEBUG=1024 hand_over "nerlo://open"
[ "$(count_lines "$XDG_RUNTIME_DIR/second-$second_starts.log" "Loading config file")" = 0 ] ||
    fail "the start that handed its link over read the font configuration"
wait_for_line "$log" "Popover shown" || fail "the link did not open the popover"
stop_nerlo
# By its exit every line it wrote is in its log: each file read once, before the opening.
[ "$(count_lines "$log" "Loading config file")" -gt 0 ] || fail "Nerlo loaded no font configuration"
read_again=$(grep -F "Loading config file" "$log" | sort | uniq -d)
[ -z "$read_again" ] || fail "Nerlo read its font configuration again: $read_again"
looked_up=$(sed -n '/asks for the popover/,/Popover shown/p' "$log" | grep -c "^qt.text.font.match: .*::match" || true)
[ "$looked_up" = 0 ] || fail "the popover's first opening looked up $looked_up fonts"
# Asked for here, not warnings: the log's other lines are judged at the end.
sed -i '/^qt\.text\.font\.match: /d' "$log"
echo "== SIGTERM ends Nerlo at once while its fonts are still loading"
# A configuration file that is never written (a FIFO) holds the load for as long as Nerlo runs: a quit that
# waited for the load, as one right after a login could behind a busy disk, would never end.
mkfifo "$harness_root/fonts.conf"
FONTCONFIG_FILE="$harness_root/fonts.conf" start_nerlo --ui-test
kill -TERM "$nerlo_pid"
nerlo_ended() { [ ! -e "/proc/$nerlo_pid" ] || [ "$(awk '{ print $3 }' "/proc/$nerlo_pid/stat" 2>/dev/null)" = Z ]; }
wait_until "$patience" nerlo_ended || fail "SIGTERM did not end Nerlo while its fonts were loading"
status=0
wait "$nerlo_pid" || status=$?
nerlo_pid=""
[ "$status" -eq 0 ] || fail "SIGTERM ended Nerlo with $status while its fonts were loading"
check_logs
echo "PASS"
