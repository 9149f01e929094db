#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game master keeps its link on a server that falls behind: InspIRCd with a small
# receive queue per client is held still (SIGSTOP) for a while in the middle of each game,
# as a loaded machine holds it, while mafia-host plays on at the fast pace; a host that
# sent on regardless would find its lines over the queue's limit at the server's next
# read ("RecvQ exceeded"). Every game must be played to its end on the one link, and be
# counted only once its last sentence reached the server.
# Usage: test_host_pacing.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"; src="$2"
scratch="$(mktemp -d)"
net="$scratch/network"
host_pid=""; ircd_pid=""
cleanup() {
  [ -n "$ircd_pid" ] && kill -CONT "$ircd_pid" 2>/dev/null
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
  "$src/scripts/irc-network/stop_network.sh" "$net" >/dev/null 2>&1
  if [ "${passed:-0}" = 1 ]; then rm -rf "$scratch"; else echo "files kept in $scratch" >&2; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

games=3
irc_port="$(free_port)"; link_port="$(free_port)"
while [ "$link_port" = "$irc_port" ]; do link_port="$(free_port)"; done
RECVQ=1100 OWNER_PID=$$ RUN_DIR="$net" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$src/scripts/irc-network/start_network.sh" >"$scratch/network.log" 2>&1 ||
  { cat "$scratch/network.log"; fail "the IRC network did not start"; }
ircd_pid="$(tr -dc '0-9' <"$net/ircd.pid")"
MAFIA_HOST_TRACE=1 "$build/mafia-host" --server 127.0.0.1 --port "$irc_port" --chan '#veskzone' --nick DoMiVex \
  --players 12 --pace fast --no-wait --seed 5 --games "$games" >"$scratch/host.out" 2>"$scratch/host.err" &
host_pid=$!

# Each game: once it is under way (the host's trace shows the channel moderated for it),
# the server is held still for two seconds.
held=0
for _ in $(seq 1 1200); do
  kill -0 "$host_pid" 2>/dev/null || break
  played="$(grep -c '^game [0-9]*: winner' "$scratch/host.out" || true)"
  started="$(grep -c '^DoMiVex >>> MODE #veskzone +m' "$scratch/host.err" || true)"
  if [ "$held" -lt "$started" ] && [ "$held" -le "$played" ]; then
    sleep 0.5
    kill -STOP "$ircd_pid"; sleep 6; kill -CONT "$ircd_pid"
    held=$((held + 1))
  fi
  sleep 0.1
done
rc=0
kill -0 "$host_pid" 2>/dev/null && fail "mafia-host did not finish its $games games"
wait "$host_pid" || rc=$?
host_pid=""
cat "$scratch/host.out"
[ "$rc" = 0 ] || { tail -50 "$scratch/host.err"; fail "mafia-host ended with $rc"; }
! grep -q 'link to the server ended' "$scratch/host.err" || fail "the host lost its link"
! grep -q 'RecvQ exceeded' "$scratch/host.err" || fail "the server dropped a link for its receive queue"
[ "$(grep -c '^game [0-9]*: winner' "$scratch/host.out")" = "$games" ] || fail "not $games games"
[ "$held" -ge 1 ] || fail "the server was never held"
passed=1
echo "host pacing test passed (server held $held times)"
