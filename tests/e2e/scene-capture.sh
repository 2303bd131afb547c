# Sourced by the screenshot scripts, inside their private X server.
#
# scene_start <command...>: starts a scene program and waits for the line it prints once its window is
# drawn; scene_pid is the program, scene_line the rest of that line (a window id, where the scene gives one).
# scene_stop: ends it.
scene_start() {
    scene_fifo=$(mktemp -u)
    mkfifo "$scene_fifo"
    "$@" >"$scene_fifo" &
    scene_pid=$!
    read -r _ scene_line <"$scene_fifo" || true
    rm -f "$scene_fifo"
}

scene_stop() {
    kill "$scene_pid"
    wait "$scene_pid" 2>/dev/null || true
}
