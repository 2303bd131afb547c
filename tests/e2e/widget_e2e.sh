#!/usr/bin/env bash
# widget_e2e.sh <NerloWidget> [<folder>]
#
# The desktop widget end to end, run inside with-x11-session.sh (Xvfb + openbox) and a private session
# bus, with HOME and the XDG folders in a temporary folder: a snapshot with one pinned drink is in the
# shared folder, xdotool clicks the widget's chip, and the parked file must appear and the widget's total
# rise by the drink at once (read from its debug lines). Then Medium, chosen from its menu at its first
# place by the screen's right edge, must grow it leftwards, wholly on the screen. Fails on any warning the
# widget logs, Qt's own (log-warnings.sh) among them, when the widget has used ICU or a regular expression,
# and unless SIGTERM ends it with status 0. Given a folder, it saves the screen with the grown widget there
# (widget-grown.png).
set -u
widget=$1
shots=${2:-}
# For its helpers: the clicks and keys wait until the widget may be acted on (wait_for_usable).
. "$(dirname "$0")/tray-harness.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-widget-e2e-XXXXXX") || exit 1
trap 'kill $pid 2>/dev/null; stop_window_usable; wait 2>/dev/null; rm -rf "$dir"' EXIT
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
export XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime" LANG=en_US.UTF-8 LC_ALL= LANGUAGE=
# A desktop may set the categories one by one: each would override LANG. (Bash warns on stderr where LANG's
# locale is not installed.)
unset LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE \
    LC_MEASUREMENT LC_IDENTIFICATION 2>/dev/null
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_LOGGING_RULES="studio.quendrel.Nerlo.widget.debug=true"
unset QT_QPA_PLATFORM
container="$XDG_DATA_HOME/QUENDREL.studio.quendrel.Nerlo"
mkdir -p "$container" && chmod 700 "$container"

stamp() { date -u -d "$1" +%Y-%m-%dT%H:%M:%SZ; }
preset=3F2504E0-4F89-41D3-9A0C-0305E82C3301
cat >"$container/widget-snapshot.json" <<JSON
{"todayTotalMl":1000,"goalMl":2000,"totalDisplay":"1000 ml","goalDisplay":"2000 ml","last7DaysRatios":[],
"validUntil":"$(stamp '+10 hours')","updatedAt":"$(stamp '-1 minute')","unitSystemRaw":"ml","dayStartHour":4,
"pinnedPresets":[{"id":"$preset","name":"Glass","icon":"drop","volumeMl":250,"hydrationCoefficient":1}]}
JSON

fail() {
    echo "FAIL: $*" >&2
    cat "$dir/widget.log" >&2
    exit 1
}
# Polls a condition to a deadline that only a stalled machine reaches (tray-harness.sh's patience): on a loaded
# one the widget, the X server and xdotool can each take many seconds.
waitfor() {
    i=0
    while ! eval "$1"; do
        i=$((i + 1))
        [ $i -ge 1200 ] && return 1
        sleep 0.1
    done
}

${NERLO_E2E_PREFIX:-} "$widget" >"$dir/widget.log" 2>&1 &
pid=$!
waitfor 'grep -q "Showing the ready entry .* total 1000 ml" "$dir/widget.log"' || fail "the widget never showed the snapshot"
waitfor '[ -n "$(find_windows --name "^Nerlo\$")" ]' || fail "no widget window"
window=$(find_windows --name "^Nerlo\$" | head -n1)
# Named before it is mapped: a click before then goes nowhere.
waitfor 'xwininfo -id "$window" | grep -q "IsViewable"' || fail "the widget window was never mapped"
state=$(xprop -id "$window" _NET_WM_STATE)
for atom in _NET_WM_STATE_BELOW _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    echo "$state" | grep -q "$atom" || fail "window lacks $atom: $state"
done
xprop -id "$window" _NET_WM_DESKTOP | grep -qi "4294967295\|0xffffffff" || fail "window is not on every workspace"

# The small widget is 170 x 170; its one chip spans the bottom row, 12 from the edges and 32 tall. Below
# every other window, it never takes the focus.
click_in -s 170x170 -f none "$window" 85 142
waitfor '[ -n "$(ls "$container/pending-logs" 2>/dev/null)" ]' || fail "no parked file after the click"
parked=$(ls "$container/pending-logs")
[ "$(echo "$parked" | wc -l)" -eq 1 ] || fail "more than one parked file: $parked"
echo "$parked" | grep -Eq '^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\.json$' || fail "parked name $parked"
grep -q "\"presetId\":\"$preset\"" "$container/pending-logs/$parked" || fail "the parked drink is not the chip's"
[ "$(stat -c %a "$container/pending-logs")" = 700 ] || fail "pending-logs is open to others: $(stat -c %a "$container/pending-logs")"
waitfor 'grep -q "Showing the ready entry .* total 1250 ml" "$dir/widget.log"' || fail "the total did not rise to 1250"

# Qt links ICU and PCRE2, so both are mapped; the widget must not use them, for each costs it megabytes once
# used. ICU's data file then keeps only the pages the loader read (a number formatter or a break iterator
# reads many more), and no regular expression was compiled (PCRE2 compiles each to machine code in anonymous
# writable and executable memory).
icudata=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { data = ($6 ~ /libicudata/) } data && /^Rss:/ { kb += $2 } END { print kb + 0 }' \
    "/proc/$pid/smaps")
[ "$icudata" -le 32 ] || fail "the widget reads ICU's data: $icudata kB of libicudata resident"
if grep -q " rwxp 00000000 00:00 0" "/proc/$pid/maps"; then
    fail "the widget compiled a regular expression: $(grep " rwxp 00000000 00:00 0" "/proc/$pid/maps")"
fi

# Its place and size on the screen: "x y width height".
frame() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
set -- $(frame)
x=$1 y=$2 w=$3
screen=$(xwininfo -root | awk '/Width:/ {print $NF}')
[ "$w" -eq 170 ] || fail "the small widget is $w wide"
# Medium, from the menu a right click opens: its second entry. The menu takes the keys by its grab.
click_in -s 170x170 -f none -b 3 "$window" 85 40
menu() { find_windows --onlyvisible --class NerloWidget | grep -vx "$window" | head -n 1; }
waitfor '[ -n "$(menu)" ]' || fail "no menu after a right click"
keys_to -f none "$(menu)" Down Down Return
waitfor '[ "$(frame | cut -d" " -f3)" -eq 360 ]' || fail "the widget did not grow to Medium: $(frame)"
set -- $(frame)
gx=$1 gy=$2 gw=$3
[ "$gx" -ge 0 ] && [ $((gx + gw)) -le "$screen" ] || fail "the grown widget leaves the screen: $gx + $gw > $screen"
[ $((gx + gw)) -eq $((x + w)) ] && [ "$gy" -eq "$y" ] ||
    fail "the grown widget moved its right edge or its top: $x $y $w -> $gx $gy $gw"
if [ -n "$shots" ]; then
    mkdir -p "$shots" && import -window root "$shots/widget-grown.png" || fail "no screenshot"
fi

# A session manager ends it with SIGTERM: it closes its files and ends as a quit from its menu does.
kill -TERM $pid
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the widget with status $status"

if unexpected_lines "$dir/widget.log" '^studio\.quendrel\.Nerlo\.widget: .*(could not|ignored|Failed)'; then
    fail "unexpected warnings"
fi
echo "PASS: a chip click parked $parked and the widget shows 1250 ml; grown to Medium it stays on the screen"
