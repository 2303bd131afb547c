#!/usr/bin/env bash
# A start that cannot go on: a truncated store, a store whose middle pages are damaged, a store written by a
# newer Nerlo, a full disk (a small tmpfs, filled, mounted over the store's folder in a mount namespace of its
# own), a private runtime folder that another user holds, and no data folder at all (HOME unset). Each start
# must show the start-failure window naming the kind of failure (closed from the keyboard or with the mouse,
# in English, German and Japanese, light and dark), end with a failure status rather than a signal, leave the
# store file's bytes as they were and write no crash report. SIGTERM while the window is up, as a session
# manager sends at logout, ends Nerlo at once with status 1. A store that refuses a drink after it opened (a
# trigger stands in for a damaged page) makes the popover say so, once. Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/store_open_e2e.sh <path of Nerlo> [<folder for the screenshots>]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"

crashes() { ls -A "$XDG_DATA_HOME/quendrel-kit/studio.quendrel.Nerlo/crashes" 2>/dev/null || true; }
message_window() { find_windows --onlyvisible --pid "$nerlo_pid" --name '^Nerlo$' | head -n 1; }
message_gone() { [ -z "$(message_window)" ]; }
message_shown() { [ -n "$(message_window)" ]; }
# Ended, and not yet reaped: a zombie still answers kill -0.
nerlo_ended() { ! kill -0 "$nerlo_pid" 2>/dev/null || ps -o stat= -p "$nerlo_pid" | grep -q Z; }

# settings <theme> <language>: what the user chose, which the message follows.
settings() {
    mkdir -p "$(dirname "$defaults")"
    printf '{"settings.themePreference": "%s", "appLanguage": "%s"}\n' "$1" "$2" >"$defaults"
}

# window_grew <window> <height before>: the window is taller than it was (the details unfolded).
window_grew() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$HEIGHT" -gt "$2" ]
}

# start_failure <name> return|escape|click|sigterm <kind> [<command>...]: starts Nerlo (through the command
# given, such as env, when there is one), waits for the start-failure window, saves it folded and unfolded,
# closes it the way given and checks that Nerlo ended with a failure status, having named the kind of failure.
start_failure() {
    local name=$1 close=$2 kind=$3 status=0 window X Y WIDTH HEIGHT SCREEN
    shift 3
    log="$XDG_RUNTIME_DIR/nerlo-$name.log"
    watch_log "$log"
    "$@" "${under_test[@]}" "$nerlo" >"$log" 2>&1 &
    nerlo_pid=$!
    wait_until "$patience" message_shown || fail "$name: no start-failure window"
    window=$(message_window)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    if [ -n "$shots" ] && [ "$close" != sigterm ]; then
        wait_for_usable "$window"
        screenshot "$shots/store-open-$name.png" "$window"
        # From the keyboard, as a person without a mouse would: past "Show Folder" to "Details", unfolded.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        if [ "$kind" = "no data folder" ]; then keys_to "$window" Tab space; else
            keys_to "$window" Tab Tab space; fi
        wait_until "$patience" window_grew "$window" "$HEIGHT" || fail "$name: the details did not unfold"
        wait_for_usable "$window"
        screenshot "$shots/store-open-$name-details.png" "$window"
    fi
    case $close in
    return) keys_to "$window" Return ;;
    escape) keys_to "$window" Escape ;;
    click)
        # Quit sits at the bottom right of the card, inside the window's margins and the card's own: placed
        # by the window's size once it holds.
        wait_for_usable "$window"
        eval "$(xdotool getwindowgeometry --shell "$window")"
        click_in -s "${WIDTH}x$HEIGHT" "$window" $((WIDTH - 60)) $((HEIGHT - 68))
        ;;
    sigterm)
        kill -TERM "$nerlo_pid"
        # It ends by itself, the window closed without the user: nothing waits for an answer that cannot come.
        wait_until "$patience" nerlo_ended || fail "$name: SIGTERM did not end Nerlo"
        ;;
    esac
    wait_until "$patience" message_gone ||
        fail "$name: the message did not close"
    wait "$nerlo_pid" || status=$?
    nerlo_pid=""
    [ "$status" -ne 0 ] || fail "$name: Nerlo ended with status 0"
    [ "$status" -lt 128 ] || fail "$name: Nerlo ended by signal $((status - 128))"
    [ "$close" != sigterm ] || [ "$status" -eq 1 ] || fail "$name: SIGTERM ended Nerlo with $status"
    [ -z "$(crashes)" ] || fail "$name: a crash report was written: $(crashes)"
    grep -qF "Nerlo cannot start ($kind): " "$log" || fail "$name: the failure was not named as \"$kind\""
}

# failing_start <name> return|escape|click|sigterm <kind>: starts Nerlo on the store as it is, and checks
# the start's failure and that the store was left as it was.
failing_start() {
    local before
    before=$(sha256sum <"$store")
    start_failure "$@"
    [ "$(sha256sum <"$store")" = "$before" ] || fail "$1: the store file changed"
    grep -qF "Unresolved Core Data error: " "$log" || fail "$1: the failure was not logged"
    grep -qF "Nerlo cannot start: the store at $store cannot be opened" "$log" || fail "$1: no line names the store"
}

# refused_later <theme> <language>: Nerlo runs on a good store with a pinned drink and its popover open; then
# the store refuses every new drink. The log key's drink fails, and the popover tells the user, once.
second_drink_refused() { [ "$(count_lines "$log" "HydrationLogRepository error: ")" -ge 2 ]; }
refused_later() {
    cp "$harness_root/good.sqlite" "$store"
    complete_onboarding
    printf '{"settings.hasCompletedOnboarding": true, "settings.themePreference": "%s", "appLanguage": "%s"}\n' \
        "$1" "$2" >"$defaults"
    pin_drink 5A0C1E2B-3D4F-4A6B-8C7D-9E0F1A2B3C4D Glass 250 0
    start_nerlo --ui-test
    press_keys ctrl+alt+w
    wait_for_popover shown
    store_query "CREATE TRIGGER refuse BEFORE INSERT ON CDHydrationLog BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"
    press_keys ctrl+alt+l
    wait_for_line "$log" "Telling the user that the store failed" "$patience" || fail "refused: the popover said nothing"
    if [ -n "$shots" ]; then
        # Drawn and still: the notice comes in over a quarter of a second.
        wait_for_usable "$(popover_window)"
        screenshot "$shots/store-refused-$2-$1.png" "$(popover_window)"
    fi
    press_keys ctrl+alt+l
    wait_until "$patience" second_drink_refused || fail "refused: the second drink's failure was not logged"
    sleep 0.5
    [ "$(count_lines "$log" "Telling the user that the store failed")" = 1 ] || fail "refused: told more than once"
    [ "$(today_rows)" = 0 ] || fail "refused: a drink was stored"
    stop_nerlo
}

# Inside the mount namespace: the store's folder is a small tmpfs holding a good store and nothing but a
# filler beside it, so the disk is full.
if [ "${1:-}" = "--full-disk" ]; then
    nerlo=$2 shots=$3
    trap '[ -z "$nerlo_pid" ] || kill -KILL "$nerlo_pid" 2>/dev/null || true' EXIT
    store="$XDG_DATA_HOME/Nerlo/Nerlo.sqlite"
    defaults="$XDG_CONFIG_HOME/studio.quendrel/Nerlo.json"
    mount -t tmpfs -o size=512k,mode=0700 nerlo-full-disk "$XDG_DATA_HOME/Nerlo"
    cp "$4" "$store"
    dd if=/dev/zero of="$XDG_DATA_HOME/Nerlo/filler" bs=4k 2>/dev/null || true
    failing_start full-disk-ja-dark escape "disk full"
    check_logs
    echo "full disk: message shown, status non-zero, store unchanged"
    exit 0
fi

harness_init "$1"
shots=${2:-}
start_notification_server

echo "== a good store, then a copy of it for the full disk"
make_store
cp "$store" "$harness_root/good.sqlite"

echo "== a truncated store: the window, in English and light, closed with Return"
truncate -s 1000 "$store"
settings light en
failing_start truncated-en-light return damaged

echo "== the same, in German and dark, closed with the mouse"
settings dark de
failing_start truncated-de-dark click damaged

echo "== SIGTERM while the window is up ends Nerlo at once, with status 1"
failing_start truncated-sigterm sigterm damaged

echo "== a store whose middle pages are damaged: the message, in English and light"
# Four thousand drinks make a store of a few hundred pages; the one in the middle is overwritten.
cp "$harness_root/good.sqlite" "$store"
sqlite3 "$store" "INSERT INTO CDHydrationLog (id, timestamp, amountMl, adjustedMl, caffeineMg, source, \
    assignedDayKey, createdAt) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) \
    SELECT printf('%08X-0000-4000-8000-000000000000', i), 1700000000000 + i * 60000, 250, 250, 0, 'quickAdd', \
    '2023-11-14', 1700000000000 + i * 60000 FROM n;" || fail "the drinks were not stored"
pages=$(($(stat -c %s "$store") / 4096))
[ "$pages" -gt 100 ] || fail "the store has only $pages pages"
head -c 4096 /dev/zero | tr '\0' '\245' | dd of="$store" bs=4096 seek=$((pages / 2)) count=1 conv=notrunc 2>/dev/null
settings light en
failing_start damaged-en-light return damaged
grep -qF "the store is damaged" "$log" || grep -qF "malformed" "$log" || fail "damaged: the damage was not named"
if [ -n "$shots" ]; then
    for look in "dark de" "light ja" "light fr" "light es" "light tr"; do
        set -- $look
        settings "$1" "$2"
        failing_start "damaged-$2-$1" escape damaged
    done
fi

echo "== a store written by a newer Nerlo: the window, closed with Return"
cp "$harness_root/good.sqlite" "$store"
sqlite3 "$store" "PRAGMA user_version = 99;" || fail "the store's version was not set"
for look in "light en" ${shots:+"dark de" "light ja"}; do
    set -- $look
    settings "$1" "$2"
    failing_start "newer-$2-$1" return "newer version"
done

echo "== a private runtime folder another user holds (no XDG_RUNTIME_DIR, so the one in the cache folder)"
held="$XDG_CACHE_HOME/studio.quendrel.Nerlo"
mkdir -m 0700 "$held"
chown 65534:65534 "$held"
settings light en
start_failure runtime-folder-en-light click "another user's runtime folder" env -u XDG_RUNTIME_DIR
grep -qF "$held" "$log" || fail "runtime folder: the folder was not named"
# Qt's own start warns of the environment this start is given on purpose; no other warning may show.
sed -i '/^QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to /d' "$log"
rmdir "$held"

echo "== no data folder (HOME and XDG_DATA_HOME unset): refused, and nothing made in a shared folder"
tmp_nerlo_existed=$([ -e /tmp/Nerlo ] && echo yes || true)
start_failure no-data-folder-en-light escape "no data folder" env -u HOME -u XDG_DATA_HOME
[ -n "$tmp_nerlo_existed" ] || [ ! -e /tmp/Nerlo ] || fail "no data folder: /tmp/Nerlo was made"
[ ! -e /.local/share/Nerlo ] || fail "no data folder: a store folder was made under /"

echo "== a store that refuses a drink after it opened: the popover says so, once"
refused_later light en
if [ -n "$shots" ]; then
    for look in "dark en" "light de" "dark de" "light ja" "dark ja"; do refused_later $look; done
fi

echo "== a full disk, in Japanese and dark, closed with Escape"
cp "$harness_root/good.sqlite" "$store"
settings dark ja
if unshare -rm true 2>/dev/null; then
    unshare -rm "$here/store_open_e2e.sh" --full-disk "$nerlo" "$shots" "$harness_root/good.sqlite" ||
        fail "the full-disk start failed"
else
    echo "SKIP the full disk: no mount namespace can be made here"
fi
check_logs
echo "PASS"
