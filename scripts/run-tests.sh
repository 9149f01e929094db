#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test.
# First the sanitizer passes: the line queues, the network thread and the TCP client
# under ThreadSanitizer, the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and every libFuzzer harness for a bounded time. Then the whole suite: logic, widgets (offscreen), and the
# integration tests against a real InspIRCd with Anope services that the tests start
# on loopback.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"

# The network thread and the TCP client run against loopback peers made of plain POSIX
# sockets and OpenSSL (no Qt in these programs), so the sanitizer sees everything.
tsan="$top/build-tsan"
rm -rf "$tsan"
cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAFIA_TSAN=ON -DMAFIA_BUILD_BENCH=OFF
cmake --build "$tsan" --target logic_test_line_queues logic_test_net_thread logic_test_tcp_client
(cd "$tsan" && TSAN_OPTIONS="halt_on_error=1" \
  ctest --output-on-failure -R '^logic_test_(line_queues|net_thread|tcp_client)$')

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (clang; Debug
# at -O1, no benchmarks, to keep it fast). Any report fails the test that made it; the
# leak check skips only what the platform's own libraries keep for the process's life.
asan="$top/build-asan"
rm -rf "$asan"
CXX=clang++ cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAFIA_ASAN=ON \
  -DMAFIA_BUILD_BENCH=OFF
cmake --build "$asan"
(cd "$asan" && \
  ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0" \
  ctest --output-on-failure -j2)

"$top/scripts/run-fuzz.sh" "${MAFIA_FUZZ_SECONDS:-30}"

build="$top/build-tests"
rm -rf "$build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
(cd "$build" && ctest --output-on-failure -j2)
