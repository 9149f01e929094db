#!/usr/bin/env bash
# Measures a practice table: the wall time of one game of mafia-host --pace fast with ten
# simulated players, and the CPU that the client (the real window, offscreen, watching
# the game from the channel) spends meanwhile, as a share of one core.
#   bench-practice-table.sh [BUILD_DIR]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
work="$(mktemp -d /tmp/mafia-bench-XXXXXX)"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
irc_port="$(free_port)"; link_port="$(free_port)"
client_pid=""
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; wait "$client_pid" 2>/dev/null || true; fi
  "$top/scripts/irc-network/stop_network.sh" "$work/network" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${KEEP:-}" ] && trap - EXIT
OWNER_PID=$$ RUN_DIR="$work/network" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$top/scripts/irc-network/start_network.sh" > "$work/network.log" 2>&1
mkdir -p "$work/profile/Ostrel" "$work/run"
cat > "$work/profile/Ostrel/VeskClient.conf" <<CONF
[General]
Server=127.0.0.1
Port=$irc_port
Chan=#veskzone
Nick=Watcher
Pass=bench-$RANDOM$RANDOM
BotName=DoMiVex
CONF
cp "$top/data/botmsgs.txt" "$work/run/"
# The game master first: it creates the channel and holds its operator status.
t0="$(date +%s.%N)"
"$build/mafia-host" --port "$irc_port" --players 10 --pace fast --seed 5 --games 1 > "$work/host.out" &
host_pid=$!
sleep 0.5
QT_QPA_PLATFORM=offscreen "$build/mafia" --profile "$work/profile" --workdir "$work/run" --connect \
  > "$work/client.log" 2>&1 &
client_pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$client_pid/stat"; }
hz="$(getconf CLK_TCK)"
c0="$(ticks)"
wait "$host_pid"
t1="$(date +%s.%N)"; c1="$(ticks)"
cat "$work/host.out"
awk -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" -v hz="$hz" 'BEGIN {
  wall = t1 - t0; cpu = (c1 - c0) / hz;
  printf "game wall time: %.1f s\nclient CPU: %.2f s = %.1f%% of a core\n", wall, cpu, 100 * cpu / wall }'
grep -c "" "$work/run/log.txt" | sed 's/^/client lines logged: /'
