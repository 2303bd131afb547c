#!/usr/bin/env bash
# SIGTERM while writes are in flight: in each round Nerlo drains a batch of parked drinks and takes a burst of
# Ctrl+Alt+L, and a SIGTERM arrives in the middle of it. Every round must end with exit status 0 and no crash
# report, every write Nerlo acknowledged must be in the store, and no parked drink may be lost or doubled.
# Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh tests/e2e/shutdown_e2e.sh <path of Nerlo>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
rounds=${NERLO_SHUTDOWN_ROUNDS:-12}
glass=3F2504E0-4F89-41D3-9A0C-0305E82C3301
parked_folder="$container/pending-logs"
crashes="$XDG_DATA_HOME/quendrel-kit/studio.quendrel.Nerlo/crashes"

# The end of a round: Nerlo gone with status 0, no report, and the store holding what it said it wrote.
check_round() {
    local round=$1 status=$2
    [ "$status" -eq 0 ] || fail "round $round: SIGTERM ended Nerlo with status $status"
    if [ -n "$(ls -A "$crashes" 2>/dev/null)" ]; then
        fail "round $round: a crash report was written: $(ls "$crashes")"
    fi
    # Each "Added" line is logged after its commit: the store holds at least those rows, across all rounds.
    acknowledged=$((acknowledged + $(count_lines "$log" "Added hydration log")))
    local rows
    rows=$(store_query "SELECT COUNT(*) FROM CDHydrationLog;")
    [ "$rows" -ge "$acknowledged" ] || fail "round $round: $acknowledged writes acknowledged, $rows stored"
    # A parked drink is stored (under its own id, once) or still parked: never lost.
    local -A stored=()
    local id missing=0
    for id in $(store_query "SELECT id FROM CDHydrationLog;"); do
        stored[$id]=1
    done
    for id in "${parked_ids[@]}"; do
        [ -f "$parked_folder/$id.json" ] || [ -n "${stored[$id]:-}" ] || missing=$((missing + 1))
    done
    [ "$missing" -eq 0 ] || fail "round $round: $missing parked drinks were lost"
}

start_notification_server
start_tray
make_store
complete_onboarding
pin_drink "$glass" Glass 250 0
acknowledged=0

for ((round = 1; round <= rounds; round++)); do
    park_drinks 25
    start_nerlo --ui-test
    # The drain has begun when the first parked drink is stored; the burst and the signal land in its middle.
    wait_for_line "$log" "Added hydration log" "$patience" || fail "round $round: nothing was drained"
    park_drinks 15
    for ((key = 0; key < 8; key++)); do
        xdotool key --clearmodifiers ctrl+alt+l
    done
    kill -TERM "$nerlo_pid"
    status=0
    wait "$nerlo_pid" || status=$?
    nerlo_pid=""
    check_round "$round" "$status"
done

echo "== a last start drains what is left, and stores every parked drink once"
start_nerlo --ui-test
# Hundreds may be left, and a busy machine drains them slowly: the drain has stalled only when no parked drink
# went for 30 s.
left=-1
while :; do
    now_left=$(find "$parked_folder" -name '*.json' | wc -l)
    [ "$now_left" -eq 0 ] && break
    if [ "$now_left" -ne "$left" ]; then
        left=$now_left
        stall_deadline=$((SECONDS + 30))
    fi
    [ "$SECONDS" -lt "$stall_deadline" ] || fail "the drain stalled with $left parked drinks left behind"
    sleep 0.1
done
stop_nerlo
check_round last 0
[ "$(store_query "SELECT COUNT(*) FROM CDHydrationLog;")" = "$acknowledged" ] ||
    fail "the store holds $(store_query "SELECT COUNT(*) FROM CDHydrationLog;") drinks, $acknowledged were acknowledged"
[ "$(store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'widget';")" = "${#parked_ids[@]}" ] ||
    fail "the store holds $(store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'widget';") parked drinks, ${#parked_ids[@]} were parked"
check_logs
echo "PASS ($rounds rounds, ${#parked_ids[@]} parked drinks, $acknowledged writes acknowledged)"
