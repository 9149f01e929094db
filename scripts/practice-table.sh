#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice table: a private IRC network (InspIRCd + Anope from Debian's packages) on
# loopback, the game master mafia-host with simulated players, and the client on its own
# settings profile and working folder. Everything stops when the client exits.
#   practice-table.sh [client options...]        (after the build of run-client.sh)
# Installed by the package as /usr/lib/mafia/practice-table, which the client's menu item
# "Тренировочный стол" and the launcher's action ("mafia --practice-table") start.
# Environment: PRACTICE_PLAYERS (default 5), PRACTICE_PACE (relaxed, the default for a
# person learning the game; normal; fast), PRACTICE_FAST=1 for fast (tests, demonstrations);
# MAFIA_BIN_DIR, the folder of mafia and mafia-host (the client that starts this sets it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
network_scripts="$here/irc-network"
if [ -f "$here/../data/botmsgs.txt" ]; then
  # The source tree: the build of run-client.sh.
  table="$here/../data/botmsgs.txt"
  build="${MAFIA_BIN_DIR:-${MAFIA_BUILD_DIR:-$here/../build}}"
else
  # Installed: /usr/lib/mafia beside /usr/share/mafia and /usr/games.
  table="$here/../../share/mafia/botmsgs.txt"
  build="${MAFIA_BIN_DIR:-$here/../../games}"
fi
missing=()
for p in inspircd anope python3; do
  PATH="$PATH:/usr/sbin:/sbin" command -v "$p" >/dev/null || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "The practice table needs InspIRCd, Anope and Python: sudo apt install ${missing[*]}" >&2
  exit 3
fi
runtime="${XDG_RUNTIME_DIR:-/tmp}/mafia-practice-$(id -u)"
data="${XDG_DATA_HOME:-$HOME/.local/share}/mafia-practice"
players="${PRACTICE_PLAYERS:-5}"
bot="DoMiVex"
chan="#veskzone"

# A port nobody listens on (the network binds it a moment later).
free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
  done
}

mkdir -p "$runtime" "$data/profile/Ostrel" "$data/run"
chmod 700 "$runtime" "$data"
# A fresh network every time: NickServ's records of an earlier table are of no use.
"$network_scripts/stop_network.sh" "$runtime/network" >/dev/null 2>&1 || true
rm -rf "$runtime/network"
irc_port="$(free_port)"
link_port="$(free_port)"
while [ "$link_port" = "$irc_port" ]; do link_port="$(free_port)"; done

host_pid=""
cleanup() {
  if [ -n "$host_pid" ]; then kill "$host_pid" 2>/dev/null || true; wait "$host_pid" 2>/dev/null || true; fi
  "$network_scripts/stop_network.sh" "$runtime/network" >/dev/null 2>&1 || true
}
trap cleanup EXIT

echo "Starting the practice table's IRC network on 127.0.0.1:$irc_port ..."
OWNER_PID=$$ RUN_DIR="$runtime/network" IRC_PORT="$irc_port" LINK_PORT="$link_port" \
  "$network_scripts/start_network.sh" > "$runtime/network.log" 2>&1 \
  || { echo "The IRC network did not start; see $runtime/network.log" >&2; exit 1; }

# The practice profile: this table's server, a nickname and a password of its own (the
# network is new each time, so NickServ registers the nickname anew).
pass="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
conf="$data/profile/Ostrel/VeskClient.conf"
nick="$( (sed -n 's/^Nick=//p' "$conf" 2>/dev/null || true) | head -1)"
cat > "$conf" <<CONF
[General]
Server=127.0.0.1
Port=$irc_port
Chan=$chan
Nick=${nick:-Player$((RANDOM % 900 + 100))}
Pass=$pass
BotName=$bot
CONF
chmod 600 "$conf"
cp "$table" "$data/run/botmsgs.txt"

pace="${PRACTICE_PACE:-relaxed}"
[ "${PRACTICE_FAST:-0}" = 1 ] && pace=fast
# The first registration opens when the window has joined the channel.
"$build/mafia-host" --server 127.0.0.1 --port "$irc_port" --chan "$chan" --nick "$bot" \
  --players "$players" --pace "$pace" > "$runtime/host.log" 2>&1 &
host_pid=$!
sleep 1
echo "Practice table ready: $players simulated players and the game master $bot on $chan."
"$build/mafia" --profile "$data/profile" --workdir "$data/run" --practice --connect "$@"
