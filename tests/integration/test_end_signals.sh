#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The client ended from outside (kill, a logout, the terminal closed, Ctrl+C) keeps what
# closing its window keeps: the real client at a practice table of simulated players gets
# SIGTERM, SIGINT or SIGHUP in the middle of a game and just after one ended; then the
# journal must hold that game (cut short, or finished with its winner) and no lock be left.
# Usage: test_end_signals.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"; src="$2"
scratch="$(mktemp -d)"
net="$scratch/network"
host_pid=""; client_pid=""; ircd_pid=""
cleanup() {
  [ -n "$ircd_pid" ] && kill -CONT "$ircd_pid" 2>/dev/null
  [ -n "$client_pid" ] && kill -KILL "$client_pid" 2>/dev/null
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
  "$src/scripts/irc-network/stop_network.sh" "$net" >/dev/null 2>&1
  if [ "${passed:-0}" = 1 ]; then rm -rf "$scratch"; else echo "files kept in $scratch" >&2; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
cp() { printf '%s' "$1" | iconv -f utf-8 -t cp1251; }

irc_port="$(free_port)"; link_port="$(free_port)"
while [ "$link_port" = "$irc_port" ]; do link_port="$(free_port)"; done
OWNER_PID=$$ RUN_DIR="$net" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$src/scripts/irc-network/start_network.sh" >"$scratch/network.log" 2>&1 ||
  { cat "$scratch/network.log"; fail "the IRC network did not start"; }
# Games one after another from the start, whoever watches.
"$build/mafia-host" --server 127.0.0.1 --port "$irc_port" --chan '#veskzone' --nick DoMiVex \
  --players 5 --pace fast --no-wait --seed 7 >"$scratch/host.log" 2>&1 &
host_pid=$!
ircd_pid="$(tr -dc '0-9' <"$net/ircd.pid")"

night="$(cp 'Наступила ночь.')"
over="$(cp 'Игра окончена!')"
# Waits (up to $3 seconds) until file $1 holds a line with $2 after its first $4 bytes.
wait_for() {
  local file="$1" text="$2" limit="$3" from="${4:-0}"
  for _ in $(seq 1 $((limit * 20))); do
    tail -c +$((from + 1)) "$file" 2>/dev/null | grep -qaF -- "$text" && return 0
    kill -0 "$client_pid" 2>/dev/null || fail "the client ended by itself"
    sleep 0.05
  done
  return 1
}

n=0
for sig in TERM INT HUP; do
  for moment in during after; do
    n=$((n + 1))
    profile="$scratch/profile-$n"; work="$scratch/work-$n"
    mkdir -p "$profile/Ostrel" "$work"
    printf '[General]\nServer=127.0.0.1\nPort=%s\nChan=#veskzone\nNick=Watcher%s\nPass=pass-%s-word\nBotName=DoMiVex\n' \
      "$irc_port" "$n" "$n" >"$profile/Ostrel/VeskClient.conf"
    command cp "$src/data/botmsgs.txt" "$work/"
    # With job control on, as in a terminal: a background job of a script without it
    # starts with SIGINT ignored, and the client keeps a signal its starter ignored.
    set -m
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" \
      "$build/mafia" --profile "$profile" --workdir "$work" --connect >"$scratch/client-$n.log" 2>&1 &
    client_pid=$!
    set +m
    # A game seen from its first night, then (for "after") to its end. The server is then
    # held still, so that nothing more reaches the client while it ends: what it logged by
    # then is all it got.
    wait_for "$work/log.txt" "$night" 120 || fail "SIG$sig $moment: no game began"
    seen="$(stat -c %s "$work/log.txt")"
    if [ "$moment" = after ]; then
      wait_for "$work/log.txt" "$over" 120 "$seen" || fail "SIG$sig $moment: the game never ended"
    fi
    kill -STOP "$ircd_pid"
    kill -"$sig" "$client_pid"
    rc=0
    for _ in $(seq 1 300); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$client_pid" 2>/dev/null && fail "SIG$sig $moment: the client did not end"
    wait "$client_pid" || rc=$?
    client_pid=""
    kill -CONT "$ircd_pid"
    [ "$rc" = 0 ] || { cat "$scratch/client-$n.log"; fail "SIG$sig $moment: the client ended with $rc"; }
    [ ! -e "$profile/journal.sqlite.lock" ] || fail "SIG$sig $moment: the journal's lock was left"
    json="$("$build/mafia-cli" journal --json --db "$profile/journal.sqlite")" ||
      fail "SIG$sig $moment: mafia-cli journal: $json"
    last="$(python3 -c 'import json,sys; g=json.load(sys.stdin); print(g[-1]["end"], g[-1]["winner"]) if g else print("none")' <<<"$json")"
    # A game that the fast table ended in the moment before the server was held is kept
    # with its result, as it should be.
    want=cut
    last_night="$(grep -boaF -- "$night" "$work/log.txt" | tail -1 | cut -d: -f1)"
    tail -c +$((last_night + 1)) "$work/log.txt" | grep -qaF -- "$over" && want=finished
    case "$want/$last" in
      cut/"closing None" | finished/"over town" | finished/"over mafia" | finished/"over maniac" | finished/"over draw") ;;
      *) echo "$json" >&2; fail "SIG$sig $moment: the journal's last game is '$last'" ;;
    esac
    echo "SIG$sig $moment: the journal's last game: $last"
  done
done
passed=1
echo "end signals test passed"
