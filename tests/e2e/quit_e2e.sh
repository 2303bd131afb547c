#!/usr/bin/env bash
# Quits at every moment end in the one orderly quit, quietly: SIGTERM while Nerlo opens its X connection (long
# before its first event-loop turn), at random moments of the first 250 ms after its main() began, and 0-50 ms
# after Ctrl+Alt+W has asked for the popover. GLib's criticals are made fatal (G_DEBUG=fatal-criticals), so a main
# context woken after it was freed aborts the round. Every round must end with status 0, no crash report and no Qt
# or GLib warning in its log, and a quit that comes before the first turn still leaves the widget's snapshot
# holding what the store holds, as any orderly quit does.
# Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh tests/e2e/quit_e2e.sh <path of Nerlo>
# NERLO_QUIT_ROUNDS sets the number of random rounds (30 unless given; 500 for a long run by hand).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
rounds=${NERLO_QUIT_ROUNDS:-30}
glass=3F2504E0-4F89-41D3-9A0C-0305E82C3301
crashes="$XDG_DATA_HOME/quendrel-kit/studio.quendrel.Nerlo/crashes"
export G_DEBUG=fatal-criticals

# Nerlo's main() has begun: it keeps SIGTERM for its event loop (a handler is in place, SigCgt's bit 15). Before
# that the dynamic loader maps and links its libraries (0.1-0.3 s on a loaded machine), and a SIGTERM then ends the
# process by default, before any of Nerlo's code has run or touched a file. Until its exec the process is the
# shell's, whose handlers are not Nerlo's.
holds_sigterm() {
    local mask
    [ "$(readlink "/proc/$nerlo_pid/exe" 2>/dev/null)" = "$nerlo" ] || return 1
    mask=$(awk '$1 == "SigCgt:" { print $2 }' "/proc/$nerlo_pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> 14) & 1))
}

# term_at_first_socket <log> <command...>: starts the command with its output in the log, sends it SIGTERM as soon as
# it has opened its first socket (Nerlo's connection to the X server, made while its application object is built),
# and ends with the command's status as a shell gives it. Polled by one process, for a loop of commands in the
# shell would find the socket only once Nerlo had reached its event loop.
term_at_first_socket() {
    /usr/bin/python3 -I -S - "$@" <<'PYTHON'
import os, signal, subprocess, sys
with open(sys.argv[1], "wb") as log:
    child = subprocess.Popen(sys.argv[2:], stdout=log, stderr=subprocess.STDOUT)
fds = f"/proc/{child.pid}/fd"
while child.poll() is None:
    try:
        if any(os.readlink(f"{fds}/{fd}").startswith("socket:") for fd in os.listdir(fds)):
            child.send_signal(signal.SIGTERM)
            break
    except OSError:
        pass
status = child.wait()
sys.exit(128 - status if status < 0 else status)
PYTHON
}

# end_round <kind> <what was sent>: SIGTERM, then the status, the crash reports and the log of the round.
end_round() {
    stop_nerlo "$1 ($2)"
    [ -z "$(ls -A "$crashes" 2>/dev/null)" ] || fail "$1 ($2): a crash report was written: $(ls "$crashes")"
    if unexpected_lines "$log" "$nerlo_failures" >&2; then
        fail "$1 ($2): unexpected lines in the log"
    fi
    tally[$1]=$((${tally[$1]:-0} + 1))
}

# A drink stored by a Nerlo that was killed before it wrote the widget's snapshot: the store holds it, the
# snapshot does not.
store_behind_snapshot() {
    local now_ms=$(($(date +%s) * 1000)) day id
    day=$(date -d '-4 hours' +%Y-%m-%d)
    id=$(</proc/sys/kernel/random/uuid)
    sqlite3 "$store" "INSERT INTO CDHydrationLog (id, timestamp, amountMl, adjustedMl, caffeineMg, source, \
        assignedDayKey, createdAt) VALUES ('${id^^}', $now_ms, 120, 120, 0, 'quickAdd', '$day', $now_ms);" ||
        fail "the drink was not stored"
}

store_total() { store_query "SELECT COALESCE(SUM(adjustedMl), 0) FROM CDHydrationLog WHERE deletedAt IS NULL;"; }

start_notification_server
start_tray
make_store
complete_onboarding
pin_drink "$glass" Glass 250 0
declare -A tally=()

echo "== Nerlo writes the widget's snapshot"
start_nerlo --ui-test
wait_until "$patience" grep -q "\"$glass\"" "$snapshot" || fail "the snapshot holds no pinned drink"
stop_nerlo

echo "== SIGTERM while the application object is being built ends in the orderly quit"
store_behind_snapshot
same_amount "$(snapshot_total)" "$(store_total)" && fail "the snapshot already holds the drink stored behind it"
log="$XDG_RUNTIME_DIR/nerlo-first-socket.log"
watch_log "$log"
status=0
term_at_first_socket "$log" "${under_test[@]}" "$nerlo" --ui-test || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM while the application object was being built ended Nerlo with status $status"
[ -z "$(ls -A "$crashes" 2>/dev/null)" ] || fail "a crash report was written: $(ls "$crashes")"
tally[building]=1
same_amount "$(snapshot_total)" "$(store_total)" ||
    fail "the snapshot holds $(snapshot_total) ml, the store $(store_total) ml: the quit left it stale"

echo "== $rounds quits: SIGTERM in the first 250 ms of main(), or 0-50 ms after Ctrl+Alt+W"
for ((round = 1; round <= rounds; round++)); do
    if ((RANDOM % 2)); then
        delay=$(printf '0.%03d' $((RANDOM % 251)))
        launch_nerlo --ui-test
        until holds_sigterm; do
            kill -0 "$nerlo_pid" 2>/dev/null || fail "Nerlo ended before its main() began"
        done
        sleep "$delay"
        end_round start "$delay s after its main() began"
    else
        delay=$(printf '0.%03d' $((RANDOM % 51)))
        start_nerlo --ui-test
        press_keys ctrl+alt+w
        sleep "$delay"
        end_round hotkey "$delay s after Ctrl+Alt+W"
    fi
done
check_logs "$nerlo_failures"
echo "PASS (${tally[building]:-0} at the first socket, ${tally[start]:-0} in the first 250 ms of main(), ${tally[hotkey]:-0} after Ctrl+Alt+W; each status 0, no critical)"
