#!/bin/sh
# with-secret-service.sh unlocked|locked|bus-only <command> [args...]
#
# Runs a command on a private session bus under a temporary HOME, so keychain tests never see the
# user's own keyring. "unlocked": a Secret Service whose login keyring is created and unlocked without
# a prompt. "locked": a Secret Service with no unlocked keyring (touching it would prompt). "bus-only":
# no Secret Service; the test brings its own. Daemons leave with the bus when the command ends.
#
# The bus activates nothing: a late call to a missing service must fail at once rather than start a
# daemon that outlives the bus (and holds the test's output open).
mode=$1
shift
case "$mode" in
unlocked) start='printf pw | gnome-keyring-daemon --daemonize --unlock --components=secrets >/dev/null' ;;
locked) start='gnome-keyring-daemon --daemonize --components=secrets >/dev/null </dev/null' ;;
bus-only) start=':' ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
home=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-keyring-XXXXXX") || exit 1
cat >"$home/session.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    dbus-run-session --config-file="$home/session.conf" -- sh -c "$start; exec \"\$@\"" sh "$@"
status=$?
rm -rf "$home"
exit $status
