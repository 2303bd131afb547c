#!/bin/sh
# The lines of a program's log that fail an end-to-end run (log-warnings.sh), against lines of the kinds the
# real programs write: Qt's and GLib's warnings fail it, Nerlo's own lines and plain text do not.
# Shell: POSIX sh.
set -eu
. "$(dirname "$0")/log-warnings.sh"
log=$(mktemp "${TMPDIR:-/tmp}/nerlo-log-warnings-XXXXXX")
trap 'rm -f "$log"' EXIT
failed=0

# expect <fails|passes> <line>
expect() {
    printf '%s\n' "$2" >"$log"
    if unexpected_lines "$log" >/dev/null; then found=fails; else found=passes; fi
    if [ "$found" != "$1" ]; then
        echo "FAIL: the line $found, it should have $1: $2" >&2
        failed=1
    fi
}

expect fails "QPainter::begin: Paint device returned engine == 0, type: 2"
expect fails "qt.core.qobject.connect: QObject::connect: No such slot QObject::nothing()"
expect fails "QObject::startTimer: Timers cannot be started from another thread"
expect fails "(Nerlo:4242): GLib-CRITICAL **: 02:03:04.567: g_main_context_wakeup: assertion 'g_atomic_int_get (&context->ref_count) > 0' failed"
expect fails "(Nerlo:4242): GLib-GObject-WARNING **: 02:03:04.567: invalid unclassed pointer in cast to 'GObject'"
expect fails "(NerloWidget:7): GLib-GIO-CRITICAL **: 02:03:04.567: g_dbus_connection_call: assertion failed"
expect fails "(process:7): CRITICAL **: 02:03:04.567: a library that logs under no domain"
expect fails "** (Nerlo:7): WARNING **: 02:03:04.567: a warning under no domain"
expect passes "studio.quendrel.Nerlo.lifecycle: Nerlo launched"
expect passes "studio.quendrel.Nerlo.widget: the WARNING in a drink's name is only text"
expect passes "Fontconfig: Loading config file /etc/fonts/fonts.conf"

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
