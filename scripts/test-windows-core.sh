#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt-free core (logic, platform, the host's engine) built for 64-bit Windows with
# Debian's mingw-w64 and its tests run under Wine with ctest. What it needs besides the
# build is kept in a cache folder outside the build tree ($MAFIA_WINDOWS_CACHE, by default
# ~/.cache/mafia-windows-core): GoogleTest built from Debian's own source with the same
# compiler, OpenSSL's headers (OpenSSL is loaded at run time, never linked), and the Wine
# prefix. Runs without a display: WINEDEBUG=-all, no X.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${MAFIA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mafia-windows-core}"
build="${MAFIA_WINDOWS_CORE_BUILD:-$top/build-windows-core}"
toolchain="$top/cmake/toolchain-mingw-w64.cmake"
mkdir -p "$cache"

"$top/scripts/install-deps.sh" windows-core

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# GoogleTest from /usr/src/googletest (libgtest-dev), once per version of it and of the
# compiler.
gtest_src=/usr/src/googletest
gtest_stamp="$(dpkg-query -W -f='${Version}' googletest)-$(x86_64-w64-mingw32-g++-posix -dumpversion)"
gtest="$cache/googletest-$gtest_stamp"
if [ ! -f "$gtest/.done" ]; then
  rm -rf "$gtest" "$cache/googletest-build"
  cmake -S "$gtest_src" -B "$cache/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF \
    -DINSTALL_GTEST=ON "${launcher[@]}" >/dev/null
  cmake --build "$cache/googletest-build"
  cmake --install "$cache/googletest-build" >/dev/null
  rm -rf "$cache/googletest-build"
  touch "$gtest/.done"
fi

# OpenSSL's headers as Debian ships them, with the one line that differs on 64-bit
# Windows (its long has 32 bits).
ssl_stamp="$(dpkg-query -W -f='${Version}' libssl-dev)"
ssl="$cache/openssl-headers-$ssl_stamp"
if [ ! -f "$ssl/.done" ]; then
  rm -rf "$ssl"
  mkdir -p "$ssl/openssl"
  cp -r /usr/include/openssl/. "$ssl/openssl/"
  cp /usr/include/x86_64-linux-gnu/openssl/*.h "$ssl/openssl/"
  sed -i -e 's/^#  define SIXTY_FOUR_BIT_LONG$/#  undef SIXTY_FOUR_BIT_LONG/' \
    -e 's/^#  undef SIXTY_FOUR_BIT$/#  define SIXTY_FOUR_BIT/' "$ssl/openssl/configuration.h"
  touch "$ssl/.done"
fi

# Wine: a prefix of our own, made once; no display, no question about Mono or Gecko.
export WINEPREFIX="$cache/wine-prefix" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/.done" ]; then
  rm -rf "$WINEPREFIX"
  wineboot --init
  wineserver --wait
  touch "$WINEPREFIX/.done"
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" -DMAFIA_CORE_ONLY=ON \
  -DMAFIA_PEDANTIC=ON -DMAFIA_BUILD_BENCH=OFF -DGTest_DIR="$gtest/lib/cmake/GTest" \
  -DOPENSSL_INCLUDE_DIR="$ssl" >/dev/null
cmake --build "$build"
# One wineserver for the whole run, rather than one started and stopped per program.
wineserver --persistent=60
rc=0
(cd "$build" && ctest --output-on-failure -j2) || rc=$?
wineserver --kill || true
exit $rc
