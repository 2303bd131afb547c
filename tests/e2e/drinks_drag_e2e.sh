#!/usr/bin/env bash
# drinks_drag_e2e.sh <user_pages_scene>
#
# Drags the third drink of the My drinks list onto the first with the pointer (press, move, release) on the
# X server the caller provides, and succeeds when the scene reports that the store has it first.
set -eu
scene=$1
# For its helpers: the press waits until the scene's window may be acted on (wait_for_usable).
. "$(dirname "$0")/tray-harness.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-drag-XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/out"
TZ=Europe/Berlin QT_QPA_PLATFORM=xcb "${under_test[@]}" "$scene" drag light en >"$dir/out" &
pid=$!
exec 3<"$dir/out"
read -r ready window first_x first_y third_x third_y <&3
if [ "$ready" != ready ]; then
    echo "the scene did not start: $ready" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi
# The page is 760 x 740; the points are the rows' centres in it.
wait_for_usable -s 760x740 "$window"
xdotool mousemove --window "$window" "$third_x" "$third_y"
xdotool mousedown 1
# Several small steps, as a hand moves: the drag starts once it passes the drag distance.
step=0
while [ $step -le 10 ]; do
    y=$((third_y + (first_y - third_y) * step / 10))
    xdotool mousemove --window "$window" "$third_x" "$y"
    step=$((step + 1))
done
xdotool mousemove --window "$window" "$first_x" "$first_y"
xdotool mouseup 1
read -r result <&3 || result="no answer"
status=0
wait "$pid" || status=$?
if [ "$result" != moved ] || [ $status -ne 0 ]; then
    echo "the drag did not reorder the list: $result (exit $status)" >&2
    exit 1
fi
echo "the third drink is first"
