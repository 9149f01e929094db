#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (libraries instrumented, address and
# undefined-behaviour sanitizers on) and runs each for a bounded time, starting from
# the lines of the shipped template table. Usage: run-fuzz.sh [SECONDS_PER_FUZZER]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
secs="${1:-30}"
build="$top/build-fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ CC=clang cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "${launcher[@]}" -DMAFIA_FUZZ=ON -DMAFIA_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_parsemsg fuzz_gameaction

corpus="$build/corpus"
mkdir -p "$corpus/parsemsg" "$corpus/gameaction"
# Seeds: each template of the table with a sentence-like tail, and the event codes.
i=0
while IFS= read -r line; do
  case "$line" in *"&"*) printf '%s\nx y z\n' "$line" > "$corpus/parsemsg/seed$i"; i=$((i+1));; esac
done < "$top/data/botmsgs.txt"
for ev in "AR190" "AR3 7" "AR4" "B0Мафиози" "B1" "B2док" "AN0" "AN1x04" "AN2" "AD0" "AD1Bob" \
          "AD+7 3 line" "ADV1 2 < Bob 3 < Ann 1 " "AE01" "AE2 - Bob(Мирный) Ann(Доктор) " \
          "BIBob Доктор BIAnn Мафиози" "BYДоктор" "BM.Bob .Ann; Журналист мафии - Cid" \
          "O2Доктор Bob" "O3Мирный Bob bye" "M04Bob +Nx" "ZBob Rob" "AS.Bob .Ann]" \
          "APжители 3 мафиози 1 " "N0" "NN" "+Dday"; do
  printf '%s' "$ev" | iconv -f UTF-8 -t CP1251 > "$corpus/gameaction/seed$i"; i=$((i+1))
done

for f in parsemsg gameaction; do
  echo "fuzzing $f for $secs s"
  "$build/tests/fuzz_$f" -max_total_time="$secs" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    "$corpus/$f" 2>&1 | tail -n 12
done
