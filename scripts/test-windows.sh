#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one game with the Windows build under Wine on a virtual X display, at a practice
# table on loopback: InspIRCd and Anope from Debian's packages and the game master
# mafia-host with five simulated players. The window is driven by its own keys (F3
# registers, F4 says "yes") as a player would press them, and the run checks from the
# client's own traffic log and game journal that it connected, identified its nickname,
# joined, registered for the game, took part to the end and recorded the game as the
# game master ended it. Screenshots of the screen are kept.
#   scripts/test-windows.sh            (after scripts/build-windows.sh)
# Environment:
#   MAFIA_WINDOWS_DIST   the unpacked program (default build-windows/dist/Mafia)
#   MAFIA_WINDOWS_SHOTS  where the screenshots go (default build-windows/screenshots)
#   MAFIA_WINDOWS_CACHE  the cache of build-windows.sh; the Wine prefix lives in it
#   MAFIA_TEST_HOST=windows   the game master is mafia-host.exe under Wine too (default:
#                        the Linux mafia-host of build-windows/native)
#   MAFIA_TEST_SEED      the game master's seed (default 7)
#   MAFIA_TEST_NATIVE=DIR  the same steps with the Linux build in DIR, without Wine (to
#                        tell a fault of the Windows build from one of the table)
# Every wait is for an effect (a line in a log, a window, a journal row) with a deadline
# that only ends a run that went wrong.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dist="${MAFIA_WINDOWS_DIST:-$top/build-windows/dist/Mafia}"
shots="${MAFIA_WINDOWS_SHOTS:-$top/build-windows/screenshots}"
cache="${MAFIA_WINDOWS_CACHE:-$HOME/.cache/mafia-windows}"
seed="${MAFIA_TEST_SEED:-7}"
nick="WinPlayer"
bot="DoMiVex"
chan="#veskzone"
t_start=$SECONDS

say() { printf '%s [test-windows] %s\n' "$(date +%H:%M:%S)" "$*"; }
fail() {
  say "FAILED: $*" >&2
  shot "failure" || true
  if [ -n "${work:-}" ]; then
    say "kept for a look: $work (client log $work/run/log.txt, host $work/host.log)" >&2
    keep=1
  fi
  exit 1
}

native_client="${MAFIA_TEST_NATIVE:-}"
if [ -z "$native_client" ]; then
  [ -f "$dist/mafia.exe" ] || { echo "no $dist/mafia.exe: run scripts/build-windows.sh first" >&2; exit 2; }
fi

# Wine, a virtual display, the keys and the screenshots; the practice table's network.
"$top/scripts/install-deps.sh" practice >/dev/null
need=()
for p in wine wine64 xvfb xauth xdotool x11-apps imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi

host_kind="${MAFIA_TEST_HOST:-linux}"
native="${native_client:-$top/build-windows/native}"
if [ "$host_kind" != windows ] && [ -z "$native_client" ]; then
  [ -f "$native/build.ninja" ] || cmake -S "$top" -B "$native" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAFIA_PEDANTIC=ON -DMAFIA_BUILD_TESTS=OFF \
    -DMAFIA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$native" --target mafia-host >/dev/null
fi

work="$(mktemp -d /tmp/mafia-wintest-XXXXXX)"
keep=0
mkdir -p "$shots" "$work/run" "$work/profile/Ostrel"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "${WINEPREFIX:-}" ] && WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  "$top/scripts/irc-network/stop_network.sh" "$work/network" >/dev/null 2>&1 || true
  [ "$keep" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
# A Linux path as Wine's drive Z: sees it (as it is for the Linux build).
winpath() {
  if [ -n "$native_client" ]; then printf '%s' "$1"; else printf 'Z:%s' "${1//\//\\}"; fi
}
# Runs a program of the build: PROGRAM ARGS... (mafia, mafia-cli, mafia-host)
run_build() {
  local program=$1
  shift
  if [ -n "$native_client" ]; then "$native_client/$program" "$@"; else wine "$dist/$program.exe" "$@"; fi
}

# wait_for WHAT SECONDS COMMAND...: until the command succeeds; the deadline is a failure.
wait_for() {
  local what=$1 limit=$2
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "no $what within ${limit}s"
    sleep 0.2
  done
  say "$what"
}

# The client's traffic log in UTF-8 (it is written in Windows-1251, as on the wire).
traffic() { iconv -f CP1251 -t UTF-8 "$work/run/log.txt" 2>/dev/null || true; }
logged() { traffic | grep -q -- "$1"; }
logged_count() { traffic | grep -c -- "$1" || true; }

shot_no=0
shot() {
  [ -n "${DISPLAY:-}" ] || return 1
  shot_no=$((shot_no + 1))
  local f
  f="$shots/$(printf '%02d' "$shot_no")-$1.png"
  xwd -root -silent | convert xwd:- "$f" && say "screenshot $f"
}

# --- the display
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for "virtual display" 20 test -s "$work/display"
export DISPLAY=":$(head -1 "$work/display")"

# --- Wine: a prefix of its own in the cache, made once (no Mono or Gecko: not needed).
export WINEPREFIX="$cache/wine-test"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "$native_client" ] && [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "making the Wine prefix $WINEPREFIX (once)"
  mkdir -p "$WINEPREFIX"
  wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed (see $work/wineboot.log)"
  wineserver -w
fi

# --- the network
irc_port="$(free_port)"
link_port="$(free_port)"
while [ "$link_port" = "$irc_port" ]; do link_port="$(free_port)"; done
OWNER_PID=$$ RUN_DIR="$work/network" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$top/scripts/irc-network/start_network.sh" >"$work/network.log" 2>&1 ||
  fail "the IRC network did not start (see $work/network.log)"
say "IRC network on 127.0.0.1:$irc_port"

# --- the client's profile: this table, a nickname NickServ does not know yet
pass="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
cat >"$work/profile/Ostrel/VeskClient.conf" <<CONF
[General]
Server=127.0.0.1
Port=$irc_port
Chan=$chan
Nick=$nick
Pass=$pass
BotName=$bot
CONF
cp "$top/data/botmsgs.txt" "$work/run/botmsgs.txt"

# --- the game master, seeded; it waits for the sixth player (the window). The client keeps
# a game in its journal when the bot clears the table after it; a bot that leaves at once
# after its last game never does that, so a second game is asked for (and not played).
host_args=(--server 127.0.0.1 --port "$irc_port" --chan "$chan" --nick "$bot" --players 5
  --pace fast --seed "$seed" --games 2 --min-players 6)
if [ "$host_kind" = windows ]; then
  run_build mafia-host "${host_args[@]}" >"$work/host.log" 2>&1 &
else
  "$native/mafia-host" "${host_args[@]}" >"$work/host.log" 2>&1 &
fi
pids+=($!)
host_pid=$!

# --- the window
run_build mafia --profile "$(winpath "$work/profile")" --workdir "$(winpath "$work/run")" \
  --practice --connect >"$work/client.out" 2>&1 &
pids+=($!)
client_pid=$!
window=""
find_window() { window="$(xdotool search --onlyvisible --name 'Мафия' 2>/dev/null | head -1)"; [ -n "$window" ]; }
wait_for "the client's window" 120 find_window
shot "window"

# The key goes to the window as the player's would: focus, then the key.
press() {
  timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --clearmodifiers "$1"
  say "pressed $1 ($2)"
}
# press_until KEY WHAT PATTERN: presses KEY until the client sends a line matching PATTERN
# (its traffic log shows what it sends after ">>> "). The log has a line as soon as it
# arrives, the window acts on it a moment later: a key pressed in between is answered by
# the window as it was before (or not at all), so it is pressed again. Fails after eight
# tries; with OPTIONAL (a vote: out of the game the window has none) gives up after three.
press_until() {
  local key=$1 what=$2 pattern=$3 optional=${4:-}
  local before try t tries=8
  [ -n "$optional" ] && tries=3
  before="$(logged_count "^>>> .*$pattern")"
  for try in $(seq "$tries"); do
    press "$key" "$what"
    for t in $(seq 15); do
      [ "$(logged_count "^>>> .*$pattern")" -gt "$before" ] && return 0
      sleep 0.2
    done
  done
  [ -n "$optional" ] && return 1
  fail "the window sent nothing for $key ($what)"
}

wait_for "connection (the server's welcome)" 60 logged " 001 $nick "
wait_for "nickname registered or identified with NickServ" 60 \
  bash -c "iconv -f CP1251 -t UTF-8 '$work/run/log.txt' | grep -qiE 'NickServ.*(registered|identified|recognized|accepted)|(registered|identified).*NickServ'"
wait_for "joined $chan" 60 logged ":$nick![^ ]* JOIN :\?$chan"
shot "joined"

# --- the game: the client answers what the bot asks of it, once for each question.
wait_for "registration opened" 120 logged "Начинается регистрация в игру"
press_until F3 "register" "PRIVMSG $chan :!reg"
wait_for "registered for the game" 60 logged "Вы зарегистрированы в игре"
shot "registered"
wait_for "role offered" 120 logged "Вам предлагается"
press_until F4 "accept the role" "!да"
wait_for "role confirmed" 60 logged "Роль подтверждена\|Вам назначена роль"
shot "role"

answered=0
end=$((SECONDS + 600))
over="Победили мирные жители\|Победила мафия\|Победил маньяк\|Ничья"
until logged "$over"; do
  [ "$SECONDS" -lt "$end" ] || fail "the game did not end within 600s"
  asked="$(logged_count "Казнить? (!да / !нет)")"
  if [ "$asked" -gt "$answered" ]; then
    answered="$asked"
    # Out of the game, the window offers no vote: the key then does nothing.
    press_until F4 "vote for the execution" "!да" optional || say "no vote sent (out of the game)"
    shot "vote$answered"
  fi
  kill -0 "$client_pid" 2>/dev/null || fail "the client ended during the game"
  sleep 0.3
done
say "game over: $(traffic | grep -o "$over" | tail -1)"
shot "game-over"

# --- what the game master says happened, and what the client recorded
wait_for "the game master's result" 60 grep -q '^game 1: winner' "$work/host.log"
result="$(grep '^game 1: winner' "$work/host.log")"
say "host: $result"
want_winner="$(sed -n 's/^game 1: winner \([a-z]*\), nights \([0-9]*\), days \([0-9]*\).*/\1,\2,\3/p' "$work/host.log")"
# The journal lives with the settings: the practice profile keeps its own.
journal="$work/profile/journal.sqlite"
row() {
  run_build mafia-cli journal --csv --db "$(winpath "$journal")" 2>/dev/null | tr -d '\r' |
    awk -F, 'NR > 1' >"$work/journal.csv"
  [ -s "$work/journal.csv" ]
}
wait_for "the game in the client's journal" 60 row
say "journal (mafia-cli): $(cat "$work/journal.csv")"
csv_head="$(run_build mafia-cli journal --csv --db "$(winpath "$journal")" 2>/dev/null | tr -d '\r' | head -1)"
got="$(awk -F, -v head="$csv_head" 'BEGIN { n = split(head, h, ",") }
  { for (i = 1; i <= n; i++) v[h[i]] = $i; print v["winner"] "," v["nights"] "," v["days"] "," v["took_part"] }' "$work/journal.csv" | tail -1)"
[ "${got%,*}" = "$want_winner" ] || fail "the journal says $got, the game master $want_winner"
case "${got##*,}" in 1 | true | yes) ;; *) fail "the journal does not have the client taking part ($got)" ;; esac

shot "end"
say "passed in $((SECONDS - t_start))s: connected, identified, joined, registered, played game 1 to its end ($result) and recorded it"
