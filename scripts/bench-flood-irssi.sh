#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU per line and screen lag side by side: the client (the real window under Xvfb) and
# irssi read the same stream of a game table's channel traffic (the game master's
# sentences in Windows-1251, its mode changes and the players' chat) from a minimal IRC
# server on loopback (scripts/flood-server.py), RATE lines a second for SECONDS, once for
# each rate of RATES. Prints, per rate, each one's CPU per 1,000 lines and the ratio, the
# median, 95th percentile and worst lag from a chat line's sending to its paint on the
# screen (the client's chat memo; irssi's terminal), and how many of the bot's sentences
# the client matched to no template (log2.txt): any such line fails the run, since the
# decoder and the board then did nothing with it.
#   bench-flood-irssi.sh [BUILD_DIR]          RATES="1000 200 50" SECONDS_OF_FLOOD=30
# Needs: Xvfb, irssi, python3 (install-deps.sh bench).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
rates="${RATES:-1000 200 50}"
seconds="${SECONDS_OF_FLOOD:-30}"
work="$(mktemp -d /tmp/mafia-flood-XXXXXX)"
# shellcheck source=bench-common.sh
. "$top/scripts/bench-common.sh"
own_display
hz="$(getconf CLK_TCK)"
echo "the reference: $(irssi --version | head -n 1); load: $(uptime | sed 's/.*load average/load average/')"
failed=0

flood() {  # rate
  local rate="$1" port c0 r0 c1 r1 server
  port="$(free_port)"
  FLOOD_SENT="$work/sent" python3 "$top/scripts/flood-server.py" "$port" 2 "$rate" "$seconds" \
    > "$work/server.out" 2>&1 &
  server=$!
  pids+=("$server")
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done
  MAFIA_REPORT_LAG="$work/client-shown" BOT=VeskBot start_client Flooded "$port" flood-pass-1
  start_irssi "$port"
  for _ in $(seq 300); do grep -qs flooding "$work/server.out" && break; sleep 0.1; done
  grep -qs flooding "$work/server.out" || { echo "the two did not join" >&2; cat "$work/server.out" >&2; exit 1; }
  c0="$(ticks "$client")"; r0="$(ticks "$irssi_pid")"
  for _ in $(seq $((seconds * 20 + 600))); do grep -qs done "$work/server.out" && break; sleep 0.1; done
  sleep 3  # each takes what is still in its socket
  c1="$(ticks "$client")"; r1="$(ticks "$irssi_pid")"
  local bot_lines unmatched
  bot_lines="$(sed -n 's/.*, \([0-9]*\) of them the bot.*/\1/p' "$work/server.out")"
  unmatched="$(grep -c "" "$work/run/log2.txt" 2>/dev/null || true)"
  awk -v c="$((c1 - c0))" -v r="$((r1 - r0))" -v hz="$hz" -v n="$((rate * seconds))" -v rate="$rate" \
      -v bot="$bot_lines" -v un="${unmatched:-0}" 'BEGIN {
    cm = c * 1000 / hz; rm = r * 1000 / hz
    printf "%d lines at %d lines/s (%d of them the bot'"'"'s sentences; the client matched no template for %d)\n", n, rate, bot, un
    printf "  CPU per 1,000 lines: client %.1f ms, irssi %.1f ms", cm * 1000 / n, rm * 1000 / n
    if (rm > 0) printf ", client/irssi %.2fx", cm / rm
    printf " (client %.1f%% of a core)\n", 100 * c / hz / (n / rate) }'
  python3 - "$work/sent" "$work/client-shown" "$work/irssi/shown" <<'PY'
import sys
sent = [tuple(map(int, l.split())) for l in open(sys.argv[1])]
def lags(path):
    shown = [tuple(map(int, l.split())) for l in open(path)]
    out, j = [], 0
    for mark, t in sent:
        while j < len(shown) and shown[j][1] < mark:
            j += 1
        if j == len(shown):
            return out, len(sent) - len(out)
        out.append((shown[j][0] - t) / 1000)
    return out, 0
for who, path in (("client", sys.argv[2]), ("irssi", sys.argv[3])):
    l, missing = lags(path)
    if not l:
        print(f"  lag {who}: nothing shown"); continue
    l.sort()
    pick = lambda q: l[min(len(l) - 1, int(q * len(l)))]
    print(f"  lag {who}: median {pick(0.5):.1f} ms, 95 % {pick(0.95):.1f} ms, worst {l[-1]:.1f} ms"
          + (f", {missing} marks never shown" if missing else ""))
PY
  [ "${unmatched:-0}" -eq 0 ] || failed=1
  # The next rate starts afresh: a new server, client and irssi.
  stop_client
  kill "$irssi_pid" "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$work/run" "$work/profile" "$work/irssi" "$work/sent" "$work/client-shown"
}

for r in $rates; do flood "$r"; done
exit "$failed"
