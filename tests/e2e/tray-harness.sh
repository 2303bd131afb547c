# tray-harness.sh: the real Nerlo in a private tray desktop, for end-to-end scripts to source.
#
# Run the sourcing script on a private bus and X server (Xvfb + openbox):
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh <script> <path of Nerlo> ...
# then, in the script:
#   . "$(dirname "$0")/tray-harness.sh"
#   harness_init "$1"                 # HOME and the XDG folders in a fresh temporary folder
#   start_notification_server         # a notification server on the private bus (its capabilities may be
#                                     # given, e.g. "actions body"; its calls are in $notification_calls)
#   start_tray                        # trayer, an XEmbed tray at the top right
#   (or start_panel dark|light        # xfce4-panel along the top, whose tray hosts StatusNotifierItems;
#                                     # stop_panel ends it)
#   make_store; complete_onboarding   # or leave onboarding to the first-run window
#   pin_drink <id> <name> <volume ml> <sort order>
#   start_nerlo --ui-test             # waits for the event loop; the log is in $log
#   wait_for_docked; click_tray_icon; wait_for_popover shown
#   click_in_popover 160 327          # every click and key waits until a person could act on its window:
#   type_into "$(popover_window)" 500 # wait_for_usable and the helpers around it, below
#   ...; stop_nerlo
#   check_logs "$nerlo_failures"     # no Qt warning (nor failure) in the log of any program the run started
# Everything started here ends when the script exits. The helpers poll to a deadline: Nerlo runs in a
# process of its own, and there is nothing to wait on but its output and its windows.
# Shell: bash.
#
# NERLO_E2E_PREFIX, when set, is a command that the programs under test (Nerlo, NerloWidget, a scene; not a
# second Nerlo that only hands a link over and ends) and the X server start through (`"${under_test[@]}"
# "$nerlo" ...` in a script). A fast script against a slow Nerlo finds what a loaded machine hides, for the
# load slows the script as much; so, for Nerlo starved on core 7 beside a busy loop and the scripts free on the
# other cores:
#   taskset -c 7 sh -c 'while :; do :; done' &
#   NERLO_E2E_PREFIX="taskset -c 7" taskset -c 0-6 ctest -L e2e

# How long a run waits, in seconds, for a state it expects to come. On a loaded machine (other builds, the
# sanitizers) a start, a window or a line of the log can take many seconds; only a stalled machine takes this
# long, so a run that reaches it has found a fault. How fast something happens is for the benchmarks.
patience=120

harness_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$harness_folder/log-warnings.sh"

# The command the programs under test start through: NERLO_E2E_PREFIX's words, or none.
read -ra under_test <<<"${NERLO_E2E_PREFIX:-}"

harness_pids=""
harness_root=""
log=""
nerlo_pid=""
nerlo_starts=0
harness_logs=()
# What Nerlo logs when something went wrong; a run that goes as planned never shows it.
nerlo_failures='^studio\.quendrel\.Nerlo\.[a-zA-Z]+: .*(could not|Failed|failed)'

# Keeps the script's own exit status: nothing here may fail under `set -e`.
harness_cleanup() {
    if [ -n "$nerlo_pid" ]; then kill -KILL "$nerlo_pid" 2>/dev/null || true; fi
    stop_window_usable
    for pid in $harness_pids; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ -n "$harness_root" ]; then rm -rf "$harness_root"; fi
}

# harness_init <path of Nerlo>
harness_init() {
    nerlo=$(realpath "$1")
    harness_root=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-tray-e2e-XXXXXX")
    harness_logs=()
    trap harness_cleanup EXIT
    export HOME="$harness_root/home"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache"
    export XDG_STATE_HOME="$HOME/.local/state"
    export XDG_RUNTIME_DIR="$harness_root/runtime"
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
    export LANG=en_US.UTF-8 LC_ALL= LANGUAGE=
    # A desktop may set the categories one by one: each would override LANG. (Bash warns on stderr where LANG's
    # locale is not installed.)
    unset LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE \
        LC_MEASUREMENT LC_IDENTIFICATION 2>/dev/null
    export QT_QPA_PLATFORM=xcb
    export QT_LOGGING_RULES="studio.quendrel.*.debug=true"
    store="$XDG_DATA_HOME/Nerlo/Nerlo.sqlite"
    defaults="$XDG_CONFIG_HOME/studio.quendrel/Nerlo.json"
    container="$XDG_DATA_HOME/QUENDREL.studio.quendrel.Nerlo"
    snapshot="$container/widget-snapshot.json"
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$log" ] && [ -f "$log" ]; then
        echo "--- $log" >&2
        sed 's/^/  | /' "$log" >&2
    fi
    exit 1
}

# watch_log <file>: the log of a Nerlo or NerloWidget for check_logs to read (start_nerlo watches its own).
watch_log() { harness_logs+=("$1"); }

# check_logs [<ERE>]: fails when the log of a Nerlo or NerloWidget the run started holds one of Qt's own warnings
# (log-warnings.sh), or a line that matches the pattern given.
check_logs() {
    local file
    for file in "${harness_logs[@]}"; do
        [ -f "$file" ] || continue
        if unexpected_lines "$file" "${1:-}" >&2; then
            log=$file
            fail "unexpected warnings in $(basename "$file")"
        fi
    done
}

# wait_until <seconds> <command...>: polls the command every 0.1 s until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# wait_for_line <file> <text> [seconds]: the log of a program just started may not be there yet, and is not an error.
wait_for_line() {
    local file=$1 text=$2
    wait_until "${3:-$patience}" grep -qsF -- "$text" "$file"
}

count_lines() { grep -cF -- "$2" "$1" 2>/dev/null || true; }

# Names a session-bus service as owned.
bus_name_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

bus_name_free() { ! bus_name_owned "$1"; }

# start_notification_server [capabilities]: a notification server on the session bus (python3-dbusmock's
# template), so Nerlo may notify. It logs each call to $notification_calls, one a line ("<time> Notify ...").
start_notification_server() {
    notification_calls="$harness_root/notifications.log"
    local parameters=()
    [ -z "${1:-}" ] || parameters=(--parameters "{\"capabilities\": \"$1\"}")
    /usr/bin/python3 -m dbusmock --template notification_daemon "${parameters[@]}" >"$notification_calls" 2>&1 &
    harness_pids="$harness_pids $!"
    wait_until "$patience" bus_name_owned org.freedesktop.Notifications || fail "the notification server did not start"
}

# find_windows <xdotool search's arguments...>: the windows found, one a line. xdotool ends a search at the first
# window that goes while it reads it (a tooltip, a menu, the window of an animation) and lists nothing then, which
# would read as no window at all: a shown popover as hidden. So a search an X error ended is asked again.
find_windows() {
    local found tries=0
    while :; do
        found=$(xdotool search "$@" 2>&1) || true
        grep -q '^X Error' <<<"$found" && [ $((++tries)) -lt 100 ] || break
    done
    grep -E '^[0-9]+$' <<<"$found" || true
}

tray_running() { [ -n "$(find_windows --classname '^panel$')" ]; }

# start_tray [light|dark]: trayer at the top right of the screen, an XEmbed tray that sizes itself to its
# icons. It has the toolkit's grey by default, or the colour of a light or dark panel. Like a desktop's panel
# it keeps its strip of the screen to itself, so what opens below it (the popover) starts under its edge
# rather than under its last row of pixels.
start_tray() {
    local look=(--transparent false)
    case "${1:-}" in
    light) look=(--transparent true --tint 0xEEEEF0 --alpha 0) ;;
    dark) look=(--transparent true --tint 0x262930 --alpha 0) ;;
    esac
    trayer --edge top --align right --widthtype request --height 24 --SetPartialStrut true "${look[@]}" \
        >"$harness_root/trayer.log" 2>&1 &
    tray_pid=$!
    harness_pids="$harness_pids $tray_pid"
    wait_until "$patience" tray_running || fail "trayer did not start"
}

# start_panel dark|light [icon size [middle]]: xfce4-panel along the top of the screen, a dark or light bar
# with the status tray at its right end, or in its middle. The tray hosts StatusNotifierItems (the panel is
# their watcher as well) and XEmbed icons. Its settings daemon runs on the private bus, over settings written
# for this run only. panel_edge=bottom puts it along the bottom; on a screen split into monitors it stands on
# the one that shows the screen's output (the panel's toolkit knows no monitor without one).
panel_edge=top
start_panel() {
    local rgba position="p=6;x=0;y=0"
    [ "$panel_edge" = top ] || position="p=8;x=0;y=0"
    [ "$1" = dark ] && rgba="0.15 0.16 0.19" || rgba="0.94 0.94 0.95"
    local channels="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$channels"
    {
        cat <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="$position"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
XML
        for part in $rgba 1; do echo "        <value type=\"double\" value=\"$part\"/>"; done
        cat <<XML
      </property>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
XML
        [ "${3:-}" != middle ] || echo '        <value type="int" value="3"/>'
        cat <<XML
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      <property name="icon-size" type="int" value="${2:-22}"/>
    </property>
    <property name="plugin-3" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
  </property>
</channel>
XML
    } >"$channels/xfce4-panel.xml"
    if ! bus_name_owned org.xfce.Xfconf; then
        local xfconfd
        xfconfd=$(ls /usr/lib/*/xfce4/xfconf/xfconfd 2>/dev/null | head -n1)
        [ -n "$xfconfd" ] || fail "xfconfd is not installed (scripts/setup installs it)"
        "$xfconfd" >"$harness_root/xfconfd.log" 2>&1 &
        harness_pids="$harness_pids $!"
        wait_until "$patience" bus_name_owned org.xfce.Xfconf || fail "xfconfd did not start"
    fi
    # A settings daemon that has read the channel keeps it: the edge goes to it directly.
    xfconf-query -c xfce4-panel -p /panels/panel-1/position -s "$position" || fail "the panel's edge was not set"
    xfce4-panel --disable-wm-check >>"$harness_root/panel.log" 2>&1 &
    panel_pid=$!
    harness_pids="$harness_pids $panel_pid"
    wait_until "$patience" bus_name_owned org.kde.StatusNotifierWatcher || fail "the panel's status tray did not start"
}

# Ends the panel that start_panel started; its settings daemon stays for the next.
stop_panel() {
    kill "$panel_pid"
    wait "$panel_pid" 2>/dev/null || true
    wait_until "$patience" bus_name_free org.kde.StatusNotifierWatcher || fail "the panel's status tray did not end"
}

# The items registered with the StatusNotifierWatcher, one "<bus name>/<path>" a line.
registered_items() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems \
        2>/dev/null | grep -o "'[^']*'" | tr -d "'"
}

# item_property <bus name> <path> <property>: a property of a StatusNotifierItem, as gdbus prints it.
item_property() {
    gdbus call --session --dest "$1" --object-path "$2" --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierItem "$3"
}

# launch_nerlo [arguments...]: starts Nerlo with its log in $log, and waits for nothing.
launch_nerlo() {
    log="$XDG_RUNTIME_DIR/nerlo-$((++nerlo_starts)).log"
    watch_log "$log"
    "${under_test[@]}" "$nerlo" "$@" >"$log" 2>&1 &
    nerlo_pid=$!
}

# start_nerlo [arguments...]: starts Nerlo with its log in $log and waits for its event loop.
start_nerlo() {
    launch_nerlo "$@"
    wait_for_line "$log" "Event loop running" || fail "Nerlo did not reach its event loop"
}

# stop_nerlo [what the run was doing]: ends Nerlo with SIGTERM, as a session manager does; it must end cleanly.
stop_nerlo() {
    kill -TERM "$nerlo_pid"
    local status=0
    wait "$nerlo_pid" || status=$?
    nerlo_pid=""
    [ "$status" -eq 0 ] || fail "${1:+$1: }SIGTERM ended Nerlo with status $status"
}

# Creates the store: a first start on the fresh profile makes it and installs nothing else.
make_store() {
    start_nerlo
    stop_nerlo
    [ -f "$store" ] || fail "the first start made no store"
}

# What a finished onboarding leaves: its flag and a profile of 70 kg (a 2300 ml goal).
complete_onboarding() {
    mkdir -p "$(dirname "$defaults")"
    printf '{"settings.hasCompletedOnboarding": true}\n' >"$defaults"
    local now_ms=$(($(date +%s) * 1000))
    sqlite3 "$store" "INSERT INTO CDUserProfile VALUES ('0D5B6E2A-8C1F-4E55-9C0B-6A1D2F3E4B5C', 70, 30, \
        'female', 'moderate', 'ml', 4, 'auto', 0, $now_ms, $now_ms);" || fail "the profile was not stored"
}

# pin_drink <id> <name> <volume ml> <sort order>: a water preset pinned to quick add.
pin_drink() {
    local now_ms=$(($(date +%s) * 1000))
    sqlite3 "$store" "INSERT INTO CDDrinkPreset VALUES ('$1', '$2', $3, 'drop.fill', 'water', 1, NULL, $4, 1, 0, \
        $now_ms, $now_ms);" || fail "the drink $2 was not stored"
}

# store_query <sql>: the answer of the store, read while Nerlo runs.
store_query() { sqlite3 -cmd ".timeout 5000" "$store" "$1"; }

# The total of today's drinks that the widget's snapshot holds, in ml.
snapshot_total() {
    /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["todayTotalMl"])' "$snapshot"
}

# same_amount <ml> <ml>: the two are one amount ("250" and "250.0").
same_amount() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a == b) }'; }

today_rows() { store_query "SELECT COUNT(*) FROM CDHydrationLog WHERE deletedAt IS NULL;"; }

# Nerlo's windows on screen, one a line: "<id> <width> <height>".
nerlo_windows() {
    local window geometry X Y WIDTH HEIGHT SCREEN
    for window in $(find_windows --onlyvisible --classname '^Nerlo$'); do
        # One gone since the search is no longer on screen.
        geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || continue
        eval "$geometry"
        echo "$window $WIDTH $HEIGHT"
    done
}

# The window of Nerlo's docked icon: the small one (the tray gives it at most 64 × 64).
tray_icon_window() {
    local found
    found=$(nerlo_windows | awk '$2 <= 64 && $3 <= 64 { print $1; exit }')
    [ -n "$found" ] && echo "$found"
}

icon_docked() { tray_icon_window >/dev/null; }

wait_for_docked() { wait_until "${1:-$patience}" icon_docked || fail "the tray icon did not dock"; }

# A person acts on a window only once it is there to be acted on: mapped, at its place and size, drawn and
# holding still, and holding the keyboard. A script that clicks or types as soon as a window maps races
# Nerlo: a starved Nerlo may still be growing the window (a click at fixed coordinates then lands outside
# it), drawing it, or taking the focus (and what is typed goes elsewhere). So every click and every key of a
# script goes through wait_for_usable:
#   wait_for_usable [-s <width>x<height>] [-f <window>|none] <window>
#       waits until the window is mapped (viewable), stands at the size given (without one, at a place and
#       size that hold between reads), shows a picture that is not of one colour and holds still for 0.3 s
#       (a text cursor's blink aside; window-usable.py reads it), and the window named by -f (the window
#       itself unless given) holds the X input focus. -f none for a window that never takes the focus: a
#       tray icon, the desktop widget, a popup menu (its keys reach it through its grab while the window that
#       opened it keeps the focus, which may then be named instead).
#   click_in [-s <width>x<height>] [-f <window>|none] [-b <button>] <window> <x> <y>
#       a click (the left button unless given; 4 and 5 turn the wheel) at a point of the window, once usable.
#       A click placed by fixed coordinates names the size those coordinates assume.
#   keys_to [-s <width>x<height>] [-f <window>|none] <window> <keys...>
#   type_into [-s <width>x<height>] [-f <window>|none] <window> <text>
#       keys as xdotool names them (ctrl+a Return), or text typed as a person types it, to the window once
#       usable; it must hold the focus, for keys go where the X server's focus is.
#   click_in_popover <x> <y>: click_in the popover at its full height, $popover_height.
#   until_redrawn <window> <command...>: runs the command (a click_in, a keys_to on the window), then waits
#       until the window's picture has changed from the one the command's own wait found it usable with: for
#       the next action, which would otherwise find the window still as it was and act before Nerlo has even
#       begun to show what the last one did.
#   press_keys <keys>: a hot key (ctrl+alt+w), which Nerlo grabs whatever window holds the focus; it waits
#       for no window, only for the keyboard focus to be somewhere.

# Reads the options of wait_for_usable into usable_size and usable_focus, and shifts them off: the caller
# passes "$@" and shifts usable_shift.
usable_options() {
    usable_size="" usable_focus="" usable_button=1 usable_shift=0
    while [ $# -gt 0 ]; do
        case $1 in
        -s) usable_size=$2 ;;
        -f) usable_focus=$2 ;;
        -b) usable_button=$2 ;;
        *) return 0 ;;
        esac
        shift 2
        usable_shift=$((usable_shift + 2))
    done
}

# ask_window_usable <request...>: asks window-usable.py, started once for the run (a start of its own for each
# click would cost more than the look), and leaves its answer in usable_answer; succeeds when it is "ok".
usable_pid=""
ask_window_usable() {
    if [ -z "$usable_pid" ] || ! kill -0 "$usable_pid" 2>/dev/null; then
        coproc usable_server { exec /usr/bin/python3 -I -S "$harness_folder/window-usable.py" serve 2>/dev/null; }
        usable_pid=$usable_server_PID
    fi
    echo "$*" >&"${usable_server[1]}"
    read -r usable_answer <&"${usable_server[0]}" || usable_answer="window-usable.py ended"
    [ "$usable_answer" = ok ]
}

# Ends window-usable.py: a script that waits for all it started ends it first, for it waits for requests.
stop_window_usable() {
    [ -z "$usable_pid" ] || { kill "$usable_pid" 2>/dev/null && wait "$usable_pid" 2>/dev/null; } || true
    usable_pid=""
}

# A file for the picture of the window that the next wait_for_usable finds usable: until_redrawn's.
usable_keep=""

wait_for_usable() {
    usable_options "$@"
    shift "$usable_shift"
    local window=$1
    [ -n "$window" ] || fail "no window to act on"
    ask_window_usable usable "$window" "${usable_size:--}" "${usable_focus:-$window}" "$patience" $usable_keep ||
        fail "window $window ($(xdotool getwindowname "$window" 2>/dev/null)) is not usable: $usable_answer"
}

click_in() {
    usable_options "$@"
    local button=$usable_button
    wait_for_usable "$@"
    shift "$usable_shift"
    xdotool mousemove --window "$1" "$2" "$3" click "$button"
}

keys_to() {
    wait_for_usable "$@"
    shift "$usable_shift"
    shift
    xdotool key --clearmodifiers "$@"
}

type_into() {
    wait_for_usable "$@"
    shift "$usable_shift"
    xdotool type --delay 50 "$2"
}

# Clicks the middle of the docked icon with the left button.
click_tray_icon() {
    local window X Y WIDTH HEIGHT SCREEN
    window=$(tray_icon_window) || fail "no tray icon to click"
    wait_for_usable -f none "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}

# The popover's width in the X server's pixels: 320 of Qt's, times the scale a script runs Nerlo at.
popover_width=320

# The open popover's window: Nerlo's, as wide as the popover, on screen.
popover_window() { nerlo_windows | awk -v width="$popover_width" '$2 == width { print $1; exit }'; }

popover_shown() { [ -n "$(popover_window)" ]; }
popover_hidden() { [ -z "$(popover_window)" ]; }

# wait_for_popover shown|hidden
wait_for_popover() { wait_until "${2:-$patience}" "popover_$1" || fail "the popover is not $1"; }

# The popover's height with today's page, its pinned drinks in one row and no banner, as it grows to after
# it opens: the height click_in_popover's points assume. A script whose popover is taller sets it.
popover_height=496

# wait_for_popover_grown: the open popover has grown to its height and may be acted on.
wait_for_popover_grown() { wait_for_usable -s "320x$popover_height" "$(popover_window)"; }

# window_differs <window> <picture>: the window shows something other than the picture now.
window_differs() {
    import -window "$1" "$XDG_RUNTIME_DIR/now.png" 2>/dev/null || return 1
    [ "$(compare -metric AE "$2" "$XDG_RUNTIME_DIR/now.png" null: 2>&1 || true)" != 0 ]
}

until_redrawn() {
    local window=$1 before
    shift
    before=$(mktemp "${TMPDIR:-/tmp}/nerlo-before-XXXXXX")
    usable_keep=$before
    "$@"
    usable_keep=""
    [ -s "$before" ] || fail "$* waited for no window to be usable"
    ask_window_usable redrawn "$window" "$before" "$patience" ||
        fail "$* changed nothing in window $window: $usable_answer"
    rm -f "$before"
}

# click_in_popover <x> <y>: a left click at a point of the popover at its full height.
click_in_popover() {
    local window
    window=$(popover_window)
    [ -n "$window" ] || fail "no popover to click in"
    click_in -s "320x$popover_height" "$window" "$1" "$2"
}

# keyboard_focused: the X server's keyboard focus is somewhere. For a moment after a window that held it goes,
# until the window manager gives it to another, the focus is none and the server drops every key, a hot key's
# too; on a busy machine that moment grows long. A person's next key comes after it.
keyboard_focused() {
    local focus
    focus=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
    [ -n "$focus" ] && [ "$focus" != 0 ]
}

press_keys() {
    wait_until "$patience" keyboard_focused || fail "no window took the keyboard focus"
    xdotool key --clearmodifiers "$1"
}

# click_on_panel <x> <y>: a left click at a point of the screen (a panel's icon), once the window there holds
# still; such a window never takes the focus.
click_on_panel() {
    local X Y SCREEN WINDOW
    xdotool mousemove "$1" "$2"
    eval "$(xdotool getmouselocation --shell)"
    wait_for_usable -f none "$WINDOW"
    xdotool click 1
}

# screenshot <file> [window]: the whole screen, or one window.
screenshot() {
    import -window "${2:-root}" "$1" || fail "no screenshot $1"
}

# register_link_handler <folder of the desktop files>: makes the installed .desktop file the handler of
# "nerlo:" links, so xdg-open (and QDesktopServices in another program) starts Nerlo with the link. Nerlo's
# folder goes first on PATH, where the file's Exec line finds it.
register_link_handler() {
    mkdir -p "$XDG_DATA_HOME/applications"
    cp "$1/studio.quendrel.Nerlo.desktop" "$XDG_DATA_HOME/applications/"
    update-desktop-database "$XDG_DATA_HOME/applications" >/dev/null 2>&1 || true
    xdg-mime default studio.quendrel.Nerlo.desktop x-scheme-handler/nerlo
    [ "$(xdg-mime query default x-scheme-handler/nerlo)" = "studio.quendrel.Nerlo.desktop" ] ||
        fail "the nerlo: link handler was not registered"
    export PATH="$(dirname "$nerlo"):$PATH"
}

# park_drinks <count>: drinks of 100 ml of the preset $glass as the widget parks them in $parked_folder (below
# $container), each written whole beside the folder and renamed into it; their ids join parked_ids.
parked_ids=()
park_drinks() {
    local staging="$container/.parking" i id now
    mkdir -p "$parked_folder" "$staging"
    now=$(date -u +%Y-%m-%dT%H:%M:%SZ)
    for ((i = 0; i < $1; i++)); do
        id=$(</proc/sys/kernel/random/uuid)
        id=${id^^}
        printf '{"id":"%s","presetId":"%s","amountMl":100,"hydrationCoefficient":1,"presetName":"Glass","presetIcon":"drop.fill","requestedAt":"%s"}' \
            "$id" "$glass" "$now" >"$staging/$id.json"
        parked_ids+=("$id")
    done
    if [ "$1" -gt 0 ]; then mv "$staging"/*.json "$parked_folder/"; fi
}
