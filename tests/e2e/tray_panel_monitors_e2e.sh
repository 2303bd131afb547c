#!/usr/bin/env bash
# The popover on one X screen shown as two monitors side by side (RandR monitors, as `xrandr --setmonitor`
# makes them), under xfce4-panel along the top or the bottom of either monitor, light, its status tray in the
# middle. Qt takes each monitor's free area for the whole monitor then, and a tray host tells only where it was
# clicked. For each of the four places of the panel, a click on Nerlo's icon opens the popover on the panel's
# monitor with its edge on the panel's: its top on a top panel's lower edge, its bottom on a bottom panel's
# upper edge (at a scale, on the first of Qt's pixels clear of it). The desktop widget, started beside it
# with no place saved, opens 24 px in from the top-right corner of the primary monitor (A) clear of a panel
# there. Nerlo and the widget run at the scale QT_SCALE_FACTOR gives (1 when unset); the panel is not scaled.
# Run it on a private bus and an X server of 2560 × 800:
#   NERLO_X11_SCREEN=2560x800 tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/tray_panel_monitors_e2e.sh <path of Nerlo> <path of NerloWidget> [folder for screenshots]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
widget=$(realpath "$2")
shots=${3:-}
scale=${QT_SCALE_FACTOR:-1}

popover_width=$(awk -v scale="$scale" 'BEGIN { printf "%d\n", 320 * scale + 0.5 }')
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ "$screen_width" -eq 2560 ] || fail "the screen is $screen_width px wide, not 2560 (NERLO_X11_SCREEN=2560x800)"
monitor_width=$((screen_width / 2))

start_notification_server
make_store
complete_onboarding

# split_screen A|B: the left and the right half of the screen as monitors A and B. The panel's toolkit knows
# only a monitor that shows an output, so the one named holds the screen's output; Qt knows both.
split_screen() {
    local name
    for name in $(xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*'); do
        xrandr --delmonitor "$name" >/dev/null 2>&1 || true
    done
    local a=none b=none
    if [ "$1" = A ]; then a=screen; else b=screen; fi
    xrandr --setmonitor A "$monitor_width/339x$screen_height/212+0+0" "$a" >/dev/null
    xrandr --setmonitor B "$monitor_width/339x$screen_height/212+$monitor_width+0" "$b" >/dev/null
    [ "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')" -eq 2 ] || fail "the screen was not split: $(xrandr --listmonitors)"
}

# The panel's window, once it stands along its edge of its monitor: its place in panel_x, panel_y, panel_width,
# panel_height, and the edge it keeps to itself (its strut) in panel_edge_y.
panel_in_place() {
    local window X Y WIDTH HEIGHT SCREEN strut
    window=$(find_windows --onlyvisible --classname '^xfce4-panel$' | head -n1)
    [ -n "$window" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return 1
    [ "$X" -eq "$monitor_left" ] && [ "$WIDTH" -eq "$monitor_width" ] || return 1
    strut=$(xprop -id "$window" _NET_WM_STRUT_PARTIAL | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$strut" ] || return 1
    IFS=, read -ra strut <<<"$strut"
    if [ "$edge" = top ]; then
        [ "$Y" -eq 0 ] && [ "${strut[2]}" -gt 0 ] || return 1
        panel_edge_y=${strut[2]}
    else
        [ $((Y + HEIGHT)) -eq "$screen_height" ] && [ "${strut[3]}" -gt 0 ] || return 1
        panel_edge_y=$((screen_height - strut[3]))
    fi
    panel_x=$X panel_y=$Y panel_width=$WIDTH panel_height=$HEIGHT
}

# Nerlo's icon in the panel, by the dark disc around its white drop: its middle in ix, iy.
icon_shown() {
    local x y w h
    screenshot "$XDG_RUNTIME_DIR/panel.png"
    read -r x y w h < <(convert "$XDG_RUNTIME_DIR/panel.png" -crop "${panel_width}x${panel_height}+${panel_x}+${panel_y}" \
        +repage -fuzz 4% -fill black +opaque '#1A1E2E' -fill white -opaque '#1A1E2E' -trim -format '%X %Y %w %h\n' \
        info: 2>/dev/null | tr -d +) || return 1
    [ "$w" -ge 8 ] && [ "$w" -le 28 ] || return 1
    ix=$((panel_x + x + w / 2)) iy=$((panel_y + y + h / 2))
}

widget_window() { find_windows --onlyvisible --pid "$widget_pid" | head -n 1; }
widget_shown() { [ -n "$(widget_window)" ]; }

# ceil_to_scale <device px> / floor_to_scale: the nearest of Qt's pixels at the scale, in the X server's.
ceil_to_scale() { awk -v v="$1" -v s="$scale" 'BEGIN { q = v / s; c = int(q); if (c < q) c++; printf "%d\n", c * s + 0.5 }'; }
floor_to_scale() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d\n", int(v / s) * s + 0.5 }'; }

for monitor in A B; do
    for edge in top bottom; do
        echo "== at scale $scale: the panel along the $edge of monitor $monitor"
        [ "$monitor" = A ] && monitor_left=0 || monitor_left=$monitor_width
        split_screen "$monitor"
        panel_edge=$edge
        start_panel light 22 middle
        wait_until "$patience" panel_in_place || fail "the panel does not stand along the $edge of monitor $monitor"
        start_nerlo --ui-test
        wait_for_line "$log" "Tray host found (StatusNotifierItem)" "$patience" || fail "Nerlo did not take the panel's status tray"
        wait_until "$patience" icon_shown || fail "the panel does not show Nerlo's icon"

        widget_log="$XDG_RUNTIME_DIR/widget-$monitor-$edge.log"
        watch_log "$widget_log"
        "${under_test[@]}" "$widget" >"$widget_log" 2>&1 &
        widget_pid=$!
        wait_until "$patience" widget_shown || fail "no widget window"
        wait_for_usable -f none "$(widget_window)"
        eval "$(xdotool getwindowgeometry --shell "$(widget_window)")"
        echo "   the widget at $X,$Y, $WIDTH x $HEIGHT"
        free_top=0
        if [ "$monitor" = A ] && [ "$edge" = top ]; then free_top=$(ceil_to_scale "$panel_edge_y"); fi
        expected=$((free_top + $(awk -v s="$scale" 'BEGIN { printf "%d\n", 24 * s + 0.5 }')))
        [ "$Y" -eq "$expected" ] || fail "the widget's top is at $Y, not 24 px below the free area's top at $free_top"
        [ $((X + WIDTH)) -le "$monitor_width" ] || fail "the widget at $X..$((X + WIDTH)) is not on monitor A"

        before=$(count_lines "$log" "Click on the status item")
        click_on_panel "$ix" "$iy"
        wait_until "$patience" sh -c "[ \$(grep -cF 'opens the popover' '$log') -gt $before ]" ||
            fail "a click on the icon at $ix,$iy did not open the popover"
        wait_for_popover shown
        wait_for_usable "$(popover_window)"
        eval "$(xdotool getwindowgeometry --shell "$(popover_window)")"
        echo "   the panel's edge at y $panel_edge_y; the popover at $X,$Y, $WIDTH x $HEIGHT"
        if [ "$edge" = top ]; then
            expected=$(ceil_to_scale "$panel_edge_y")
            [ "$Y" -eq "$expected" ] || fail "the popover's top is at $Y, not on the panel's lower edge at $expected"
        else
            expected=$(floor_to_scale "$panel_edge_y")
            [ $((Y + HEIGHT)) -eq "$expected" ] ||
                fail "the popover's bottom is at $((Y + HEIGHT)), not on the panel's upper edge at $expected"
        fi
        [ "$X" -ge "$monitor_left" ] && [ $((X + WIDTH)) -le $((monitor_left + monitor_width)) ] ||
            fail "the popover at $X..$((X + WIDTH)) is not on monitor $monitor"
        if [ -n "$shots" ]; then
            mkdir -p "$shots"
            screenshot "$XDG_RUNTIME_DIR/popover.png"
            convert "$XDG_RUNTIME_DIR/popover.png" -crop "${monitor_width}x${screen_height}+${monitor_left}+0" +repage \
                "$shots/tray-panel-monitors-$monitor-$edge-scale-$scale.png"
        fi
        stop_nerlo
        kill "$widget_pid"
        wait "$widget_pid" 2>/dev/null || true
        stop_panel
    done
done
check_logs "$nerlo_failures|^studio\.quendrel\.Nerlo\.[a-zA-Z]+: .*refused"
echo "PASS"
