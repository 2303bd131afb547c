#!/bin/sh
# with-x11-session.sh <command> [args...]
#
# Runs a command on a private X server: Xvfb on a display it picks itself (so tests running side by side
# never share one), one 1280x800 screen (NERLO_X11_SCREEN=1024x600 gives another), with openbox managing the windows. Both leave when the command
# ends. The command waits for the window manager itself (tests/support/X11TestWindows).
dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-x11-XXXXXX") || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 "${NERLO_X11_SCREEN:-1280x800}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
if ! read -r display <"$dir/display"; then
    cat "$dir/xvfb.log" >&2
    rm -rf "$dir"
    exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=x11
# openbox reads its defaults from /etc/xdg, never the user's own configuration.
XDG_CONFIG_HOME="$dir" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
openbox=$!
"$@"
status=$?
kill "$openbox" "$xvfb" 2>/dev/null
wait "$openbox" "$xvfb" 2>/dev/null
rm -rf "$dir"
exit $status
