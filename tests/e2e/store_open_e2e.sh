#!/usr/bin/env bash
# A store that cannot be opened at start: a truncated store, and a full disk (a small tmpfs, filled, mounted
# over the store's folder in a mount namespace of its own). Each start must show the message window (closed
# from the keyboard or with the mouse, in English, German and Japanese, light and dark), end with a failure
# status rather than a signal, leave the store file's bytes as they were and write no crash report. Run it on
# a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/store_open_e2e.sh <path of Nerlo> [<folder for the screenshots>]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"

crashes() { ls -A "$XDG_DATA_HOME/quendrel-kit/studio.quendrel.Nerlo/crashes" 2>/dev/null || true; }
message_window() { xdotool search --onlyvisible --pid "$nerlo_pid" --name '^Nerlo$' 2>/dev/null | head -n 1; }
message_shown() { [ -n "$(message_window)" ]; }

# settings <theme> <language>: what the user chose, which the message follows.
settings() {
    mkdir -p "$(dirname "$defaults")"
    printf '{"settings.themePreference": "%s", "appLanguage": "%s"}\n' "$1" "$2" >"$defaults"
}

# failing_start <name> return|escape|click: starts Nerlo on the store as it is, closes the message the way
# given, and checks how Nerlo ended and what it left.
failing_start() {
    local name=$1 close=$2 before status=0 window X Y WIDTH HEIGHT SCREEN
    before=$(sha256sum <"$store")
    log="$XDG_RUNTIME_DIR/nerlo-$name.log"
    watch_log "$log"
    "$nerlo" >"$log" 2>&1 &
    nerlo_pid=$!
    wait_until 30 message_shown || fail "$name: no message window"
    window=$(message_window)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    [ -z "$shots" ] || screenshot "$shots/store-open-$name.png" "$window"
    case $close in
    return) xdotool key --clearmodifiers Return ;;
    escape) xdotool key --clearmodifiers Escape ;;
    click)
        # The one button sits at the bottom right of the message.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove --window "$window" $((WIDTH - 55)) $((HEIGHT - 28)) click 1
        ;;
    esac
    wait_until 10 sh -c "[ -z \"\$(xdotool search --onlyvisible --pid $nerlo_pid --name '^Nerlo\$' 2>/dev/null)\" ]" ||
        fail "$name: the message did not close"
    wait "$nerlo_pid" || status=$?
    nerlo_pid=""
    [ "$status" -ne 0 ] || fail "$name: Nerlo ended with status 0"
    [ "$status" -lt 128 ] || fail "$name: Nerlo ended by signal $((status - 128))"
    [ "$(sha256sum <"$store")" = "$before" ] || fail "$name: the store file changed"
    [ -z "$(crashes)" ] || fail "$name: a crash report was written: $(crashes)"
    grep -qF "Unresolved Core Data error: " "$log" || fail "$name: the failure was not logged"
    grep -qF "Nerlo cannot start: the store at $store cannot be opened" "$log" || fail "$name: no line names the store"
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
    failing_start full-disk-ja-dark escape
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

echo "== a truncated store: the message, in English and light, closed with Return"
truncate -s 1000 "$store"
settings light en
failing_start truncated-en-light return

echo "== the same, in German and dark, closed with the mouse"
settings dark de
failing_start truncated-de-dark click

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
