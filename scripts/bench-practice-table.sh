#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures a practice table: games of mafia-host --pace fast with ten simulated players,
# watched from the channel by the client (the real window under Xvfb; with OFFSCREEN=1 on
# Qt's offscreen platform, and its figures labelled so) and, where it is installed, by
# irssi as the reference. Prints the wall time, the CPU each watcher spent
# per game, and the client's resident memory after game 1, game 50 and the last one,
# with its growth per game after game 50 (a long evening must not grow).
#   bench-practice-table.sh [BUILD_DIR] [GAMES]      (GAMES: 1 by default; 300 = an evening)
# MAFIA_BENCH_RSS_LOG=FILE keeps the client's RSS after every game ("game kB" a line).
# The game master's sentences the client matched to no template (log2.txt) are counted;
# any such line fails the run.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
games="${2:-1}"
work="$(mktemp -d /tmp/mafia-bench-XXXXXX)"
# shellcheck source=bench-common.sh
. "$top/scripts/bench-common.sh"
irc_port="$(free_port)"; link_port="$(free_port)"
if [ -n "${OFFSCREEN:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  where="offscreen (not the real window)"
else
  own_display
  where="the real window under Xvfb"
fi
echo "client: $where; load: $(uptime | sed 's/.*load average/load average/')"
OWNER_PID=$$ RUN_DIR="$work/network" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$top/scripts/irc-network/start_network.sh" > "$work/network.log" 2>&1
start_irssi "$irc_port"

# The game master first: it creates the channel and holds its operator status.
t0="$(date +%s.%N)"
"$build/mafia-host" --port "$irc_port" --players 10 --pace fast --seed 5 --games "$games" \
  > "$work/host.out" &
host_pid=$!
pids+=("$host_pid")
sleep 0.5
start_client Watcher "$irc_port"
client_pid="$client"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
hz="$(getconf CLK_TCK)"
c0="$(ticks "$client_pid")"; r0="$(ticks "$irssi_pid")"
# The client's resident memory at the end of each game (the host flushes one line a game).
seen=0
: > "$work/rss"
while kill -0 "$host_pid" 2>/dev/null; do
  done_games="$(grep -c '^game ' "$work/host.out" || true)"
  if [ "$done_games" -gt "$seen" ]; then
    seen="$done_games"
    echo "$seen $(rss "$client_pid")" >> "$work/rss"
  fi
  sleep 0.2
done
wait "$host_pid" || true
t1="$(date +%s.%N)"; c1="$(ticks "$client_pid")"; r1="$(ticks "$irssi_pid")"
[ "$games" -le 3 ] && cat "$work/host.out"
awk -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" -v r0="$r0" -v r1="$r1" -v hz="$hz" \
    -v n="$games" -v ref="${irssi_pid:+1}" 'BEGIN {
  wall = t1 - t0; cpu = (c1 - c0) / hz; icpu = (r1 - r0) / hz;
  printf "games: %d, wall time: %.1f s (%.1f s a game)\n", n, wall, wall / n
  printf "client CPU: %.2f s = %.1f%% of a core, %.0f ms a game\n", cpu, 100 * cpu / wall, 1000 * cpu / n
  if (ref) printf "irssi CPU:  %.2f s, %.0f ms a game; client/irssi %.2fx\n", icpu, 1000 * icpu / n,
                  (icpu > 0 ? cpu / icpu : 0) }'
awk 'NR == 1 {printf "client RSS after game 1: %d kB\n", $2}
     $1 == 50 {r50 = $2; printf "client RSS after game 50: %d kB\n", $2}
     {last = $1; rl = $2}
     END {
       printf "client RSS after game %d: %d kB\n", last, rl
       if (r50 && last > 50) printf "growth after game 50: %.2f kB a game\n", (rl - r50) / (last - 50)
     }' "$work/rss"
[ -n "${MAFIA_BENCH_RSS_LOG:-}" ] && cp "$work/rss" "$MAFIA_BENCH_RSS_LOG"
grep -c "" "$work/run/log.txt" | sed 's/^/client lines logged: /'
unmatched="$(grep -c "" "$work/run/log2.txt" 2>/dev/null || true)"
echo "the game master's sentences the client matched to no template: ${unmatched:-0}"
[ "${unmatched:-0}" -eq 0 ]
