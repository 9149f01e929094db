#!/usr/bin/env bash
# CPU per line side by side: the client (the real window under Xvfb) and irssi read the
# same stream of a game table's channel traffic from a minimal IRC server on loopback
# (scripts/flood-server.py), RATE lines a second for SECONDS. Prints each one's CPU per
# 1,000 lines and the ratio.
#   bench-flood-irssi.sh [BUILD_DIR]          RATE=1000 SECONDS=30 by default
# Needs: Xvfb, irssi, util-linux's script (install-deps.sh bench).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
rate="${RATE:-1000}"
seconds="${SECONDS_OF_FLOOD:-30}"
work="$(mktemp -d /tmp/mafia-flood-XXXXXX)"
# shellcheck source=bench-common.sh
. "$top/scripts/bench-common.sh"
port="$(free_port)"
own_display

python3 "$top/scripts/flood-server.py" "$port" 2 "$rate" "$seconds" > "$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

BOT=VeskBot start_client Flooded "$port" flood-pass-1
start_irssi "$port"

for _ in $(seq 300); do grep -qs flooding "$work/server.out" && break; sleep 0.1; done
grep -qs flooding "$work/server.out" || { echo "the two did not join" >&2; cat "$work/server.out" >&2; exit 1; }
irssi="$irssi_pid"
hz="$(getconf CLK_TCK)"
c0="$(ticks "$client")"; r0="$(ticks "$irssi")"
for _ in $(seq $((seconds * 20 + 600))); do grep -qs done "$work/server.out" && break; sleep 0.1; done
sleep 3  # each takes what is still in its socket
c1="$(ticks "$client")"; r1="$(ticks "$irssi")"
awk -v c="$((c1 - c0))" -v r="$((r1 - r0))" -v hz="$hz" -v n="$((rate * seconds))" -v rate="$rate" 'BEGIN {
  cm = c * 1000 / hz; rm = r * 1000 / hz
  printf "%d lines at %d lines/s\n", n, rate
  printf "client: %.0f ms CPU, %.1f ms per 1,000 lines\n", cm, cm * 1000 / n
  printf "irssi:  %.0f ms CPU, %.1f ms per 1,000 lines\n", rm, rm * 1000 / n
  if (rm > 0) printf "client/irssi: %.2fx\n", cm / rm }'
