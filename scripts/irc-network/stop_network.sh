#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the network that start_network.sh started in RUN_DIR: only the recorded pids,
# and only while their command line still names RUN_DIR.
set -uo pipefail
RUN_DIR="${1:?usage: stop_network.sh RUN_DIR}"
for f in services.pid ircd.pid; do
  [ -f "$RUN_DIR/$f" ] || continue
  pid="$(tr -dc '0-9' < "$RUN_DIR/$f")"; rm -f "$RUN_DIR/$f"
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || continue
  tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -qF "$RUN_DIR" || continue
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
done
exit 0
