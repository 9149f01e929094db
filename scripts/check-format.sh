#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source of the tree is in the checked-in .clang-format style and
# that every source file names its licence (scripts/spdx-headers.sh); with --fix it
# formats them and adds the licence line instead. Lists the files that differ and fails
# if any do.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$top/scripts/spdx-headers.sh" --fix
  clang-format -i "${files[@]}"
  exit 0
fi
"$top/scripts/spdx-headers.sh"
# One run over every file; clang-format names each file and line that differs.
if ! out="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
  grep -o '^[^:]*\.\(cpp\|h\):' <<<"$out" | sort -u | sed 's/:$//; s/^/not formatted: /'
  echo "scripts/check-format.sh --fix formats them"
  exit 1
fi
