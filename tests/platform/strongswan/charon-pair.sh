#!/usr/bin/env bash
# Two charon instances in two network namespaces joined by a veth pair, for the end-to-end test.
#
#   charon-pair.sh CA_PEM RESPONDER_PEM RESPONDER_KEY EAP_USER EAP_PASSWORD
#
# (EAP_USER "%any": the password serves every user.)
# The responder (192.0.2.1, inner address 10.99.0.1 on lo) holds an ECDSA certificate, an
# EAP-MSCHAPv2 user and a pool; the client (192.0.2.2) runs kernel-libipsec with nothing loaded,
# for the backend under test to drive over its VICI socket. Prints NAME=VALUE lines, then "ready".
# Then reads commands on stdin ("kill-responder", "logs", "eap-answers": how many EAP-MSCHAPv2 answers
# the responder received); everything is removed when stdin closes
# (also when the test crashes), on a signal, or on a failure. Exits 77 with "skip: <why>" on stderr
# where namespaces or TUN devices cannot be made.
set -euo pipefail

[ $# -eq 5 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
ca=$1 cert=$2 key=$3 user=$4 password=$5

skip() { echo "skip: $1" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "network namespaces need root"
{ exec 3<>/dev/net/tun; } 2>/dev/null || skip "no /dev/net/tun to make TUN devices with"
exec 3>&-

prefix=vhe
id=$$
client_ns=$prefix-$id-c responder_ns=$prefix-$id-r
work=$(mktemp -d)
pids=()

# Pairs left behind by a run that was killed outright: their script's process is gone.
for ns in $(ip netns list | awk '{print $1}' | grep "^$prefix-[0-9]*-[cr]$" || true); do
    owner=${ns#"$prefix"-}; owner=${owner%-*}
    kill -0 "$owner" 2>/dev/null && continue
    for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null || true; done
    ip netns del "$ns" 2>/dev/null || true
done

cleanup() {
    trap - EXIT INT TERM HUP PIPE
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null || true
    done
    ip netns del "$client_ns" 2>/dev/null || true
    ip netns del "$responder_ns" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

ip netns add "$client_ns" 2>/dev/null || skip "network namespaces cannot be made"
ip netns add "$responder_ns"
ip link add "$prefix${id}c" type veth peer name "$prefix${id}r" 2>/dev/null || skip "veth pairs cannot be made"
ip link set "$prefix${id}c" netns "$client_ns"
ip link set "$prefix${id}r" netns "$responder_ns"
ip -n "$client_ns" addr add 192.0.2.2/24 dev "$prefix${id}c"
ip -n "$responder_ns" addr add 192.0.2.1/24 dev "$prefix${id}r"
ip -n "$responder_ns" addr add 10.99.0.1/32 dev lo
for ns in "$client_ns" "$responder_ns"; do
    ip -n "$ns" link set lo up
done
ip -n "$client_ns" link set "$prefix${id}c" up
ip -n "$responder_ns" link set "$prefix${id}r" up

# $1 role, $2 extra settings of the charon section
write_conf() {
    cat >"$work/$1.conf" <<EOF
charon {
    load = random nonce openssl kdf pem pkcs1 pkcs8 x509 pubkey constraints kernel-libipsec kernel-netlink socket-default vici eap-identity eap-mschapv2
    install_virtual_ip = yes
    $2
    plugins {
        vici {
            socket = unix://$work/$1.vici
        }
    }
    filelog {
        $1 {
            path = $work/$1.log
            flush_line = yes
            default = 1
            ike = 2
            cfg = 2
        }
    }
    journal {
        default = -1
    }
}
swanctl {
    load = random openssl pem pkcs1 pkcs8 x509 pubkey
}
EOF
}

write_conf client "retransmit_timeout = 0.5
    retransmit_base = 1.4
    retransmit_tries = 2"
write_conf responder ""

mkdir -p "$work/swanctl/x509" "$work/swanctl/private"
cp "$cert" "$work/swanctl/x509/responder.pem"
cp "$key" "$work/swanctl/private/responder.key"
subject=$(openssl x509 -in "$cert" -noout -ext subjectAltName | sed -n 's/.*DNS:\([^,]*\).*/\1/p')
cat >"$work/swanctl/swanctl.conf" <<EOF
connections {
    responder {
        version = 2
        local_addrs = 192.0.2.1
        pools = inner
        send_certreq = no
        local {
            auth = pubkey
            certs = responder.pem
            id = $subject
        }
        remote {
            auth = eap-mschapv2
            eap_id = %any
        }
        children {
            responder {
                local_ts = 0.0.0.0/0
            }
        }
    }
}
pools {
    inner {
        addrs = 10.66.0.0/28
    }
}
secrets {
    eap-user {
        $([ "$user" = "%any" ] || echo "id = $user")
        secret = "$password"
    }
}
EOF

# $1 role, $2 namespace
start_charon() {
    ip netns exec "$2" env STRONGSWAN_CONF="$work/$1.conf" /usr/sbin/charon-systemd >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -S "$work/$1.vici" ] && return 0
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.05
    done
    echo "charon ($1) did not open its VICI socket" >&2
    cat "$work/$1.log" >&2 2>/dev/null || true
    exit 1
}

start_charon responder "$responder_ns"
responder_pid=${pids[-1]}
start_charon client "$client_ns"
SWANCTL_DIR=$work/swanctl STRONGSWAN_CONF=$work/responder.conf \
    swanctl --load-all --noprompt --uri "unix://$work/responder.vici" >"$work/swanctl.log" 2>&1 ||
    { cat "$work/swanctl.log" >&2; exit 1; }

cat <<EOF
CLIENT_VICI=$work/client.vici
CLIENT_NS=/run/netns/$client_ns
RESPONDER_NS=/run/netns/$responder_ns
RESPONDER_ADDRESS=192.0.2.1
RESPONDER_INNER=10.99.0.1
ready
EOF

while read -r command; do
    case $command in
        kill-responder)
            kill -KILL "$responder_pid"
            wait "$responder_pid" 2>/dev/null || true
            echo killed
            ;;
        eap-answers)
            grep -c 'EAP/RES/MSCHAPV2' "$work/responder.log" || true
            echo "--- end"
            ;;
        logs)
            for role in client responder; do
                echo "--- charon ($role)"
                tail -n 60 "$work/$role.log" 2>/dev/null || true
            done
            echo "--- end"
            ;;
        *) echo "unknown command: $command" >&2 ;;
    esac
done
