#!/usr/bin/env bash
# The widget's total after a drain cut short: Nerlo drains the drinks the widget parked and ends in the middle,
# by kill -9 or by SIGTERM (a logout), at several points of the drain. Each time the desktop widget, started on
# the files left behind, must show the store's total and the drinks still parked that the store does not hold,
# each drink once; after a SIGTERM the snapshot alone must hold every drink stored. Run it on a private bus and
# X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/widget_drain_e2e.sh <path of Nerlo> <path of NerloWidget>
# NERLO_WIDGET_DRAIN_CUTS lists the cuts, "<signal>:<drinks handed off>" each; every round first parks drinks
# until NERLO_WIDGET_DRAIN_PARKED (150) are parked.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
widget=$(realpath "$2")
cuts=${NERLO_WIDGET_DRAIN_CUTS:-"KILL:0 KILL:40 KILL:120 TERM:0 TERM:40 TERM:120"}
parked_count=${NERLO_WIDGET_DRAIN_PARKED:-150}
glass=3F2504E0-4F89-41D3-9A0C-0305E82C3301
parked_folder="$container/pending-logs"

parked_files() { find "$parked_folder" -name '*.json' | wc -l; }
handed_off() { count_lines "$log" "handed off by the widget"; }

# shown: the total the widget shows on the files as they are, read from the log of a NerloWidget started on
# them (each in a log of its own, so that no earlier one is read).
widget_round=0
read_widget_total() {
    local widget_log="$XDG_RUNTIME_DIR/widget-$((++widget_round)).log" pid status=0
    watch_log "$widget_log"
    QT_LOGGING_RULES="studio.quendrel.Nerlo.widget.debug=true" "${under_test[@]}" "$widget" >"$widget_log" 2>&1 &
    pid=$!
    wait_until "$patience" grep -q "Showing the .* entry" "$widget_log" || {
        log=$widget_log
        fail "the widget showed nothing"
    }
    shown=$(grep -o "Showing the ready entry of [^,]*, total [0-9.e+]* ml" "$widget_log" | head -n1 | awk '{print $(NF-1)}')
    kill -TERM "$pid"
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ] || [ -z "$shown" ]; then
        log=$widget_log
        fail "the widget showed \"${shown:-no total}\" and SIGTERM ended it with status $status"
    fi
}

# What the store holds and what is still parked that it does not: "<store total> <parked, not stored>".
store_and_parked() {
    local -A stored=()
    local id unstored=0
    for id in $(store_query "SELECT id FROM CDHydrationLog;"); do
        stored[$id]=1
    done
    for id in $(find "$parked_folder" -name '*.json' -printf '%f\n'); do
        id=${id%.json}
        [ -n "${stored[$id]:-}" ] || unstored=$((unstored + 100))
    done
    echo "$(store_query "SELECT COALESCE(SUM(adjustedMl), 0) FROM CDHydrationLog WHERE deletedAt IS NULL;") $unstored"
}

start_notification_server
start_tray
make_store
complete_onboarding
pin_drink "$glass" Glass 250 0

echo "== Nerlo writes the widget's snapshot"
start_nerlo --ui-test
wait_until "$patience" grep -q "\"$glass\"" "$snapshot" || fail "the snapshot holds no pinned drink"
stop_nerlo

echo "== cut by cut: the widget shows the store's total and the drinks still parked, each once"
printf '%-6s %-8s %-8s %-8s %-9s %-9s %-9s %s\n' signal handed stored parked store_ml unstored widget_ml snapshot_ml
for cut in $cuts; do
    signal=${cut%%:*} after=${cut#*:}
    park_drinks $((parked_count - $(parked_files)))
    start_nerlo --ui-test
    if [ "$after" -gt 0 ]; then
        # Followed as the lines are written, so that the cut falls close to the count asked for: a drink takes
        # a few milliseconds.
        # (Counted, not sent to /dev/null: there grep reads on to the end of its input.)
        reached=$(timeout "$patience" grep -m "$after" -cF "handed off by the widget" \
            < <(tail -n +1 -f --pid="$nerlo_pid" "$log")) || true
        [ "$reached" = "$after" ] || fail "the drain did not reach $after drinks"
    fi
    kill -"$signal" "$nerlo_pid"
    status=0
    wait "$nerlo_pid" || status=$?
    nerlo_pid=""
    if [ "$signal" = TERM ]; then
        [ "$status" -eq 0 ] || fail "SIGTERM ended Nerlo with status $status"
    fi
    handed=$(handed_off)
    read -r store_ml unstored_ml <<<"$(store_and_parked)"
    read_widget_total
    left=$(snapshot_total)
    printf '%-6s %-8s %-8s %-8s %-9s %-9s %-9s %s\n' "$signal" "$handed" \
        "$(store_query 'SELECT COUNT(*) FROM CDHydrationLog;')" "$(parked_files)" "$store_ml" "$unstored_ml" "$shown" "$left"
    same_amount "$shown" "$(awk -v a="$store_ml" -v b="$unstored_ml" 'BEGIN { print a + b }')" ||
        fail "after $cut the widget shows $shown ml: the store holds $store_ml ml and $unstored_ml ml are parked, not stored"
    if [ "$signal" = TERM ]; then
        same_amount "$left" "$store_ml" || fail "after $cut the snapshot holds $left ml of the $store_ml ml stored"
    fi
done

echo "== a last start drains what is left; every parked drink is stored once and counted once"
start_nerlo --ui-test
wait_until "$patience" sh -c "[ \$(find '$parked_folder' -name '*.json' | wc -l) -eq 0 ]" ||
    fail "$(parked_files) parked drinks were left behind"
stop_nerlo
[ "$(store_query "SELECT COUNT(DISTINCT id) || ' ' || COUNT(*) FROM CDHydrationLog WHERE source = 'widget';")" = \
    "${#parked_ids[@]} ${#parked_ids[@]}" ] ||
    fail "the store holds $(store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'widget';") of ${#parked_ids[@]} parked drinks"
read_widget_total
same_amount "$shown" "$((${#parked_ids[@]} * 100))" || fail "the widget shows $shown ml of $((${#parked_ids[@]} * 100)) ml"
check_logs "$nerlo_failures"
echo "PASS (${#parked_ids[@]} parked drinks, cuts: $cuts)"
