#!/bin/sh
# private-system-bus.sh <command> [args...]
#
# Runs a command with a private "system" bus (DBUS_SYSTEM_BUS_ADDRESS) open to any name and activating
# nothing, so a test can play logind without touching the machine's own bus. Chain it with
# private-session-bus.sh for a private session bus as well. The bus leaves when the command ends.
dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-system-bus-XXXXXX") || exit 1
cat >"$dir/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$dir/system.conf" --fork --print-address=3 --print-pid=4 3>"$dir/address" 4>"$dir/pid" ||
    exit 1
DBUS_SYSTEM_BUS_ADDRESS=$(cat "$dir/address")
export DBUS_SYSTEM_BUS_ADDRESS
"$@"
status=$?
kill "$(cat "$dir/pid")" 2>/dev/null
rm -rf "$dir"
exit $status
