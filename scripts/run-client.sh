#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it in ./run (its working
# directory: logs and the template table live there).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DMAFIA_BUILD_TESTS=OFF -DMAFIA_BUILD_BENCH=OFF
cmake --build "$top/build" --target mafia mafia-cli
mkdir -p "$top/run"
cp "$top/data/botmsgs.txt" "$top/run/botmsgs.txt"
cd "$top/run"
exec "$top/build/mafia" "$@"
