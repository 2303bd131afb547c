#!/bin/sh
# private-session-bus.sh <command> [args...]
#
# Runs a command on a private session bus that activates nothing but the services whose files the test
# puts in $NERLO_BUS_SERVICE_DIR (empty at first), so a test never reaches the desktop's real services (a
# portal, a notification daemon): whatever it talks to, it starts itself or installs there. The bus leaves
# with the command.
dir=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-bus-XXXXXX") || exit 1
mkdir "$dir/services"
cat >"$dir/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$dir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
NERLO_BUS_SERVICE_DIR="$dir/services" dbus-run-session --config-file="$dir/session.conf" -- "$@"
status=$?
rm -rf "$dir"
exit $status
