# SPDX-License-Identifier: GPL-3.0-or-later
# What the side-by-side benchmarks share; sourced by scripts/bench-*.sh after they set
# `top` (the checkout) and `work` (a scratch folder of their own).
#   pids          processes to stop when the benchmark ends (add to it)
#   free_port     prints a free TCP port on loopback
#   ticks PID     CPU ticks (user + system) of a process, 0 when there is none
#   own_display   starts Xvfb on a display of its own and exports DISPLAY
#   stop_client   ends the client (and lets a wrapper finish)
#   start_client NICK PORT [PASS]   the client on a profile and working folder in $work
#                 (the real window; QT_QPA_PLATFORM decides where it draws); sets client;
#                 MAFIA_BENCH_WRAP, when set, is put before the client's command (a profiler:
#                 MAFIA_BENCH_WRAP="heaptrack -o /tmp/evening"); client is then the wrapper's pid
#   start_irssi PORT              irssi as "Reference" in #veskzone, in a pseudo-terminal
#                 whose input never speaks; sets irssi_pid once it runs
#   MAFIA_REPORT_LAG=FILE before start_client: the client notes when each mark of the
#                 flood's stream reaches its chat memo on the screen
pids=()
# Ends the client. A wrapper (MAFIA_BENCH_WRAP) does not pass its signal on: its client
# goes first, and the wrapper is given the time to write what it gathered.
stop_client() {
  [ -n "${client:-}" ] || return 0
  if [ -n "${MAFIA_BENCH_WRAP:-}" ]; then
    pkill -P "$client" -f "^$build/mafia " 2>/dev/null
  else
    kill "$client" 2>/dev/null
  fi
  wait "$client" 2>/dev/null || true
  client=""
}
cleanup() {
  stop_client
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  "$top/scripts/irc-network/stop_network.sh" "$work/network" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${KEEP:-}" ] && trap - EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
ticks() { { [ -n "$1" ] && awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; } || echo 0; }

own_display() {
  local display=":$((100 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY="$display"
  for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
}

start_client() {  # nick port [password]
  mkdir -p "$work/profile/Ostrel" "$work/run"
  printf '[General]\nServer=127.0.0.1\nPort=%s\nChan=#veskzone\nNick=%s\nPass=%s\nBotName=%s\n' \
    "$2" "$1" "${3:-bench-$RANDOM$RANDOM}" "${BOT:-DoMiVex}" > "$work/profile/Ostrel/VeskClient.conf"
  cp "$top/data/botmsgs.txt" "$work/run/"
  # shellcheck disable=SC2086 # the wrapper is a command with its own words
  ${MAFIA_BENCH_WRAP:-} "$build/mafia" --profile "$work/profile" --workdir "$work/run" --connect > "$work/client.out" 2>&1 &
  client=$!
  pids+=("$client")
}

irssi_pid=""
start_irssi() {  # port
  # irssi draws in a pseudo-terminal of scripts/pty-watch.py, which notes when each mark
  # of the flood's stream reaches irssi's screen ($work/irssi/shown).
  command -v irssi > /dev/null || return 0
  mkdir -p "$work/irssi"
  cat > "$work/irssi/config" <<CONF
servers = ( { address = "127.0.0.1"; chatnet = "bench"; port = "$1"; autoconnect = "yes"; } );
chatnets = { bench = { type = "IRC"; }; };
channels = ( { name = "#veskzone"; chatnet = "bench"; autojoin = "yes"; } );
settings = { core = { real_name = "reference"; user_name = "ref"; nick = "Reference"; }; };
CONF
  python3 "$top/scripts/pty-watch.py" "$work/irssi/shown" irssi "--home=$work/irssi" > /dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    irssi_pid="$(cat "$work/irssi/shown.pid" 2>/dev/null || true)"
    [ -n "$irssi_pid" ] && break
    sleep 0.1
  done
  pids+=("$irssi_pid")
}
