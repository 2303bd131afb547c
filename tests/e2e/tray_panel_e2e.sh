#!/usr/bin/env bash
# The real Nerlo under a real panel that hosts StatusNotifierItems: xfce4-panel's status tray along the top
# of the screen, dark, started after Nerlo (a panel still starting at login) while the popover, opened by
# the hot key, stands at the screen's corner. Nerlo, set to show today's amount beside its icon, registers
# its own item with the panel (not Qt's; an XEmbed icon, which the same tray takes too, and sooner when its
# XEmbed side comes up first, gives way to it): the open popover moves below the panel, the icon appears in
# the panel, a click on it opens the popover below the panel, and the label the item offers reads the
# amount and follows a drink logged with Ctrl+Alt+L. This panel draws no labels, so the label is read from
# the item as a host reads it. Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/tray_panel_e2e.sh <path of Nerlo> [folder for the screenshot]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
shots=${2:-}

start_notification_server
make_store
complete_onboarding
pin_drink 3F2504E0-4F89-41D3-9A0C-0305E82C3301 Glass 250 0
printf '{"settings.hasCompletedOnboarding": true, "settings.menuBarTextMode": "amount"}\n' >"$defaults"

# The panel as it looks without Nerlo, to find the icon by.
start_panel dark
screenshot "$XDG_RUNTIME_DIR/empty.png"
stop_panel

echo "== started before the panel, with the popover open at the screen's corner"
start_nerlo --ui-test
wait_for_line "$log" "No system tray yet" "$patience" || fail "no word of the missing tray"
press_keys ctrl+alt+w
wait_for_popover shown
popover_top() { xdotool getwindowgeometry --shell "$(popover_window)" | sed -n 's/^Y=//p'; }
[ "$(popover_top)" -le 1 ] || fail "the popover's top is at $(popover_top), not at the screen's"

echo "== the panel comes: Nerlo's own item registers with it, and the popover moves below it"
start_panel dark
wait_for_line "$log" "Tray host found (StatusNotifierItem)" "$patience" || fail "Nerlo did not take the panel's status tray"
below_the_panel() { popover_shown && [ "$(popover_top)" -ge 28 ] && [ "$(popover_top)" -le 40 ]; }
wait_until "$patience" below_the_panel || fail "the popover's top stayed at $(popover_top), under the panel"
# The window manager may place the moved popover in more than one step: its final place is read once it
# stands at the screen's right edge again.
popover_right() {
    local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0
    eval "$(xdotool getwindowgeometry --shell "$(popover_window)")"
    echo $((X + WIDTH))
}
at_the_right_edge() { below_the_panel && [ "$(popover_right)" -eq 1280 ]; }
wait_until "$patience" at_the_right_edge || fail "the popover's right edge stayed at $(popover_right), not the screen's"
wait_for_popover_grown
press_keys ctrl+alt+w
wait_for_popover hidden
nerlo_item() { registered_items | grep "^org.kde.StatusNotifierItem-$nerlo_pid-"; }
wait_until "$patience" nerlo_item >/dev/null || fail "the panel knows no item of Nerlo ($(registered_items))"
item=$(nerlo_item | head -n1)
item_service=${item%%/*}
item_path=/${item#*/}
[ -z "$(tray_icon_window)" ] || fail "Nerlo docked an XEmbed icon beside its item"

echo "== its icon appears in the panel"
# The panel's row, before and after: what changed is the icon, at the tray's end of the bar.
icon_box() {
    screenshot "$XDG_RUNTIME_DIR/shown.png"
    convert "$XDG_RUNTIME_DIR/empty.png" "$XDG_RUNTIME_DIR/shown.png" -crop 1280x28+0+0 +repage \
        -compose difference -composite -threshold 2% -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
# The panel makes room for the icon's box before it paints the picture in it: the icon is shown once its
# box holds the drop's white, read from the same screenshot as the box.
icon_shown() {
    read -r w h x y < <(icon_box) || return 1
    x=${x#+}
    y=${y#+}
    [ "$w" -ge 12 ] && [ "$w" -le 28 ] && [ "$h" -ge 12 ] && [ "$h" -le 28 ] && [ "$x" -ge 1200 ] || return 1
    convert "$XDG_RUNTIME_DIR/shown.png" -crop "${w}x${h}+$x+$y" +repage -format %c histogram:info: |
        grep -Eq '#F[0-9A-F]F[0-9A-F]F[0-9A-F]'
}
wait_until "$patience" icon_shown || fail "no icon of Nerlo's size with its white drop in the panel ($(icon_box))"
# Outside the round symbol the dark panel shows through: no square of another colour behind it.
pixel() { convert "$XDG_RUNTIME_DIR/shown.png" -format "%[hex:u.p{$1,$2}]" info:; }
panel=$(pixel $((x - 4)) $((y + h / 2)))
for corner in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
    # shellcheck disable=SC2086
    [ "$(pixel $corner)" = "$panel" ] || fail "the icon's corner $corner is $(pixel $corner), not the panel's $panel"
done

echo "== the label reads today's amount and follows a drink"
label() { item_property "$item_service" "$item_path" XAyatanaLabel; }
[ "$(label)" = "(<'0 ml'>,)" ] || fail "the label reads $(label)"
[ "$(item_property "$item_service" "$item_path" XAyatanaLabelGuide)" = "(<'888 ml'>,)" ] ||
    fail "the label's guide is not the widest amount"
press_keys ctrl+alt+l
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' 'SELECT COUNT(*) FROM CDHydrationLog')\" = 1 ]" ||
    fail "Ctrl+Alt+L logged nothing"
wait_until "$patience" sh -c "[ \"\$(gdbus call --session --dest $item_service --object-path $item_path \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem XAyatanaLabel)\" = \"(<'250 ml'>,)\" ]" ||
    fail "the label did not follow the drink: $(label)"

echo "== a click on the icon opens the popover below the panel"
click_panel_icon() { click_on_panel $((x + w / 2)) $((y + h / 2)); }
click_panel_icon
wait_for_popover shown
wait_for_popover_grown
eval "$(xdotool getwindowgeometry --shell "$(popover_window)")"
[ "$Y" -ge 28 ] && [ "$Y" -le 40 ] || fail "the popover's top is at $Y, not below the panel"
[ $((X + WIDTH)) -le 1280 ] && [ $((X + WIDTH)) -ge "$x" ] || fail "the popover at $X is not below the icon"
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    screenshot "$XDG_RUNTIME_DIR/popover.png"
    convert "$XDG_RUNTIME_DIR/popover.png" -crop 440x540+840+0 +repage "$shots/tray-panel-popover.png"
fi
click_panel_icon
wait_for_popover hidden

stop_nerlo
check_logs "$nerlo_failures|^studio\.quendrel\.Nerlo\.[a-zA-Z]+: .*refused"
echo "PASS"
