#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle side by side: the client (the real window under Xvfb) and irssi, both connected to
# the same channel of a private IRC network on loopback, nothing said. For the client's
# window focused (after 12 s without input, so the caret has come to rest), unfocused
# (another window has the focus) and hidden (unmapped), and for irssi at the same time:
# wakeups a second (context switches of all threads) and CPU in ms a minute.
#   bench-idle.sh [BUILD_DIR]            IDLE_SECONDS=60 by default, per window state
# Needs: Xvfb, xdotool, irssi, python3 (install-deps.sh bench).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
seconds="${IDLE_SECONDS:-60}"
work="$(mktemp -d /tmp/mafia-idle-XXXXXX)"
# shellcheck source=bench-common.sh
. "$top/scripts/bench-common.sh"
irc_port="$(free_port)"; link_port="$(free_port)"
own_display

OWNER_PID=$$ RUN_DIR="$work/network" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$top/scripts/irc-network/start_network.sh" > "$work/network.log" 2>&1

start_client Idler "$irc_port" "idle-$RANDOM$RANDOM"
start_irssi "$irc_port"

# Both in the channel: the client's log has the end of the names, irssi's nick is there.
for _ in $(seq 300); do
  grep -qs " 366 Idler " "$work/run/log.txt" && grep -qs "Reference" "$work/run/log.txt" && break
  sleep 0.1
done
grep -qs " 366 Idler " "$work/run/log.txt" || { echo "the client did not join" >&2; exit 1; }
window="$(xdotool search --sync --onlyvisible --pid "$client" | head -n 1)"
# The other window that takes the focus: a plain one of xdotool's own making is not
# possible, so the reference label window stands in.
"$build/bench/minimal_window" --text > /dev/null 2>&1 &
other=$!
pids+=("$other")
other_window="$(xdotool search --sync --onlyvisible --pid "$other" | head -n 1)"

# Wakeups of a process: the context switches of each of its threads, by thread id, so
# that a thread that ends or starts between two samples does not upset the sum.
switches() { for t in /proc/"$1"/task/*; do
  awk -v t="${t##*/}" '/ctxt_switches/ {n += $2} END {print t, n + 0}' "$t/status" 2>/dev/null; done; }
delta() { awk 'NR == FNR {a[$1] = $2; next} {d += $2 - ($1 in a ? a[$1] : 0)} END {print d + 0}' "$1" "$2"; }
hz="$(getconf CLK_TCK)"
measure() {  # label
  local t0 q0 t1 q1
  switches "$client" > "$work/c0"; t0="$(ticks "$client")"
  switches "$irssi_pid" > "$work/i0"; q0="$(ticks "$irssi_pid")"
  sleep "$seconds"
  switches "$client" > "$work/c1"; t1="$(ticks "$client")"
  switches "$irssi_pid" > "$work/i1"; q1="$(ticks "$irssi_pid")"
  awk -v l="$1" -v s="$(delta "$work/c0" "$work/c1")" -v t="$((t1 - t0))" \
      -v r="$(delta "$work/i0" "$work/i1")" -v q="$((q1 - q0))" -v d="$seconds" -v hz="$hz" 'BEGIN {
    cw = s / d; iw = r / d; cc = t * 1000 / hz * 60 / d; ic = q * 1000 / hz * 60 / d;
    printf "%-10s client %5.2f wakeups/s %6.1f ms CPU/min | irssi %5.2f wakeups/s %6.1f ms CPU/min | wakeups %s\n",
           l, cw, cc, iw, ic, (iw > 0 ? sprintf("%.2fx irssi", cw / iw) : "-") }'
}

echo "idle, ${seconds} s per state; the reference: $(irssi --version | head -n 1)"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
[ "$(xdotool getwindowfocus)" = "$window" ] || echo "the client's window did not take the focus" >&2
sleep 12  # the caret rests after 10 s without input
measure focused
xdotool windowfocus --sync "$other_window"
sleep 3
measure unfocused
xdotool windowunmap --sync "$window"
sleep 3
measure hidden
