#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's packages, what the machine lacks for a purpose:
#   install-deps.sh run        build and run the client (the default)
#   install-deps.sh practice   the above, and a local IRC network with services to practise on
#   install-deps.sh test       everything the test run needs (sanitizers, fuzzing, servers, a bus)
#   install-deps.sh bench      the test run's tools, and irssi and xdotool for the side-by-side
#                              benchmarks (scripts/bench-*.sh)
#   install-deps.sh windows-core  mingw-w64 (POSIX threads), Wine and GoogleTest's source for
#                              the Windows build of the core (scripts/test-windows-core.sh)
# Safe to run again.
set -euo pipefail
what="${1:-run}"
run=(build-essential cmake ninja-build ccache pkg-config
     qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev libssl-dev
     libsqlite3-dev fonts-dejavu-core)
practice=(inspircd anope python3)
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang clang-format dbus-daemon python3
      dpkg-dev lintian atheme-services ngircd "${practice[@]}")
bench=(irssi xdotool heaptrack)
windows_core=(g++-mingw-w64-x86-64-posix wine wine64 googletest libssl-dev cmake ninja-build ccache)
case "$what" in
  run) pkgs=("${run[@]}") ;;
  practice) pkgs=("${run[@]}" "${practice[@]}") ;;
  test) pkgs=("${run[@]}" "${test[@]}") ;;
  bench) pkgs=("${run[@]}" "${test[@]}" "${bench[@]}") ;;
  windows-core) pkgs=("${windows_core[@]}") ;;
  *) echo "usage: install-deps.sh [run|practice|test|bench|windows-core]" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
install() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  for try in 1 2 3 4 5; do
    if $sudo apt-get update -qq && $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
      return 0
    fi
    [ "$try" = 5 ] && { echo "apt-get failed" >&2; exit 1; }
    sleep 10
  done
}

install "${pkgs[@]}"
if [ "$what" = test ] || [ "$what" = bench ]; then
  # The fuzzers' runtime belongs to the clang that is installed, whichever version
  # the release ships.
  major="$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)"
  install "libclang-rt-$major-dev"
fi
