#!/usr/bin/env bash
# Runs a command inside a private desktop: its own session bus, an Xvfb on a free display (-displayfd, never
# a fixed number, since other runs share the machine), openbox, and HOME and the XDG folders in a fresh
# temporary folder. No tray host runs.
set -euo pipefail
if [ -z "${NERLO_IN_PRIVATE_BUS:-}" ]; then
    export NERLO_IN_PRIVATE_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

root=$(mktemp -d /tmp/nerlo-e2e-XXXXXX)
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT

export HOME="$root/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$root/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE WAYLAND_DISPLAY DESKTOP_SESSION XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
export QT_QPA_PLATFORM=xcb

mkfifo "$root/display"
exec {displayfd}<>"$root/display"
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >"$root/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$displayfd" display_number
export DISPLAY=":$display_number"
openbox >"$root/openbox.log" 2>&1 &
wm_pid=$!

"$@"
