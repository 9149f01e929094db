#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what running needs, builds the client where it was built before (only what
# changed) and starts it in ./run, its working directory: logs and the template table
# live there. With --practice, or while the player has set no nickname of their own
# (without one no network can be joined; the window saves its default server at once,
# so the server alone tells nothing), it also installs the local IRC network and starts
# the practice table instead (scripts/practice-table.sh), on a settings profile of its own.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
practice=0
args=()
for a in "$@"; do
  if [ "$a" = "--practice" ]; then practice=1; else args+=("$a"); fi
done
own="${XDG_CONFIG_HOME:-$HOME/.config}/Ostrel/VeskClient.conf"
grep -qs '^Nick=.' "$own" || practice=1
deps=run
[ "$practice" = 1 ] && deps=practice
"$top/scripts/install-deps.sh" "$deps"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
      -DMAFIA_BUILD_TESTS=OFF -DMAFIA_BUILD_BENCH=OFF >/dev/null
cmake --build "$top/build" --target mafia mafia-cli mafia-host
if [ "$practice" = 1 ]; then
  exec "$top/scripts/practice-table.sh" "${args[@]+"${args[@]}"}"
fi
mkdir -p "$top/run"
# The working folder's template table is the player's own once it is there: the shipped
# one is copied only into a folder that has none.
if [ ! -e "$top/run/botmsgs.txt" ]; then
  cp "$top/data/botmsgs.txt" "$top/run/botmsgs.txt"
elif ! cmp -s "$top/data/botmsgs.txt" "$top/run/botmsgs.txt"; then
  echo "run-client: run/botmsgs.txt differs from the shipped data/botmsgs.txt; keeping yours" >&2
fi
cd "$top/run"
exec "$top/build/mafia" "${args[@]+"${args[@]}"}"
