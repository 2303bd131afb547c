#!/usr/bin/env bash
# The real Nerlo's statistics page in a tray desktop, onboarding done: the popover's statistics button opens
# the page, its today tab's add button opens the log editor, and 500 typed into it as a person types (nothing
# selected first) and Return store a manually entered drink of 500 ml that the page then lists; the back
# button returns to the today page. Run it on a private bus and X server:
#   tests/support/private-session-bus.sh tests/support/with-x11-session.sh \
#       tests/e2e/statistics_e2e.sh <path of Nerlo> [<folder for the screenshots>]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tray-harness.sh"
harness_init "$1"
shots=${2:-$XDG_RUNTIME_DIR}
mkdir -p "$shots"

# click_and_redraw <x> <y> <picture>: clicks the popover once it may be clicked, waits until the click has
# redrawn it and it holds still, and saves it as the picture.
click_and_redraw() {
    until_redrawn "$window" click_in_popover "$1" "$2"
    wait_for_usable -s "320x$popover_height" "$window"
    screenshot "$3" "$window"
}

start_notification_server
make_store
complete_onboarding
start_tray
start_nerlo --ui-test
wait_for_docked
click_tray_icon
wait_for_popover shown
wait_for_popover_grown
window=$(popover_window)

echo "== the statistics button opens the page on its today tab"
# The top bar's chart button, left of the settings gear.
click_and_redraw 207 32 "$shots/statistics-e2e-today.png"

echo "== Add entry, 500 typed as a person types it, then Return, stores a manual entry of 500 ml for today"
# The today tab without entries: the hero (a new day's hint on two lines), the empty state, then the dashed
# add button. The editor opens with its amount focused and selected: the digits typed replace it.
click_and_redraw 160 391 "$shots/statistics-e2e-editor.png"
type_into "$window" 500
until_redrawn "$window" keys_to "$window" Return
wait_until "$patience" sh -c "[ \"\$(sqlite3 -cmd '.timeout 5000' '$store' \
    \"SELECT COUNT(*) FROM CDHydrationLog WHERE source = 'manualEntry'\")\" = 1 ]" ||
    fail "the editor's Save stored nothing"
[ "$(store_query "SELECT amountMl FROM CDHydrationLog;")" = 500.0 ] ||
    fail "the stored amount is $(store_query "SELECT amountMl FROM CDHydrationLog;"), not the 500 ml typed"
wait_for_usable -s "320x$popover_height" "$window"
screenshot "$shots/statistics-e2e-saved.png" "$window"

echo "== the back button returns to the today page"
click_and_redraw 30 30 "$XDG_RUNTIME_DIR/back.png"
stop_nerlo
check_logs "$nerlo_failures"
echo "PASS"
