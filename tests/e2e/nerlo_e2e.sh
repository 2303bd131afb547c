#!/usr/bin/env bash
# The real Nerlo in a private desktop: start-up with and without a completed onboarding, the single
# instance and its hand-off, links through the installed .desktop file and xdg-open, SIGTERM and SIGKILL.
# Run it on a private bus and X server, with no tray host:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/nerlo_e2e.sh <path of Nerlo> <folder of the desktop files>
set -euo pipefail
nerlo=$(realpath "$1")
desktop_folder=$(realpath "$2")

# HOME and the XDG folders in a fresh temporary folder: nothing of the user's is read or written.
root=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-e2e-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME="$root/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$root/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
export QT_QPA_PLATFORM=xcb
export QT_LOGGING_RULES="studio.quendrel.*.debug=true"
store="$XDG_DATA_HOME/Nerlo/Nerlo.sqlite"
defaults="$XDG_CONFIG_HOME/studio.quendrel/Nerlo.json"
log=""
nerlo_pid=""

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$log" ] && [ -f "$log" ]; then
        echo "--- $log" >&2
        sed 's/^/  | /' "$log" >&2
    fi
    [ -n "$nerlo_pid" ] && kill -KILL "$nerlo_pid" 2>/dev/null
    exit 1
}

# Polls a log to a deadline: Nerlo runs in its own process, there is nothing to wait on but its output.
wait_for_line() {
    local file=$1 text=$2 deadline=$((SECONDS + ${3:-30}))
    until grep -qF -- "$text" "$file" 2>/dev/null; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

count_lines() { grep -cF -- "$2" "$1" 2>/dev/null || true; }

start_nerlo() {
    log=$1
    shift
    "$nerlo" "$@" >"$log" 2>&1 &
    nerlo_pid=$!
    wait_for_line "$log" "Nerlo launched" || fail "Nerlo did not launch"
    wait_for_line "$log" "Event loop running" || fail "Nerlo did not reach its event loop"
}

# A second start hands its links over and ends with 0; by then the first has handled them.
hand_over() {
    local out="$XDG_RUNTIME_DIR/second.log"
    timeout 30 "$nerlo" "$@" >"$out" 2>&1 || fail "a second start with '$*' ended with $? ($(cat "$out"))"
    grep -qF "Nerlo launched" "$out" && fail "a second start with '$*' started a second Nerlo"
    kill -0 "$nerlo_pid" 2>/dev/null || fail "the first Nerlo ended"
    return 0
}

terminate_nerlo() {
    kill -TERM "$nerlo_pid"
    local status=0
    wait "$nerlo_pid" || status=$?
    nerlo_pid=""
    [ "$status" -eq 0 ] || fail "SIGTERM ended Nerlo with $status"
}

echo "== a fresh profile starts and installs nothing"
start_nerlo "$XDG_RUNTIME_DIR/fresh.log"
hand_over "nerlo://open"
[ "$(count_lines "$log" "DayBoundaryService starting")" -eq 0 ] || fail "the fresh profile installed services"
[ "$(count_lines "$log" "asks for the popover")" -eq 0 ] || fail "a link was taken before installation"
terminate_nerlo

echo "== a completed onboarding installs the running application and drains a drink parked before"
# What a finished onboarding leaves: its flag and the profile (the first run made the store).
mkdir -p "$(dirname "$defaults")"
printf '{"settings.hasCompletedOnboarding": true}\n' >"$defaults"
now_ms=$(($(date +%s) * 1000))
sqlite3 "$store" "INSERT INTO CDUserProfile VALUES ('0D5B6E2A-8C1F-4E55-9C0B-6A1D2F3E4B5C', 70, 30, 'female', \
    'moderate', 'ml', 4, 'automatic', 0, $now_ms, $now_ms);"
parked_id=6F1C7C0E-4B7E-4D8A-9A53-2C1D0B9E8F17
pending="$XDG_DATA_HOME/QUENDREL.studio.quendrel.Nerlo/pending-logs"
mkdir -p "$pending"
printf '{"id":"%s","amountMl":330,"hydrationCoefficient":1,"presetName":"Glass","presetIcon":"G","requestedAt":"%s"}\n' \
    "$parked_id" "$(date -u -d '-5 minutes' +%Y-%m-%dT%H:%M:%SZ)" >"$pending/$parked_id.json"
start_nerlo "$XDG_RUNTIME_DIR/complete.log"
wait_for_line "$log" "DayBoundaryService starting" || fail "the running application was not installed"
deadline=$((SECONDS + 30))
until [ ! -e "$pending/$parked_id.json" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the parked drink was not drained"
    sleep 0.1
done
[ "$(sqlite3 "$store" "SELECT amountMl FROM CDHydrationLog WHERE source = 'widget';")" = "330.0" ] ||
    fail "the parked drink is not in the store"

echo "== a second start hands its link over"
hand_over "nerlo://open"
wait_for_line "$log" "Link nerlo://open asks for the popover" 10 || fail "the link did not reach the first Nerlo"
hand_over "NERLO://open"
hand_over "https://x"
hand_over
[ "$(count_lines "$log" "asks for the popover")" -eq 1 ] || fail "a link of another scheme was taken"

echo "== xdg-open reaches the running Nerlo through the installed .desktop file"
mkdir -p "$XDG_DATA_HOME/applications"
cp "$desktop_folder/studio.quendrel.Nerlo.desktop" "$XDG_DATA_HOME/applications/"
update-desktop-database "$XDG_DATA_HOME/applications" >/dev/null 2>&1 || true
xdg-mime default studio.quendrel.Nerlo.desktop x-scheme-handler/nerlo
[ "$(xdg-mime query default x-scheme-handler/nerlo)" = "studio.quendrel.Nerlo.desktop" ] ||
    fail "the scheme handler was not registered"
PATH="$(dirname "$nerlo"):$PATH" timeout 30 xdg-open "nerlo://from-xdg-open" ||
    fail "xdg-open ended with $?"
wait_for_line "$log" "Link nerlo://from-xdg-open asks for the popover" 10 ||
    fail "xdg-open did not reach the running Nerlo"

echo "== after SIGKILL the next start takes the lock over"
kill -KILL "$nerlo_pid"
wait "$nerlo_pid" 2>/dev/null || true
start_nerlo "$XDG_RUNTIME_DIR/after-kill.log"
hand_over "nerlo://again"
wait_for_line "$log" "Link nerlo://again asks for the popover" 10 || fail "the new Nerlo did not take the hand-off"

echo "== SIGTERM ends Nerlo cleanly"
terminate_nerlo
[ "$(sqlite3 "$store" 'PRAGMA integrity_check;')" = "ok" ] || fail "the store fails its integrity check"
[ "$(sqlite3 "$store" "SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'widget';")" = "1" ] ||
    fail "the store lost the drained drink"
crashes="$XDG_DATA_HOME/quendrel-kit/studio.quendrel.Nerlo/crashes"
[ -z "$(ls -A "$crashes" 2>/dev/null)" ] || fail "a crash report was written: $(ls "$crashes")"
echo "PASS"
