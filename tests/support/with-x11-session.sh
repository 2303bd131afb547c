#!/bin/sh
# with-x11-session.sh <command> [args...]
#
# Runs a command on a private X server: Xvfb on a display it picks itself (so tests running side by side
# never share one), one 1280x800 screen (NERLO_X11_SCREEN=1024x600 gives another), with openbox managing the
# windows. Both leave when the command ends. The command starts once openbox has announced itself: a window
# mapped while it is still starting is taken over half-way (a loaded machine starts it late), and what the
# command expects of a managed window never comes. NERLO_E2E_PREFIX, a command the server starts through
# (tests/e2e/tray-harness.sh), may pin it to a core of its own.
dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-x11-XXXXXX") || exit 1
mkfifo "$dir/display" || exit 1
${NERLO_E2E_PREFIX:-} Xvfb -displayfd 3 -screen 0 "${NERLO_X11_SCREEN:-1280x800}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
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
# _NET_SUPPORTING_WM_CHECK on the root names a window that names itself too, once openbox redirects the
# windows' mapping. Polled to a deadline that only a machine that has stalled would reach.
managed() {
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check"
}
tries=0
until managed; do
    tries=$((tries + 1))
    if [ $tries -ge 1200 ] || ! kill -0 "$openbox" 2>/dev/null; then
        echo "with-x11-session: openbox did not start" >&2
        cat "$dir/openbox.log" >&2
        kill "$openbox" "$xvfb" 2>/dev/null
        wait "$openbox" "$xvfb" 2>/dev/null
        rm -rf "$dir"
        exit 1
    fi
    sleep 0.1
done
"$@"
status=$?
kill "$openbox" "$xvfb" 2>/dev/null
wait "$openbox" "$xvfb" 2>/dev/null
rm -rf "$dir"
exit $status
