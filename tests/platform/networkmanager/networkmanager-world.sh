#!/usr/bin/env bash
# A real NetworkManager with its strongSwan plugin (charon-nm) in a network namespace of its own, on a
# private system bus with its own polkit, beside the project's IKEv2 responder, for the end-to-end test.
#
#   networkmanager-world.sh CA_PEM RESPONDER_PEM RESPONDER_KEY EAP_PASSWORD CLIENT_UID CLIENT_LOGIN POLKIT
#
# The responder and the namespaces come from charon-pair.sh (its idle client charon stands aside:
# charon-nm takes its place). NetworkManager, its bus and polkitd see their own /run, /var/lib/NetworkManager,
# /etc/NetworkManager, /etc/passwd (with CLIENT_LOGIN as CLIENT_UID) and polkit rules, mounted in that
# namespace only; /sys is read-only there, so NetworkManager does not wait for udev. The host's
# NetworkManager and system bus are never touched.
# POLKIT "allow": CLIENT_LOGIN may control networking and edit its own connections, as a desktop's
# active session may; "own-only": it may edit its own connections, and an administrator's rule
# refuses it network control; "none": no rule for it at all.
# With KEEP_CLIENT_CHARON set, the pair's client charon stays (its VICI socket is CLIENT_VICI), so
# the strongSwan backend reaches the same responder from the same namespace.
# Prints NAME=VALUE lines, then "ready"; then reads commands on stdin ("kill-responder", "logs").
# Everything is removed when stdin closes, on a signal or on a failure. Exits 77 with "skip: <why>" on
# stderr where namespaces, TUN devices or the NetworkManager packages are missing.
set -euo pipefail

[ $# -eq 7 ] || { sed -n '2,19p' "$0" >&2; exit 2; }
ca=$1 cert=$2 key=$3 password=$4 client_uid=$5 client_login=$6 polkit=$7
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "skip: $1" >&2; exit 77; }
for program in /usr/sbin/NetworkManager /usr/lib/ipsec/charon-nm /usr/lib/polkit-1/polkitd /usr/bin/dbus-daemon /usr/bin/dbus-send; do
    [ -x "$program" ] || skip "$program is missing (scripts/install-deps installs it)"
done
[ -f /usr/lib/NetworkManager/VPN/nm-strongswan-service.name ] || skip "the NetworkManager strongSwan plugin is missing"

work=$(mktemp -d)
chmod 755 "$work"  # the client reaches the bus socket as CLIENT_UID
inside_pid=
client_ns=

cleanup() {
    trap - EXIT INT TERM HUP PIPE
    if [ -n "$client_ns" ]; then
        # everything started in the namespace: NetworkManager, charon-nm, the bus, polkitd
        pids=$(ip netns pids "${client_ns##*/}" 2>/dev/null || true)
        for pid in $pids; do kill -TERM "$pid" 2>/dev/null || true; done
        for pid in $pids; do
            for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
            kill -KILL "$pid" 2>/dev/null || true
        done
    fi
    [ -n "$inside_pid" ] && wait "$inside_pid" 2>/dev/null || true
    if [ -n "${PAIR_PID:-}" ]; then
        exec {pair_in}>&- {pair_out}<&- 2>/dev/null || true
        wait "$PAIR_PID" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

coproc PAIR { exec "$here/../strongswan/charon-pair.sh" "$ca" "$cert" "$key" %any "$password"; }
pair_out=${PAIR[0]} pair_in=${PAIR[1]}
declare -A pair=()
while read -r -u "$pair_out" line; do
    [ "$line" = ready ] && break
    pair[${line%%=*}]=${line#*=}
done
if [ -z "${pair[CLIENT_NS]:-}" ]; then
    status=0
    wait "$PAIR_PID" || status=$?
    PAIR_PID=
    exit "$status"  # 77 passes the pair's skip on
fi
client_ns=${pair[CLIENT_NS]}
ns=${client_ns##*/}
veth=$(ip -n "$ns" -o link show type veth | awk -F': ' '{print $2}' | cut -d@ -f1)

# charon-nm takes random IKE ports, so the pair's client charon may stay for a comparison beside it
if [ -z "${KEEP_CLIENT_CHARON:-}" ]; then
    for pid in $(ip netns pids "$ns"); do
        # one that ended since the listing is left alone
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = charon-systemd ]; then kill -TERM "$pid" 2>/dev/null || true; fi
    done
    for _ in $(seq 40); do
        ip netns pids "$ns" | grep -q . || break
        sleep 0.05
    done
fi

# NetworkManager configures the veth itself, from the underlay below, instead of assuming what it finds
ip -n "$ns" addr flush dev "$veth"

mkdir -p "$work/run/dbus" "$work/lib" "$work/etc/system-connections" "$work/etc/conf.d" "$work/rules"
chmod 755 "$work/run" "$work/run/dbus"

cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <!-- the installed services' own policies, as on the system bus; no service is activated -->
  <includedir>/usr/share/dbus-1/system.d</includedir>
  <includedir>/etc/dbus-1/system.d</includedir>
</busconfig>
EOF

cat >"$work/etc/NetworkManager.conf" <<EOF
[main]
plugins=keyfile
dns=none
rc-manager=unmanaged
no-auto-default=*
auth-polkit=true

[keyfile]
unmanaged-devices=except:interface-name:$veth

[connectivity]
enabled=false

[logging]
level=INFO
domains=DEFAULT,VPN:DEBUG,VPN_PLUGIN:DEBUG,AGENTS:DEBUG,SETTINGS:DEBUG
EOF

# the underlay: the veth with the pair's address and a default route that leads nowhere
cat >"$work/etc/system-connections/underlay.nmconnection" <<EOF
[connection]
id=underlay
uuid=$(cat /proc/sys/kernel/random/uuid)
type=ethernet
interface-name=$veth
autoconnect=true

[ipv4]
method=manual
address1=192.0.2.2/24,192.0.2.254

[ipv6]
method=disabled
EOF
chmod 600 "$work/etc/system-connections/underlay.nmconnection"

cat >"$work/strongswan.conf" <<EOF
charon-nm {
    load = random nonce openssl kdf pem pkcs1 pkcs8 x509 pubkey revocation constraints kernel-libipsec kernel-netlink socket-default eap-identity eap-mschapv2
    retransmit_timeout = 0.5
    retransmit_base = 1.4
    filelog {
        charon-nm {
            path = $work/charon-nm.log
            flush_line = yes
            default = 1
            ike = 2
            cfg = 2
        }
    }
    syslog {
        daemon {
            default = -1
        }
    }
}
EOF

cp /etc/passwd "$work/passwd"
cp /etc/group "$work/group"
echo "$client_login:x:$client_uid:$client_uid::/nonexistent:/usr/sbin/nologin" >>"$work/passwd"
echo "$client_login:x:$client_uid:" >>"$work/group"
case $polkit in
    allow) rule='if (action.id.indexOf("org.freedesktop.NetworkManager.") == 0) return polkit.Result.YES;' ;;
    own-only) rule='if (action.id == "org.freedesktop.NetworkManager.settings.modify.own") return polkit.Result.YES;
    if (action.id == "org.freedesktop.NetworkManager.network-control") return polkit.Result.NO;' ;;
    none) rule='' ;;
    *) echo "unknown polkit mode: $polkit" >&2; exit 2 ;;
esac
cat >"$work/rules/50-varnhold-test.rules" <<EOF
polkit.addRule(function(action, subject) {
    if (subject.user != "$client_login")
        return polkit.Result.NOT_HANDLED;
    $rule
});
EOF
chown -R polkitd "$work/rules" 2>/dev/null || true

cat >"$work/inside.sh" <<EOF
set -e
mount --bind "$work/run" /run
mount --bind "$work/lib" /var/lib/NetworkManager 2>/dev/null || { mkdir -p /var/lib/NetworkManager; mount --bind "$work/lib" /var/lib/NetworkManager; }
mount --bind "$work/etc" /etc/NetworkManager
mount --bind "$work/passwd" /etc/passwd
mount --bind "$work/group" /etc/group
mount --bind "$work/rules" /etc/polkit-1/rules.d
mount -o remount,bind,ro /sys
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile >"$work/bus.log" 2>&1 &
for _ in \$(seq 100); do [ -S /run/dbus/system_bus_socket ] && break; sleep 0.02; done
/usr/lib/polkit-1/polkitd --no-debug >"$work/polkitd.log" 2>&1 &
STRONGSWAN_CONF="$work/strongswan.conf" /usr/sbin/NetworkManager --debug >"$work/nm.log" 2>&1 &
wait
EOF
ip netns exec "$ns" unshare --mount --propagation private bash "$work/inside.sh" {pair_in}>&- {pair_out}<&- &
inside_pid=$!

bus=unix:path=$work/run/dbus/system_bus_socket
ask() { dbus-send --bus="$bus" --print-reply=literal --reply-timeout=1000 "$@" 2>/dev/null || true; }
# up once NetworkManager has the underlay up (70: connected, global) and answers for its permissions:
# that takes polkitd's answers, which can lag far behind its name on the bus while it reads its rules
up=
for _ in $(seq 200); do
    state=$(ask --dest=org.freedesktop.NetworkManager /org/freedesktop/NetworkManager \
        org.freedesktop.DBus.Properties.Get string:org.freedesktop.NetworkManager string:State | awk '{print $NF}')
    permissions=$(ask --dest=org.freedesktop.NetworkManager /org/freedesktop/NetworkManager \
        org.freedesktop.NetworkManager.GetPermissions)
    if [ "$state" = 70 ] && grep -q 'NetworkManager.network-control' <<<"$permissions"; then up=yes; break; fi
    kill -0 "$inside_pid" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$up" ]; then
    echo "NetworkManager did not come up (state ${state:-none})" >&2
    tail -n 40 "$work/nm.log" "$work/bus.log" "$work/polkitd.log" >&2 2>/dev/null || true
    exit 1
fi

cat <<EOF
SYSTEM_BUS=$bus
CLIENT_NS=$client_ns
RESPONDER_NS=${pair[RESPONDER_NS]}
RESPONDER_ADDRESS=${pair[RESPONDER_ADDRESS]}
RESPONDER_INNER=${pair[RESPONDER_INNER]}
CLIENT_VICI=${pair[CLIENT_VICI]}
ready
EOF

while read -r command; do
    case $command in
        kill-responder)
            echo kill-responder >&"$pair_in"
            while read -r -u "$pair_out" line; do [ "$line" = killed ] && break; done
            echo killed
            ;;
        logs)
            echo "--- NetworkManager"
            tail -n 80 "$work/nm.log" 2>/dev/null || true
            echo "--- charon-nm"
            tail -n 60 "$work/charon-nm.log" 2>/dev/null || true
            echo "--- polkitd"
            tail -n 20 "$work/polkitd.log" 2>/dev/null || true
            echo logs >&"$pair_in"
            while read -r -u "$pair_out" line; do
                [ "$line" = "--- end" ] && break
                echo "$line"
            done
            echo "--- end"
            ;;
        *) echo "unknown command: $command" >&2 ;;
    esac
done
