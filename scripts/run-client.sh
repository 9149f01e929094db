#!/usr/bin/env bash
# Installs what running needs (with --practice also the local IRC network), builds the
# client where it was built before (only what changed) and starts it in ./run, its
# working directory: logs and the template table live there.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps=run
for arg in "$@"; do [ "$arg" = --practice ] && deps=practice; done
"$top/scripts/install-deps.sh" "$deps"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
      -DMAFIA_BUILD_TESTS=OFF -DMAFIA_BUILD_BENCH=OFF >/dev/null
cmake --build "$top/build" --target mafia mafia-cli
mkdir -p "$top/run"
cp "$top/data/botmsgs.txt" "$top/run/botmsgs.txt"
cd "$top/run"
exec "$top/build/mafia" "$@"
