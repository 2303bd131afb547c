# log-warnings.sh: the lines in the log of the real Nerlo or NerloWidget that fail an end-to-end run, for the e2e
# scripts to source. Shell: POSIX sh.
#
# Qt's own warnings are faults in the real program: a painter on a device it cannot paint ("QPainter::begin:"), a
# connection to a slot or signal that is not there ("qt.core.qobject.connect: QObject::connect: No such slot"), an
# object or a timer used from another thread ("QObject: Cannot create children", "QObject::startTimer:"), a
# continuation on a future gone wrong. Qt writes them with the tag of its class first ("QClass:" or
# "QClass::member"), or under one of its own logging categories ("qt.<category>: "); QWARN is the test library's.
qt_warning_lines='^(QWARN|Qt has caught |Q[A-Z][A-Za-z0-9]*(::~?[A-Za-z_][A-Za-z0-9_]*|: )|qt\.[A-Za-z0-9_.-]+: )'

# GLib's criticals and warnings are faults too, whichever library logs them through GLib: GLib itself
# ("GLib-CRITICAL **: g_main_context_wakeup: assertion ... failed"), GObject and GIO ("GLib-GObject-WARNING **:",
# "GLib-GIO-CRITICAL **:"), a library under a domain of its own, or one under none. GLib writes them as
# "(<program>:<pid>): <domain>-<LEVEL> **: <time>: <text>", the domain and its dash left out where there is none.
glib_warning_lines='(-|\): )(ERROR|CRITICAL|WARNING) \*\*: '

# unexpected_lines <log> [<ERE>]: prints the log's Qt and GLib warnings, and its lines that match the pattern given
# (the program's own failure lines that the run must not see); succeeds when there is any.
unexpected_lines() {
    if [ -n "${2:-}" ]; then
        grep -E -- "$qt_warning_lines|$glib_warning_lines|$2" "$1"
    else
        grep -E -- "$qt_warning_lines|$glib_warning_lines" "$1"
    fi
}
