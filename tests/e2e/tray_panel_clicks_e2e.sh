#!/usr/bin/env bash
# Clicks on Nerlo's icon in a real panel that hosts StatusNotifierItems: xfce4-panel, light, with its status
# tray in the middle of the bar and another program's item (an orange square) beside Nerlo's. Nerlo runs at
# the scale QT_SCALE_FACTOR gives (1 when unset); the panel is not scaled, so it tells of clicks in the X
# server's pixels, which are not Qt's then.
# - A click on the icon opens the popover under it; a click on the icon while it is open closes it, and it
#   stays closed: also when the pointer drifts 8 px between the press and the release, and when the button
#   is held 1 s, five times each.
# - With the popover open, a press on the other item closes it, and a click on Nerlo's icon 0.1, 0.2 or 0.3 s
#   after that press opens it again.
# - The panel restarts twice: each time the icon comes back, and one click on it opens the popover once.
# Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/tray_panel_clicks_e2e.sh <path of Nerlo> <path of nerlo_test_trayneighbour> [folder for screenshots]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
neighbour_program=$(realpath "$2")
shots=${3:-}
scale=${QT_SCALE_FACTOR:-1}

# A length of Qt's pixels in the X server's.
device_pixels() { awk -v size="$1" -v scale="$scale" 'BEGIN { printf "%d\n", size * scale + 0.5 }'; }
popover_width=$(device_pixels 320)
read -r screen_width _ < <(xdotool getdisplaygeometry)

start_notification_server
make_store
complete_onboarding
start_panel light 22 middle

"$neighbour_program" >"$XDG_RUNTIME_DIR/neighbour.log" 2>&1 &
neighbour_pid=$!
harness_pids="$harness_pids $neighbour_pid"
watch_log "$XDG_RUNTIME_DIR/neighbour.log"
items_of() { registered_items | grep -c "^org.kde.StatusNotifierItem-$1-" || true; }
neighbour_registered() { [ "$(items_of "$neighbour_pid")" -eq 1 ]; }
wait_until "$patience" neighbour_registered || fail "the other program's item did not register ($(registered_items))"

echo "== at scale $scale: Nerlo's icon beside another program's"
start_nerlo --ui-test
wait_for_line "$log" "Tray host found (StatusNotifierItem)" "$patience" || fail "Nerlo did not take the panel's status tray"
nerlo_registered() { [ "$(items_of "$nerlo_pid")" -eq 1 ]; }
wait_until "$patience" nerlo_registered || fail "the panel knows no item of Nerlo, or more than one ($(registered_items))"

# box_of <#rrggbb>: "<x> <y> <w> <h>" of the pixels of that colour in the panel's row, in the last screenshot.
box_of() {
    convert "$XDG_RUNTIME_DIR/panel.png" -crop "${screen_width}x28+0+0" +repage -fuzz 4% -fill black +opaque "$1" \
        -fill white -opaque "$1" -trim -format '%X %Y %w %h\n' info: 2>/dev/null | tr -d +
}
# Both icons on the panel, each found by its own colour: the other program's orange, and the dark disc of
# Nerlo's (around its white drop). Their middles are left in ix, iy (Nerlo's) and nx, ny.
icons_shown() {
    local x y w h
    screenshot "$XDG_RUNTIME_DIR/panel.png"
    read -r x y w h < <(box_of '#FF8000') || return 1
    [ "$w" -ge 12 ] && [ "$w" -le 28 ] || return 1
    nx=$((x + w / 2)) ny=$((y + h / 2))
    read -r x y w h < <(box_of '#1A1E2E') || return 1
    [ "$w" -ge 8 ] && [ "$w" -le 28 ] || return 1
    ix=$((x + w / 2)) iy=$((y + h / 2))
    [ $((ix > nx ? ix - nx : nx - ix)) -ge 16 ]
}
find_icons() {
    wait_until "$patience" icons_shown || fail "the panel does not show both icons ($(box_of '#FF8000'); $(box_of '#1A1E2E'))"
    echo "   Nerlo's icon at $ix,$iy, the other at $nx,$ny"
}
find_icons

clicks() { count_lines "$log" "Click on the status item"; }
# click_outcome <clicks before>: what the next click Nerlo took did, once it has told.
click_outcome() {
    wait_until "$patience" sh -c "[ \$(grep -cF 'Click on the status item' '$log') -gt $1 ]" ||
        fail "Nerlo took no click on its icon"
    grep -F 'Click on the status item' "$log" | sed -n "$(($1 + 1))p"
}

# open_popover: a click on the icon opens the popover, which grows and takes the focus.
open_popover() {
    local before
    before=$(clicks)
    click_on_panel "$ix" "$iy"
    case "$(click_outcome "$before")" in
    *"opens the popover"*) ;;
    *) fail "a click on the icon did not open the popover: $(click_outcome "$before")" ;;
    esac
    wait_for_popover shown
    wait_for_usable "$(popover_window)"
}

# close_popover [drift|hold]: a click on the icon of the open popover closes it (its press closes it first,
# and the click then only closes), and it stays closed. The click is quick, or the pointer drifts 8 px away
# from the other icon between the press and the release, or the button is held 1 s.
close_popover() {
    local before outcome X Y SCREEN WINDOW away
    before=$(clicks)
    case "${1:-}" in
    "") click_on_panel "$ix" "$iy" ;;
    *)
        xdotool mousemove "$ix" "$iy"
        eval "$(xdotool getmouselocation --shell)"
        wait_for_usable -f none "$WINDOW"
        away=$((ix > nx ? 4 : -4))
        case "$1" in
        drift) xdotool mousedown 1 sleep 0.1 mousemove_relative -- "$away" 0 sleep 0.05 \
            mousemove_relative -- "$away" 0 sleep 0.05 mouseup 1 ;;
        hold) xdotool mousedown 1 sleep 1 mouseup 1 ;;
        esac
        ;;
    esac
    outcome=$(click_outcome "$before")
    case "$outcome" in
    *"opens the popover"*) fail "a click${1:+ ($1)} on the icon of the open popover closed it and opened it again: $outcome" ;;
    esac
    popover_hidden || fail "a click${1:+ ($1)} on the icon of the open popover left it open: $outcome"
    [ "$(clicks)" -eq $((before + 1)) ] || fail "one click${1:+ ($1)} was taken $(($(clicks) - before)) times"
    [ -z "${1:-}" ] || echo "   $1: ${outcome#*closed the popover, }"
}

echo "== a click on the icon opens the popover under it; another closes it"
open_popover
eval "$(xdotool getwindowgeometry --shell "$(popover_window)")"
[ "$Y" -ge 28 ] && [ "$Y" -le 40 ] || fail "the popover's top is at $Y, not below the panel"
off_centre=$((X + WIDTH / 2 - ix))
[ "${off_centre#-}" -le 3 ] || fail "the popover's middle is at $((X + WIDTH / 2)), not under the icon at $ix"
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    screenshot "$XDG_RUNTIME_DIR/popover.png"
    convert "$XDG_RUNTIME_DIR/popover.png" -crop "$((WIDTH + 80))x$((Y + HEIGHT + 20))+$((X - 40))+0" +repage \
        "$shots/tray-panel-clicks-scale-$scale.png"
fi
close_popover

for gesture in drift hold; do
    echo "== a click on the open popover's icon ($gesture) closes it, five times"
    for round in 1 2 3 4 5; do
        open_popover
        close_popover "$gesture"
    done
done

echo "== a press on the other icon, then a click on Nerlo's 0.1, 0.2 or 0.3 s later, opens the popover"
neighbour_clicks() { grep -c '^click ' "$XDG_RUNTIME_DIR/neighbour.log" || true; }
for delay in 0.1 0.2 0.3; do
    open_popover
    before=$(clicks)
    theirs=$(neighbour_clicks)
    # The press and the click in one run of xdotool, as far apart as a person's; the panel is usable already.
    xdotool mousemove "$nx" "$ny" click 1 sleep "$delay" mousemove "$ix" "$iy" click 1
    outcome=$(click_outcome "$before")
    case "$outcome" in
    *"opens the popover"*) ;;
    *) fail "$delay s after a press on the other icon, the click on Nerlo's did not open the popover: $outcome" ;;
    esac
    wait_for_popover shown
    grep -qF "Popover closed (the focus left it with a press" "$log" || fail "the press on the other icon closed nothing"
    wait_until "$patience" sh -c "[ \$(grep -c '^click ' '$XDG_RUNTIME_DIR/neighbour.log') -gt $theirs ]" ||
        fail "the press did not reach the other program's icon"
    wait_for_usable "$(popover_window)"
    close_popover
done

echo "== the panel restarts twice: the icon comes back, and one click opens the popover once"
for restart in 1 2; do
    stop_panel
    start_panel light 22 middle
    wait_until "$patience" nerlo_registered || fail "restart $restart: Nerlo's item is not registered once ($(registered_items))"
    [ -z "$(tray_icon_window)" ] || fail "restart $restart: Nerlo docked an XEmbed icon beside its item"
    find_icons
    before=$(clicks)
    open_popover
    [ "$(clicks)" -eq $((before + 1)) ] || fail "restart $restart: one click was taken $(($(clicks) - before)) times"
    close_popover
done

stop_nerlo
check_logs "$nerlo_failures|^studio\.quendrel\.Nerlo\.[a-zA-Z]+: .*refused"
echo "PASS"
