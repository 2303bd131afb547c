#!/usr/bin/env bash
# The real Nerlo in a tray desktop (trayer, a notification server), onboarding done and two drinks pinned:
# the icon docks, a click on it opens the popover beside it, a quick add reaches the store and the widget's
# snapshot, a popover opened while another program has the focus stays open, Ctrl+Alt+L logs the first
# pinned drink once, Ctrl+Alt+W and a second "Nerlo nerlo://open" open the popover, Escape closes it, and
# amounts typed into the custom amount card and the entry editor are what is stored, whether Return or a
# click submits them, with Nerlo still running; with the custom amount card open and 420 typed, the language switched in the
# settings window keeps the card and the amount, now in German, and Add stores 420. Then Nerlo starts before
# any tray: a StatusNotifierWatcher without a host comes (a panel still starting), then trayer, which takes
# the icon, then the watcher's host: Nerlo's own item registers with the watcher and takes the icon's place,
# its label shows the share of the goal, and its Activate opens the popover at the pointer. Last, in German,
# Ctrl+Alt+L logs before the popover was ever opened, numbers typed as a German writes them are what is
# stored: "1.000" as a custom amount and "2.500" as the manual goal, and "2.600" typed and the settings window
# closed with Esc before Return; the window opens again, and the statistics page opens and goes back. Finally,
# back in trayer, a click on the icon 0.1, 0.2 or 0.35 s after Escape, or after a click in another program's window,
# opens the popover. Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/tray_e2e.sh <path of Nerlo> <path of the test watcher>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
watcher_program=$(realpath "$2")

glass=3F2504E0-4F89-41D3-9A0C-0305E82C3301
bottle=3F2504E0-4F89-41D3-9A0C-0305E82C3302

start_notification_server
make_store
complete_onboarding
pin_drink "$glass" Glass 250 0
pin_drink "$bottle" Bottle 500 1

echo "== started before the tray, the icon docks once trayer runs"
start_nerlo --ui-test
wait_for_line "$log" "No system tray yet" "$patience" || fail "no word of the missing tray"
popover_hidden || fail "a UI-test start opened the popover by itself"
start_tray
wait_for_docked
[ "$(count_lines "$log" "Tray host found")" -eq 1 ] || fail "the status item was not made once"

echo "== a click on the icon opens the popover beside it"
click_tray_icon
wait_for_popover shown
window=$(popover_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
icon_geometry=$(xdotool getwindowgeometry --shell "$(tray_icon_window)")
icon_x=$(echo "$icon_geometry" | sed -n 's/^X=//p')
icon_bottom=$(($(echo "$icon_geometry" | sed -n 's/^Y=//p') + $(echo "$icon_geometry" | sed -n 's/^HEIGHT=//p')))
[ "$WIDTH" -eq 320 ] || fail "the popover is $WIDTH wide"
# Right below the icon at the top right, inside the screen.
[ "$Y" -ge "$icon_bottom" ] && [ "$Y" -le $((icon_bottom + 8)) ] || fail "the popover's top is at $Y"
[ $((X + WIDTH)) -le 1280 ] && [ $((X + WIDTH)) -ge "$icon_x" ] || fail "the popover at $X is not beside the icon"
wait_for_popover_grown

echo "== a quick add reaches the store and the widget's snapshot"
before_snapshot=$(stat -c %Y.%s "$snapshot" 2>/dev/null || echo none)
# The first quick-add tile: the third block of the page, below the title bar, the hero and the bar.
click_in_popover 86 263
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' 'SELECT COUNT(*) FROM CDHydrationLog')\" = 1 ]" ||
    fail "the quick add did not reach the store"
[ "$(store_query "SELECT amountMl || ' ' || source || ' ' || presetSnapshotName FROM CDHydrationLog;")" = \
    "250.0 quickAdd Glass" ] || fail "the stored drink is not the first pinned one"
wait_until "$patience" grep -Eq '"todayTotalMl": ?250' "$snapshot" || fail "the widget's snapshot was not rewritten"
[ "$before_snapshot" != "$(stat -c %Y.%s "$snapshot")" ] || fail "the snapshot did not change"

echo "== the icon closes the popover"
# Once it is there to be closed: a click while it still opens is another matter.
wait_for_popover_grown
click_tray_icon
wait_for_popover hidden

echo "== with another program's window focused, one click opens the popover, which takes the focus and stays"
xmessage -geometry 300x120+100+500 "Another program" >/dev/null 2>&1 &
other_pid=$!
harness_pids="$harness_pids $other_pid"
xmessage_window() { find_windows --classname '^xmessage$' | head -n 1; }
xmessage_shown() { [ -n "$(xmessage_window)" ]; }
wait_until "$patience" xmessage_shown || fail "xmessage did not start"
other=$(xmessage_window)
# Mapped and drawn before it is made the active window, which a window still on its way cannot become.
wait_for_usable -s 300x120 -f none "$other"
for round in 1 2 3 4 5; do
    xdotool windowactivate "$other"
    wait_until "$patience" sh -c "[ \"\$(xdotool getactivewindow)\" = $other ]" || fail "round $round: xmessage has no focus"
    click_tray_icon
    wait_for_popover shown
    window=$(popover_window)
    wait_until "$patience" sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]" ||
        fail "round $round: the popover did not take the focus"
    popover_shown || fail "round $round: the popover closed as it took the focus"
    wait_for_popover_grown
    click_tray_icon
    wait_for_popover hidden
done
kill "$other_pid"

echo "== Ctrl+Alt+L logs the first pinned drink once"
press_keys ctrl+alt+l
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' 'SELECT COUNT(*) FROM CDHydrationLog')\" = 2 ]" ||
    fail "Ctrl+Alt+L logged nothing"
wait_until "$patience" grep -Eq '"todayTotalMl": ?500' "$snapshot" || fail "the snapshot missed the hot key's drink"
[ "$(today_rows)" = 2 ] || fail "Ctrl+Alt+L logged more than once"
[ "$(store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE presetSnapshotName = 'Glass' AND amountMl = 250;")" = 2 ] ||
    fail "Ctrl+Alt+L did not log the first pinned drink at its volume"

echo "== Ctrl+Alt+W opens and closes the popover; a click elsewhere closes it too, and so does Escape"
press_keys ctrl+alt+w
wait_for_popover shown
wait_for_popover_grown
press_keys ctrl+alt+w
wait_for_popover hidden
press_keys ctrl+alt+w
wait_for_popover shown
wait_for_popover_grown
# On the desktop, below the popover.
xdotool mousemove 200 600 click 1
wait_for_popover hidden
press_keys ctrl+alt+w
wait_for_popover shown
# The key goes where the X server's focus is: the popover once it has taken it.
keys_to "$(popover_window)" Escape
wait_for_popover hidden

echo "== a second Nerlo hands nerlo://open over, which opens the popover"
watch_log "$XDG_RUNTIME_DIR/second.log"
timeout "$patience" "$nerlo" nerlo://open >"$XDG_RUNTIME_DIR/second.log" 2>&1 || fail "the second start ended with $?"
wait_for_popover shown
wait_for_line "$log" "Link nerlo://open asks for the popover" "$patience" || fail "the link did not reach Nerlo"

# custom_rows_of <ml>: today's custom amounts of that many millilitres in the store.
custom_rows_of() {
    store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'customAmount' AND deletedAt IS NULL \
        AND amountMl = $1;"
}
# type_amount <digits>: types into the amount field of the card just opened in the popover, as a person does:
# the card opens with the field focused and its figure selected, so the first key replaces the figure.
type_amount() { type_into "$(popover_window)" "$1"; }
# retype_field <digits> <window>: a field clicked into holds the caret where the click put it; a person
# selects what it holds (Ctrl+A) and types over it.
retype_field() {
    keys_to "$2" ctrl+a
    type_into "$2" "$1"
}
# wait_for_custom_rows <ml> <count> <what>: polls the store for the count, then checks that Nerlo lived.
wait_for_custom_rows() {
    wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' \"SELECT COUNT(*) FROM CDHydrationLog \
        WHERE source = 'customAmount' AND deletedAt IS NULL AND amountMl = $1\")\" = $2 ]" ||
        fail "$3: $(custom_rows_of "$1") custom drinks of $1 ml in the store, not $2"
    kill -0 "$nerlo_pid" 2>/dev/null || fail "$3: Nerlo is gone"
}

echo "== 500 typed into the custom amount and added with Return, then with a click on Add"
# The Custom amount button under the two quick-add tiles; the card opens with the amount focused.
click_in_popover 160 327
type_amount 500
keys_to "$(popover_window)" Return
wait_for_custom_rows 500 1 "Return in the custom amount"
click_in_popover 160 327
type_amount 500
# Add, at the card's bottom right (it moves a little once the card lists today's 500 ml).
click_in_popover 244 382
wait_for_custom_rows 500 2 "a click on Add"

echo "== an entry's amount changed to 450 and saved with Return, then with a click on Save"
# The timeline's first two rows: the newest drinks first. The second lies partly under the undo card, and
# a click on a row cut off brings it into view rather than opening it: the wheel scrolls it up to the top.
click_in_popover 160 409
type_amount 450
keys_to "$(popover_window)" Return
wait_for_custom_rows 450 1 "Return in the entry editor"
click_in -s "320x$popover_height" -b 5 "$(popover_window)" 160 409
click_in_popover 160 409
type_amount 450
click_in_popover 240 363
wait_for_custom_rows 450 2 "a click on Save"
[ "$(custom_rows_of 500)" = 0 ] || fail "an edited entry kept its old amount"

echo "== the language switched in the settings window while the custom amount card holds 420: the card stays, now in"
echo "   German, and its Add stores 420"
settings_window() { find_windows --onlyvisible --name '^Settings$' | head -n 1; }
settings_shown() { [ -n "$(settings_window)" ]; }
german_settings_shown() { [ -n "$(find_windows --onlyvisible --name '^Einstellungen$')" ]; }
german_settings_gone() { ! german_settings_shown; }
# The top bar's settings button: the settings window comes to the front and the popover closes.
click_in_popover 242 32
wait_until "$patience" settings_shown || fail "the settings window did not open"
settings=$(settings_window)
wait_for_popover hidden
click_tray_icon
wait_for_popover shown
click_in_popover 160 327
type_amount 420
# The General page's language menu, left of where the popover lies over the settings window, which the
# popover's focus leaves as it is. A click on one of Nerlo's own windows leaves the popover open, its card and
# the typed amount with it.
windows_before=$(nerlo_windows | cut -d' ' -f1)
click_in -s 900x600 -f "$(popover_window)" "$settings" 728 207
language_menu() { nerlo_windows | cut -d' ' -f1 | grep -vxF "$windows_before" | head -n 1; }
wait_until "$patience" language_menu >/dev/null || fail "the language menu did not open"
# Deutsch, the menu's second entry, after the system's choice. The menu, a popup, takes the keys by its grab.
wait_for_usable -f none "$(language_menu)"
# The popover as it shows the card in English, to see it turn German.
english=$(mktemp "${TMPDIR:-/tmp}/nerlo-english-XXXXXX")
usable_keep=$english wait_for_usable -s "320x$popover_height" -f none "$(popover_window)"
click_in -s 900x600 -f none "$settings" 757 273
wait_until "$patience" grep -q '"appLanguage": *"de"' "$defaults" || fail "German was not stored as the language"
wait_until "$patience" german_settings_shown ||
    fail "the settings window did not turn German"
popover_shown || fail "the popover closed with the language switch"
# Add is clicked once the card has turned German: before, the click may meet the card as it is redone.
ask_window_usable redrawn "$(popover_window)" "$english" "$patience" ||
    fail "the popover did not turn German: $usable_answer"
rm -f "$english"
# Hinzufügen, at the card's bottom right. The settings window has the focus since the click on its menu: the
# popover lies over it, open, as a window behind takes a click.
click_in -s "320x$popover_height" -f none "$(popover_window)" 244 382
wait_for_custom_rows 420 1 "Add after the language switch"
wait_for_popover shown

stop_nerlo
[ "$(store_query 'PRAGMA integrity_check;')" = ok ] || fail "the store fails its integrity check"

echo "== started before any tray: a watcher without a host, then trayer, then the host"
kill "$tray_pid"
tray_gone() { ! tray_running; }
wait_until "$patience" tray_gone || fail "trayer did not end"
printf '{"settings.hasCompletedOnboarding": true, "settings.menuBarTextMode": "percent"}\n' >"$defaults"
start_nerlo --ui-test
wait_for_line "$log" "No system tray yet" "$patience" || fail "no word of the missing tray"
# A panel still starting: its watcher is up, its host not yet.
watcher_out="$XDG_RUNTIME_DIR/watcher.out"
"$watcher_program" --no-host >"$watcher_out" 2>&1 &
harness_pids="$harness_pids $!"
wait_until "$patience" bus_name_owned org.kde.StatusNotifierWatcher || fail "the watcher did not start"
# Meanwhile an XEmbed tray comes, and takes the icon.
start_tray
wait_for_docked
wait_for_line "$log" "Tray host found (XEmbed)" "$patience" || fail "the XEmbed tray was not taken"
! grep -q "^item " "$watcher_out" || fail "an item registered with a watcher that has no host"
gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.kde.StatusNotifierWatcher.RegisterStatusNotifierHost org.kde.StatusNotifierHost-e2e >/dev/null ||
    fail "the host was not registered"
wait_until "$patience" grep -q "^item " "$watcher_out" || fail "no item registered once the host came ($(cat "$watcher_out"))"
read -r _ item_service item_path < <(grep "^item " "$watcher_out" | head -n1)
# Our own item, not Qt's: the one whose label shows the share of the goal, 1820 ml of 2300 (two glasses,
# the two amounts edited to 450, and 420).
[ "$(item_property "$item_service" "$item_path" XAyatanaLabel)" = "(<'79%'>,)" ] ||
    fail "the item's label reads $(item_property "$item_service" "$item_path" XAyatanaLabel)"
# The XEmbed icon gave way to it.
not_docked() { ! icon_docked; }
wait_until "$patience" not_docked || fail "the XEmbed icon stayed in trayer beside the item"
[ "$(grep -c "^item " "$watcher_out")" = 1 ] || fail "more than one item registered"

echo "== the item's Activate opens the popover at the pointer"
xdotool mousemove 600 300
gdbus call --session --dest "$item_service" --object-path "$item_path" \
    --method org.kde.StatusNotifierItem.Activate 600 300 >/dev/null || fail "Activate was refused"
wait_for_popover shown
eval "$(xdotool getwindowgeometry --shell "$(popover_window)")"
# Centred below the pointer.
[ "$X" -eq 440 ] && [ "$Y" -ge 300 ] && [ "$Y" -le 310 ] || fail "the popover opened at $X,$Y"
stop_nerlo
watcher_log=$log

echo "== in German, 1.000 typed as a custom amount stores 1000 ml, and 2.500 as the manual goal 2500 ml"
printf '{"settings.hasCompletedOnboarding": true, "appLanguage": "de"}\n' >"$defaults"
start_nerlo --ui-test
# The popover is made when it first opens: before that, Ctrl+Alt+L logs the first pinned drink all the same.
glasses_before=$(store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE presetSnapshotName = 'Glass';")
press_keys ctrl+alt+l
glass_logged() {
    [ "$(store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE presetSnapshotName = 'Glass';")" = $((glasses_before + 1)) ]
}
wait_until "$patience" glass_logged || fail "Ctrl+Alt+L before the popover was ever opened logged nothing"
press_keys ctrl+alt+w
wait_for_popover shown
wait_for_popover_grown
click_in_popover 160 327
type_amount 1.000
keys_to "$(popover_window)" Return
wait_for_custom_rows 1000 1 "1.000 typed in German"
# The gear opens the settings window; its second sidebar row is the profile page, where Manual shows the
# manual goal's field in the goal card.
click_in_popover 243 32
settings_window() { nerlo_windows | awk '$2 == 900 && $3 == 600 { print $1; exit }'; }
settings_shown() { [ -n "$(settings_window)" ]; }
wait_until "$patience" settings_shown || fail "the settings window did not open"
settings=$(settings_window)
until_redrawn "$settings" click_in -s 900x600 "$settings" 80 67
click_in -s 900x600 "$settings" 802 161
manual_goal_stored() { [ "$(store_query "SELECT goalSource FROM CDUserProfile;")" = manual ]; }
wait_until "$patience" manual_goal_stored || fail "Manual was not stored"
click_in -s 900x600 "$settings" 330 161
retype_field 2.500 "$settings"
keys_to "$settings" Return
goal_of_2500() { [ "$(store_query "SELECT manualGoalMl FROM CDUserProfile;")" = 2500.0 ]; }
wait_until "$patience" goal_of_2500 || fail "the manual goal stored is $(store_query 'SELECT manualGoalMl FROM CDUserProfile;')"
kill -0 "$nerlo_pid" 2>/dev/null || fail "Nerlo is gone after the manual goal"

echo "== a goal typed and the settings window closed with Esc before Return: the goal typed is stored; the window"
echo "   opened again shows the profile page, and the statistics page and back leave no warning"
click_in -s 900x600 "$settings" 330 161
retype_field 2.600 "$settings"
keys_to "$settings" Escape
wait_until "$patience" german_settings_gone ||
    fail "Esc did not close the settings window"
goal_of_2600() { [ "$(store_query "SELECT manualGoalMl FROM CDUserProfile;")" = 2600.0 ]; }
wait_until "$patience" goal_of_2600 || fail "the goal typed before the close is lost: $(store_query 'SELECT manualGoalMl FROM CDUserProfile;')"
press_keys ctrl+alt+w
wait_for_popover shown
click_in_popover 243 32
wait_until "$patience" settings_shown || fail "the settings window did not open again"
settings=$(settings_window)
wait_until "$patience" german_settings_shown ||
    fail "the settings window opened again is not in German"
keys_to "$settings" Escape
wait_until "$patience" german_settings_gone ||
    fail "Esc did not close the settings window opened again"
press_keys ctrl+alt+w
wait_for_popover shown
# The top bar's chart button, left of the gear; the statistics page's back button at its top left.
until_redrawn "$(popover_window)" click_in_popover 207 32
until_redrawn "$(popover_window)" click_in_popover 30 30
popover_shown || fail "the popover closed on the way back from the statistics page"
wait_for_popover_grown
stop_nerlo

echo "== a click on the icon 0.1, 0.2 and 0.35 s after Escape, or after a click in another program's window, opens"
echo "   the popover; a click on the icon while it is open closes it"
# Without the test's watcher, whose host would take Nerlo's own item, the icon docks in trayer again.
watcher_pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus --method \
    org.freedesktop.DBus.GetConnectionUnixProcessID org.kde.StatusNotifierWatcher | grep -o '[0-9][0-9]*' | tail -n1)
kill "$watcher_pid"
wait_until "$patience" bus_name_free org.kde.StatusNotifierWatcher || fail "the test's watcher did not end"
printf '{"settings.hasCompletedOnboarding": true}\n' >"$defaults"
start_nerlo --ui-test
wait_for_docked
xmessage -geometry 300x120+100+500 "Another program" >/dev/null 2>&1 &
harness_pids="$harness_pids $!"
wait_until "$patience" xmessage_shown || fail "xmessage did not start"
other=$(xmessage_window)
wait_for_usable -s 300x120 -f none "$other"
# On the text of xmessage, right of its button (xwininfo gives the window's own origin, below openbox's title).
read -r other_x other_y < <(xwininfo -id "$other" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x + 230, y + 30 }')
icon=$(tray_icon_window)
icon_geometry=$(xdotool getwindowgeometry --shell "$icon")
icon_x=$(($(echo "$icon_geometry" | sed -n 's/^X=//p') + $(echo "$icon_geometry" | sed -n 's/^WIDTH=//p') / 2))
icon_y=$(($(echo "$icon_geometry" | sed -n 's/^Y=//p') + $(echo "$icon_geometry" | sed -n 's/^HEIGHT=//p') / 2))
clicks_on_icon() { count_lines "$log" "Click on the status item"; }
for delay in 0.1 0.2 0.35; do
    for close in Escape elsewhere; do
        click_tray_icon
        wait_for_popover shown
        # Every window the close and the click act on is there to be acted on before either, the popover
        # holding the focus: the gap between them is what is measured, and nothing may wait inside it.
        wait_for_popover_grown
        wait_for_usable -f none "$icon"
        # The close and the click in one run of xdotool, so the click comes as long after the close as a
        # person's would.
        if [ "$close" = Escape ]; then
            xdotool key --clearmodifiers Escape sleep "$delay" mousemove "$icon_x" "$icon_y" click 1
        else
            wait_for_usable -s 300x120 -f "$(popover_window)" "$other"
            xdotool mousemove "$other_x" "$other_y" click 1 sleep "$delay" mousemove "$icon_x" "$icon_y" click 1
        fi
        wait_until "$patience" popover_shown || fail "$close, $delay s: the click on the icon did not open the popover"
        # Open, to be closed: a click while it still opens is another matter.
        wait_for_popover_grown
        clicks=$(clicks_on_icon)
        click_tray_icon
        wait_for_popover hidden
        # The click has been handled once the log tells what it did: it closed the popover and opened nothing.
        wait_until "$patience" sh -c "[ \$(grep -cF 'Click on the status item' '$log') -gt $clicks ]" ||
            fail "$close, $delay s: the click that closes the popover left no trace"
        popover_hidden || fail "$close, $delay s: the click on the icon opened the popover again"
    done
done
stop_nerlo

check_logs "$nerlo_failures"
echo "PASS"
