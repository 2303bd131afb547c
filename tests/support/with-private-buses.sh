#!/bin/sh
# with-private-buses.sh <command> [args...]
#
# Runs a command with a private session bus and a private "system" bus (DBUS_SYSTEM_BUS_ADDRESS), both
# open to any name, so tests can play the notification server and logind without touching the machine's
# own buses. Neither bus activates anything. Both leave when the command ends.
dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-buses-XXXXXX") || exit 1
for type in session system; do
    cat >"$dir/$type.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$type</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
done
dbus-daemon --config-file="$dir/system.conf" --fork --print-address=3 --print-pid=4 3>"$dir/address" 4>"$dir/pid" ||
    exit 1
DBUS_SYSTEM_BUS_ADDRESS=$(cat "$dir/address")
export DBUS_SYSTEM_BUS_ADDRESS
dbus-run-session --config-file="$dir/session.conf" -- "$@"
status=$?
kill "$(cat "$dir/pid")" 2>/dev/null
rm -rf "$dir"
exit $status
