#!/usr/bin/env bash
# The real Nerlo on a Wayland session whose desktop portal binds global shortcuts (the tests' own portal;
# Nerlo draws on the X server as it would through XWayland): it asks the portal for its two keys, in its
# interface language and with Ctrl+Alt+W and Ctrl+Alt+L as the keys it would like; the portal's Activated
# for the log shortcut stores the first pinned drink once however long the key is held, the toggle shortcut
# opens the popover, and a quit closes the portal session. Then a portal slow to answer, as just after login:
# the X11 grabs hold the keys while Nerlo waits, the portal takes them when it answers, and a press stores one
# drink all along. Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/portal_hotkeys_e2e.sh <path of Nerlo> <path of the test portal>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
portal_program=$(realpath "$2")

# portal <method> [GVariant arguments...]: a method of the test portal's steering interface. (gdbus prints
# text in the locale's character set: C.UTF-8 is there whatever locales the machine has.)
portal() {
    local method=$1
    shift
    LC_ALL=C.UTF-8 gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method "studio.quendrel.NerloTest.FakePortal.$method" "$@"
}
press_shortcut() { portal Activate "''" "'$1'" >/dev/null && portal Deactivate "''" "'$1'" >/dev/null; }

"$portal_program" >"$harness_root/portal.log" 2>&1 &
harness_pids="$harness_pids $!"
wait_until "$patience" bus_name_owned org.freedesktop.portal.Desktop || fail "the test portal did not start"
start_notification_server
make_store
complete_onboarding
pin_drink 3F2504E0-4F89-41D3-9A0C-0305E82C3301 Glass 250 0
pin_drink 3F2504E0-4F89-41D3-9A0C-0305E82C3302 Bottle 500 1

echo "== on a Wayland session the desktop binds the keys"
export XDG_SESSION_TYPE=wayland
start_nerlo --ui-test
wait_for_line "$log" "The desktop bound the hot key log-first-pinned-drink to Ctrl+Alt+L" "$patience" ||
    fail "the portal did not bind the keys"
bound=$(portal BoundShortcuts)
for shortcut in "toggle-popover|Show or hide Nerlo’s tray window|CTRL+ALT+w" \
    "log-first-pinned-drink|Log the first pinned drink in Nerlo|CTRL+ALT+l"; do
    grep -qF "'$shortcut'" <<<"$bound" || fail "Nerlo did not ask for $shortcut: $bound"
done

echo "== the log shortcut stores the first pinned drink once, also held down"
portal Activate "''" "'log-first-pinned-drink'" >/dev/null
portal Activate "''" "'log-first-pinned-drink'" >/dev/null
portal Deactivate "''" "'log-first-pinned-drink'" >/dev/null
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' 'SELECT COUNT(*) FROM CDHydrationLog')\" = 1 ]" ||
    fail "the log shortcut stored nothing"

echo "== the toggle shortcut opens and closes the popover"
press_shortcut toggle-popover
wait_for_popover shown
press_shortcut toggle-popover
wait_for_popover hidden

stop_nerlo
[ "$(store_query "SELECT amountMl || ' ' || source || ' ' || presetSnapshotName FROM CDHydrationLog;")" = \
    "250.0 quickAdd Glass" ] || fail "the store holds $(store_query 'SELECT COUNT(*) FROM CDHydrationLog') drinks"
portal Calls | grep -qF "'Close /org/freedesktop/portal/desktop/session/" ||
    fail "Nerlo did not close its portal session: $(portal Calls)"

if grep -E "^(QWARN|Q[A-Za-z]+::|studio\.quendrel\.Nerlo\.[a-zA-Z]+: .*(could not|Failed|failed))" "$log"; then
    fail "unexpected warnings"
fi

echo "== a portal slow to answer: the grabs stand in, then the portal holds the keys"
drinks() { store_query "SELECT COUNT(*) FROM CDHydrationLog;"; }
# The portal answers nothing until Nerlo has waited its 10 s for it.
portal HoldAnswers true >/dev/null
start_nerlo --ui-test
wait_for_line "$log" "The desktop's portal has not answered in 10 s: the hot keys are X11 grabs" "$patience" ||
    fail "Nerlo did not stand in for the slow portal"
xdotool key ctrl+alt+l
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' 'SELECT COUNT(*) FROM CDHydrationLog')\" = 2 ]" ||
    fail "the grabs stored no drink while Nerlo waited for the portal"
portal HoldAnswers false >/dev/null
wait_for_line "$log" "The desktop bound the hot key log-first-pinned-drink to Ctrl+Alt+L" "$patience" ||
    fail "the portal's late answer did not bind the keys"
grep -qF "they are no longer X11 grabs" "$log" || fail "the grabs were not released"
# One press as a Wayland desktop delivers it: to the portal's session, and through XWayland to a grab, were
# there one. Then the toggle key: once it has opened the popover, nothing of the press is still on its way.
press_shortcut log-first-pinned-drink
xdotool key ctrl+alt+l
press_shortcut toggle-popover
wait_for_popover shown
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' 'SELECT COUNT(*) FROM CDHydrationLog')\" = 3 ]" ||
    fail "the portal's press stored no drink"
stop_nerlo
[ "$(drinks)" = 3 ] || fail "one press stored more than one drink: $(drinks) drinks"
[ "$(count_lines "$log" "has not answered")" = 1 ] && [ "$(count_lines "$log" "no longer X11 grabs")" = 1 ] ||
    fail "the log did not say each change once"
if grep -E "^(QWARN|Q[A-Za-z]+::|studio\.quendrel\.Nerlo\.[a-zA-Z]+: .*(could not|Failed|failed))" "$log"; then
    fail "unexpected warnings"
fi
echo "PASS"
