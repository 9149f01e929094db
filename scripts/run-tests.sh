#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything (in build trees kept between runs, so only
# what changed is rebuilt; ccache where present) and runs every test.
# First the checks that need builds of their own: the line queues, the network thread
# and the TCP client under ThreadSanitizer, the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (a clang build that is also the standard-C++ check:
# -pedantic-errors, warnings as errors), and every libFuzzer harness for a bounded time.
# Then the whole suite: logic, widgets (offscreen), the notifications on a session bus of
# their own, the Debian package, the kept fuzzing corpus, and the integration tests
# against real IRC servers with services that the tests start on loopback.
# Each pass is timed; the times are printed at the end, also when a pass fails.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
timings=()
started=$SECONDS
report() {
  local rc=$?
  echo
  echo "== passes (seconds)"
  printf '%s\n' "${timings[@]}"
  echo "total $((SECONDS - started)) s$([ $rc -ne 0 ] && echo ", FAILED (exit $rc)")"
}
trap report EXIT
# pass NAME COMMAND...: runs one pass and records how long it took.
pass() {
  local name="$1" t0=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$(printf '%5d  %s' $((SECONDS - t0)) "$name")")
}

pass "install the test tools" "$top/scripts/install-deps.sh" test
# The style, and no function of the client's own code longer than 75 lines.
format_check() {
  "$top/scripts/check-format.sh"
  python3 "$top/scripts/long_functions.py" "$top/src" "$top/tools"
}
pass "format (.clang-format, function length)" format_check
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The network thread and the TCP client run against loopback peers made of plain POSIX
# sockets and OpenSSL (no Qt in these programs), so the sanitizer sees everything.
tsan="$top/build-tsan"
thread_sanitizer() {
  cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DMAFIA_TSAN=ON -DMAFIA_WERROR=ON -DMAFIA_BUILD_BENCH=OFF
  cmake --build "$tsan" --target logic_test_line_queues logic_test_net_thread \
    logic_test_tcp_client logic_test_hostile_server
  (cd "$tsan" && TSAN_OPTIONS="halt_on_error=1" \
    ctest --output-on-failure -R '^logic_test_(line_queues|net_thread|tcp_client|hostile_server)$')
}
pass "ThreadSanitizer" thread_sanitizer

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (clang; Debug
# at -O1, no benchmarks, to keep it fast). Any report fails the test that made it; the
# leak check skips only what the platform's own libraries keep for the process's life.
# The integration tests run once, in the gcc pass below and not here: they spend their
# time waiting on real servers and games, which the optimised build plays with the most
# room to spare on a busy machine; the network code they drive is covered here by the
# loopback tests (the network thread, the TCP client, the hostile server).
# The same build is the standard-C++ check: everything compiles with clang and
# -pedantic-errors, no compiler extension, and warnings are errors (the suite's own
# build below does the same with gcc).
asan="$top/build-asan"
address_sanitizer() {
  CXX=clang++ CC=clang cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    "${launcher[@]}" -DMAFIA_ASAN=ON -DMAFIA_PEDANTIC=ON -DMAFIA_WERROR=ON -DMAFIA_BUILD_BENCH=OFF
  cmake --build "$asan"
  (cd "$asan" && \
    ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0" \
    ctest --output-on-failure -j2 -LE integration)
}
pass "AddressSanitizer + UndefinedBehaviorSanitizer (clang, -pedantic-errors -Werror)" address_sanitizer

pass "fuzzing" "$top/scripts/run-fuzz.sh" "${MAFIA_FUZZ_SECONDS:-20}"

# The Qt-free core cross-built for 64-bit Windows with mingw-w64, its tests run under Wine.
pass "Windows core (mingw-w64, Wine)" "$top/scripts/test-windows-core.sh"

build="$top/build-tests"
suite() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DMAFIA_PEDANTIC=ON
  cmake --build "$build"
  (cd "$build" && ctest --output-on-failure -j2)
}
pass "the whole suite (gcc): logic, widgets, package, corpus, real IRC networks" suite
