#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses of tests/fuzz with clang (libraries instrumented,
# address and undefined-behaviour sanitizers on) and runs each for a bounded time,
# starting from its kept corpus in tests/fuzz/corpus (copied into the build tree, so
# what the run finds stays out of the repository). Crash files go to
# build-fuzz/crashes/, each harness's whole output with the full stack to
# build-fuzz/logs/<harness>.log. Exits non-zero when a harness found a fault.
# Usage: run-fuzz.sh [SECONDS_PER_FUZZER]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
secs="${1:-30}"
build="$top/build-fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ CC=clang cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "${launcher[@]}" -DMAFIA_FUZZ=ON -DMAFIA_WERROR=ON -DMAFIA_BUILD_BENCH=OFF
harnesses=()
for src in "$top"/tests/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  harnesses+=("${name#fuzz_}")
done
cmake --build "$build" --target "${harnesses[@]/#/fuzz_}"

corpus="$build/corpus"
mkdir -p "$corpus" "$build/crashes" "$build/logs"
cp -r "$top/tests/fuzz/corpus/." "$corpus/"
# More seeds for the translator: each template of the table with a sentence-like tail.
i=0
while IFS= read -r line; do
  case "$line" in *"&"*) printf '%s\nx y z\n' "$line" > "$corpus/parsemsg/table$i"; i=$((i+1));; esac
done < "$top/data/botmsgs.txt"

failed=()
for h in "${harnesses[@]}"; do
  mkdir -p "$corpus/$h"
  echo "fuzzing $h for $secs s"
  log="$build/logs/$h.log"
  if QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp" \
     "$build/tests/fuzz_$h" \
     -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$build/crashes/$h-" "$corpus/$h" > "$log" 2>&1; then
    tail -n 12 "$log"
  else
    cat "$log"
    failed+=("$h")
  fi
done
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/crashes)" >&2
  exit 1
fi
