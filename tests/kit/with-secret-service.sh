#!/bin/sh
# with-secret-service.sh unlocked|locked|bus-only|activatable <command> [args...]
#
# Runs a command on a private session bus under a temporary HOME, so keychain tests never see the
# user's own keyring. "unlocked": a Secret Service whose login keyring is created and unlocked without
# a prompt. "locked": a Secret Service with no unlocked keyring (touching it would prompt). "bus-only":
# no Secret Service; the test brings its own. "activatable": nothing runs, but the bus starts the
# unlocked Secret Service on demand. Daemons leave with the bus when the command ends.
#
# Outside "activatable" the bus activates nothing: a late call to a missing service must fail at once
# rather than start a daemon that outlives the bus (and holds the test's output open). The activatable
# daemon runs in the foreground with its output closed, so it ends with the bus and holds nothing open.
mode=$1
shift
case "$mode" in
unlocked) start='printf pw | gnome-keyring-daemon --daemonize --unlock --components=secrets >/dev/null' ;;
locked) start='gnome-keyring-daemon --daemonize --components=secrets >/dev/null </dev/null' ;;
bus-only | activatable) start=':' ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
home=$(mktemp -d "${TMPDIR:-/tmp}/nerlo-keyring-XXXXXX") || exit 1
servicedir=
if [ "$mode" = activatable ]; then
    mkdir "$home/services"
    cat >"$home/services/org.freedesktop.secrets.service" <<'SERVICE'
[D-BUS Service]
Name=org.freedesktop.secrets
Exec=/bin/sh -c "printf pw | exec gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1"
SERVICE
    servicedir="<servicedir>$home/services</servicedir>"
fi
cat >"$home/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  $servicedir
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
