#!/usr/bin/env bash
# The run command as a new user meets it in a bare root shell, on a display of its own: no runtime
# folder, no session bus, no browser. A plain launch with a sign-in callback, as the handler of
# "varnhold" URLs makes it without the run's environment, hands the URL to the running client and
# ends, and neither warns; a second run command hands its URL over to the first before it starts
# anything, says so, and ends; then SIGNAL to the
# run command stops everything it started, in a few seconds, and leaves no temporary folder. Before a
# HUP the local service has ended by itself.
#   run-command-test.sh SOURCE_DIR BUILD_DIR SIGNAL
set -euo pipefail
source_dir=$1
build_dir=$2
signal=$3
work=$(mktemp -d)
home=$work/home
tmp=$work/tmp
mkdir -p "$home" "$tmp"
runtime=$tmp/runtime-$(id -un)
run_pid=
xvfb_pid=

# The live processes of the session `sid`, a line each: pid and name. A run command started by `bare`
# leads a session of its own, and what it starts stays in it, also when orphaned. One read of a
# process's stat gives its name, state and session together, so a process that ends while the test
# looks is either seen whole or not at all; a zombie has ended and is left out.
session_processes() {
    local stat line name pid fields
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        name=${line#*(}
        name=${name%)*}
        read -r -a fields <<<"${line##*) }"  # state, parent, group, session, ...
        if [ "${fields[0]}" != Z ] && [ "${fields[3]}" = "$1" ]; then
            pid=${stat#/proc/}
            echo "${pid%/stat} $name"
        fi
    done
}
session_pids() { session_processes "$1" | cut -d' ' -f1; }
# The live processes of the session `sid` that run `program` under `name`; one that ends meanwhile
# (its program can no longer be read) is not there.
running_in() {
    local program
    program=$(readlink -f "$3")
    session_processes "$1" | while read -r pid name; do
        if [ "$name" = "$2" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ]; then echo "$pid"; fi
    done
}
describe() {
    local pid
    for pid in "$@"; do echo "  $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
}
finish() {
    local left
    if [ -n "$run_pid" ]; then
        mapfile -t left < <(session_pids "$run_pid")
        [ ${#left[@]} -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null || true
    fi
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAILED: $*" >&2
    for log in "$work"/run*.log; do echo "--- $log:" >&2; cat "$log" >&2; done
    exit 1
}
# wait_for SECONDS CONDITION...: true once CONDITION holds, polled every 0.1 s.
wait_for() {
    local tries=$(($1 * 10))
    shift
    for ((; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# true once `pid` has ended (a zombie left to reap counts)
ended() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    stat=${stat##*) }
    [ "${stat%% *}" = Z ]
}
# The clients in the session `sid`: the client's program under its own name, which leaves out the
# renderer probe a client forks while it starts (it names itself varnhold-probe).
clients_in() { running_in "$1" varnhold "$build_dir/src/app/varnhold"; }
# fails naming `log` and what it printed that a new user should not read
quiet() {
    local noise
    noise=$(grep -E "XDG_RUNTIME_DIR|listen failed|cannot listen|[Ww]arning|[Ee]rror" "$work/$1" || true)
    [ -z "$noise" ] || fail "$1 printed: $noise"
}

# A display number of the test's own, held until the script ends, after its X server (see
# tests/support/TestXServer.h): X servers that pick their own number take the lowest free ones.
for number in $(seq 300 499); do
    exec {lease}>"/tmp/varnhold-test-display-$number.lock"
    flock -n "$lease" && break
    exec {lease}>&-
    number=
done
[ -n "$number" ] || fail "no display number free"
Xvfb ":$number" -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
display=:$(head -n1 "$work/display")
# A command from a bare root shell: none of this test's environment, no runtime folder, no session bus.
bare=(env -i PATH="$PATH" HOME="$home" TMPDIR="$tmp" DISPLAY="$display" LANG=C.UTF-8 BUILD_DIR="$build_dir"
    VARNHOLD_SERVICE_PORT=0)

"${bare[@]}" setsid "$source_dir/scripts/run" >"$work/run.log" 2>&1 &
run_pid=$!
wait_for 240 test -S "$runtime/varnhold.socket" || fail "the client never listened in $runtime"
grep -q "No web browser" "$work/run.log" || fail "the run command did not offer its stand-in for a browser"
[ "$(clients_in "$run_pid" | wc -l)" -eq 1 ] || fail "not one client in the run"

# The browser's part, done by the run command's stand-in, which launches the client plainly with the
# callback: the launch hands the URL over and ends, and the running client trades its code.
gateway=$(grep -o '"gateways":\["[^"]*"' "$work/run.log" | head -n1 | cut -d'"' -f4)
[ -n "$gateway" ] || fail "no gateway of the local service in the run's output"
"${bare[@]}" timeout 60 "$source_dir/scripts/sign-in-browser" "$gateway/web/sign-in?redirect_url=varnhold://login" \
    >"$work/run-sign-in.log" 2>&1 || fail "the plain launch with the sign-in callback did not end well"
sessions=$home/.local/share/Varnhold/run-service/sessions.json
# a session with a device is made only when a client trades a sign-in code
traded() { grep -q '"deviceId"' "$sessions" 2>/dev/null; }
wait_for 30 traded || fail "the running client did not trade the callback's code"
quiet run-sign-in.log
[ "$(clients_in "$run_pid" | wc -l)" -eq 1 ] || fail "not one client in the run after the plain launch"

# A second run command, given a sign-in callback of its own: it hands the callback to the first client,
# which trades its code and raises its window, and nothing of the second stays.
callback=$("${bare[@]}" "$build_dir/tools/servicesim/servicesim" --certs "$build_dir/testca" \
    --sign-in "$gateway/web/sign-in?redirect_url=varnhold://login") || fail "the local service's page gave no callback"
code=$(grep -o 'exchange_token=[^&]*' <<<"$callback" | cut -d= -f2)
[ -n "$code" ] && grep -qF "\"$code\"" "$sessions" || fail "the local service did not keep the code of $callback"
"${bare[@]}" setsid "$source_dir/scripts/run" "$callback" >"$work/run-second.log" 2>&1 &
second_pid=$!
wait_for 120 ended "$second_pid" || fail "the second run command did not end"
wait "$second_pid" || fail "the second run command failed"
grep -q "handed this launch to it" "$work/run-second.log" || fail "the second run command did not say it handed over"
quiet run-second.log
! grep -q "Secret Service\|Xvfb" "$work/run-second.log" || fail "the second run command started services of its own"
second_gone() { [ -z "$(session_pids "$second_pid")" ]; }
if ! wait_for 10 second_gone; then
    mapfile -t left < <(session_pids "$second_pid")
    fail "the second run command left processes: $(describe "${left[@]}")"
fi
spent() { ! grep -qF "\"$code\"" "$sessions"; }
wait_for 30 spent || fail "the first client never got the second run command's callback"
[ "$(clients_in "$run_pid" | wc -l)" -eq 1 ] || fail "not one client in the run after a second run command"

if [ "$signal" = HUP ]; then
    # the local service has ended before: the rest still stops, and the temporary folder still goes
    service=$(running_in "$run_pid" servicesim "$build_dir/tools/servicesim/servicesim")
    [ -n "$service" ] || fail "no local service in the run"
    kill -KILL "$service"
    wait_for 10 ended "$service" || fail "the local service did not end"
fi
kill "-$signal" "$run_pid"
stopped_at=$(date +%s%N)
wait "$run_pid" || true
echo "SIG$signal: the run command ended after $((($(date +%s%N) - stopped_at) / 1000000)) ms"
gone() { [ -z "$(session_pids "$run_pid")" ]; }
if ! wait_for 15 gone; then
    mapfile -t left < <(session_pids "$run_pid")
    fail "left running after SIG$signal: $(describe "${left[@]}")"
fi
echo "SIG$signal: the run's last process was gone after $((($(date +%s%N) - stopped_at) / 1000000)) ms"
run_pid=
leftovers=$(find "$tmp" -mindepth 1 -maxdepth 1 ! -path "$runtime")
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
[ ! -e "$runtime/varnhold.socket" ] || fail "the client did not quit cleanly: its socket is still there"
