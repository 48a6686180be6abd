#!/usr/bin/env bash
# Runs a command against a private, unlocked Secret Service: its own session bus,
# a throwaway home for the keyring, and gnome-keyring-daemon with only its secrets part.
set -euo pipefail

if [ -z "${VARNHOLD_PRIVATE_BUS:-}" ]; then
    exec env VARNHOLD_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi

home=$(mktemp -d)
keyring_pid=
cleanup() { [ -n "$keyring_pid" ] && kill "$keyring_pid" 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT

export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# the password on stdin creates and unlocks the login keyring
printf 'varnhold' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>"$home/keyring.log" &
keyring_pid=$!

for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
        VARNHOLD_SECRET_SERVICE_TEST=1 "$@"
        exit $?
    fi
    kill -0 "$keyring_pid" 2>/dev/null || break
    sleep 0.1
done
echo "the private Secret Service did not start:" >&2
cat "$home/keyring.log" >&2
exit 1
