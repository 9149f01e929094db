#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree names its licence in its first lines (after a "#!" line).
# Lists the files that lack the line and fails if any do; with --fix adds the line to them.
#   spdx-headers.sh [--fix] [PATHSPEC...]     (PATHSPEC limits it to those of git's files)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
tag="SPDX-License-Identifier: GPL-3.0-or-later"
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' \
                       '*/CMakeLists.txt' '.ci/run')
if [ $# -gt 0 ]; then
  mapfile -t wanted < <(git ls-files -- "$@")
  mapfile -t files < <(printf '%s\n' "${files[@]}" | grep -Fx -f <(printf '%s\n' "${wanted[@]}") || true)
fi
missing=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  head -n 3 "$f" | grep -q "SPDX-License-Identifier:" || missing+=("$f")
done
if [ "$fix" = 1 ]; then
  for f in "${missing[@]+"${missing[@]}"}"; do
    case "$f" in
      *.cpp | *.h) line="// $tag" ;;
      *) line="# $tag" ;;
    esac
    if head -n 1 "$f" | grep -q '^#!'; then
      sed -i "1a $line" "$f"
    else
      sed -i "1i $line" "$f"
    fi
  done
  exit 0
fi
for f in "${missing[@]+"${missing[@]}"}"; do echo "no licence line: $f"; done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "scripts/spdx-headers.sh --fix adds it"
  exit 1
fi
