#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the client for 64-bit Windows on this Debian machine and packs it.
#
#   scripts/build-windows.sh [stage...]
#
# Stages, in order (all of them when none is named):
#   deps     the Debian packages the cross-build needs (mingw-w64, NSIS, Qt's host tools)
#   sources  Debian's source packages of Qt's base, OpenSSL and SQLite
#   openssl  OpenSSL 3 for mingw64 (libcrypto-3-x64.dll, libssl-3-x64.dll)
#   sqlite   sqlite3.dll from the amalgamation of Debian's SQLite
#   qt       Qt's base for win32-g++ (Core, Gui, Widgets, Network, the Windows
#            platform plugin and style), built with Debian's own moc/rcc/uic
#   client   mafia.exe, mafia-cli.exe and mafia-host.exe with the project's CMake
#   package  the folder, a zip and the NSIS installer
#
# The third-party libraries are built once into a cache outside the tree,
# $MAFIA_WINDOWS_CACHE (default ~/.cache/mafia-windows); a stage that finished is
# not run again (remove its .done file in the cache to redo it). The client is
# built in build-windows/ in the tree and packed into build-windows/dist/.
# MAFIA_WINDOWS_JOBS sets the parallel jobs (default: the number of cores).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${MAFIA_WINDOWS_CACHE:-$HOME/.cache/mafia-windows}
JOBS=${MAFIA_WINDOWS_JOBS:-$(nproc)}
BUILD=${MAFIA_WINDOWS_BUILD:-$ROOT/build-windows}
TRIPLE=x86_64-w64-mingw32
SRC=$CACHE/src
PREFIX=$CACHE/prefix          # OpenSSL and SQLite
QT_PREFIX=$CACHE/qt           # Qt's base for Windows
QT_VERSION=6.4.2
HOST_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)/cmake

mkdir -p "$CACHE" "$SRC"

log() { printf '%s [build-windows] %s\n' "$(date +%H:%M:%S)" "$*"; }
die() {
    log "error: $*" >&2
    exit 1
}

declare -a TIMES=()
run_stage() {
    local name=$1
    shift
    local start=$SECONDS
    log "stage $name"
    "$@"
    local took=$((SECONDS - start))
    TIMES+=("$(printf '%-8s %4dm%02ds' "$name" $((took / 60)) $((took % 60)))")
    log "stage $name done in $((took / 60))m$((took % 60))s"
}

done_mark() { [[ -f $CACHE/$1.done ]]; }
mark_done() { date -u +%FT%TZ >"$CACHE/$1.done"; }

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        die "needs root for: $*"
    fi
}

# The toolchain of the third-party builds (written only when it changes: Qt's build
# reconfigures when it does).
write_toolchain() {
    local want
    want=$(
        cat <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $TRIPLE-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLE-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLE-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLE $PREFIX $QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
    )
    [[ -f $CACHE/toolchain.cmake && $(cat "$CACHE/toolchain.cmake") == "$want" ]] ||
        printf '%s\n' "$want" >"$CACHE/toolchain.cmake"
}

stage_deps() {
    local pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        mingw-w64-tools nsis zip dpkg-dev cmake ninja-build perl python3
        qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-translations-l10n)
    local missing=()
    for p in "${pkgs[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        as_root apt-get install -y -q "${missing[@]}"
    fi
}

# apt-get source needs a deb-src entry for the same archive as the binary packages.
ensure_deb_src() {
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local f=/etc/apt/sources.list.d/debian.sources
    [[ -f $f ]] || die "no deb-src entry and no $f to mirror; add a deb-src line for your archive"
    log "adding deb-src entries mirroring $f"
    sed 's/^Types: *deb$/Types: deb-src/' "$f" | as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    as_root apt-get update -q
}

stage_sources() {
    done_mark sources && return
    ensure_deb_src
    cd "$SRC"
    # Unpacked with Debian's patches applied; the trees get fixed names.
    if [[ ! -d qtbase ]]; then
        apt-get source -q --download-only qt6-base
        dpkg-source -x qt6-base_*.dsc qtbase
    fi
    if [[ ! -d sqlite ]]; then
        apt-get source -q --download-only sqlite3
        dpkg-source -x sqlite3_*.dsc sqlite
    fi
    if [[ ! -d openssl ]]; then
        # The security archive can lag behind its index: take the newest version
        # whose files are there.
        local v got=
        for v in $(apt-cache showsrc openssl | sed -n 's/^Version: //p' | sort -rV); do
            if apt-get source -q --download-only "openssl=$v"; then
                dpkg-source -x "openssl_${v#*:}.dsc" openssl
                got=$v
                break
            fi
        done
        [[ -n $got ]] || die "no version of Debian's openssl source could be fetched"
    fi
    mark_done sources
}

stage_openssl() {
    done_mark openssl && return
    local b=$CACHE/build/openssl
    rm -rf "$b"
    mkdir -p "$b"
    cd "$b"
    # The client needs TLS 1.2/1.3 and the ciphers of today: the rest is left out.
    "$SRC/openssl/Configure" mingw64 shared no-tests no-legacy no-engine \
        no-dtls no-srtp no-sctp no-idea no-seed no-md2 no-rc5 no-mdc2 no-whirlpool \
        no-camellia no-aria no-sm2 no-sm3 no-sm4 no-gost no-srp no-ts \
        --cross-compile-prefix=$TRIPLE- --prefix="$PREFIX" --libdir=lib \
        CC=gcc-posix CXX=g++-posix >configure.log
    make -j"$JOBS" build_libs >build.log 2>&1 || {
        tail -40 build.log
        die "OpenSSL build failed (log: $b/build.log)"
    }
    make install_dev install_runtime_libs >install.log 2>&1
    mark_done openssl
}

stage_sqlite() {
    done_mark sqlite && return
    local b=$CACHE/build/sqlite
    rm -rf "$b"
    mkdir -p "$b"
    cd "$b"
    # The amalgamation (sqlite3.c) is generated from the source package by its own
    # build system on the build machine. SQLite's defaults, as Debian's library has them:
    # the journal must behave the same on both systems.
    "$SRC/sqlite/configure" --disable-tcl --enable-amalgamation >configure.log
    make sqlite3.c >build.log 2>&1
    mkdir -p "$PREFIX/bin" "$PREFIX/lib" "$PREFIX/include"
    $TRIPLE-gcc-posix -O2 -shared -o "$PREFIX/bin/sqlite3.dll" sqlite3.c \
        -DSQLITE_API='__declspec(dllexport)' -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 \
        -DSQLITE_WIN64=1 \
        -Wl,--out-implib,"$PREFIX/lib/libsqlite3.dll.a"
    cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
    mark_done sqlite
}

stage_qt() {
    done_mark qt && return
    write_toolchain
    local b=$CACHE/build/qtbase
    mkdir -p "$b"
    cd "$b"
    if [[ ! -f build.ninja ]]; then
        local launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -G Ninja -S "$SRC/qtbase" -B . \
            -DCMAKE_TOOLCHAIN_FILE="$CACHE/toolchain.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE_DIR" \
            -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
            -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" -DCMAKE_BUILD_TYPE=Release \
            "${launcher[@]}" \
            -DBUILD_SHARED_LIBS=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF \
            -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
            -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF \
            -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF \
            -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF \
            -DFEATURE_sql_sqlite=OFF -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF \
            -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
            -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
            -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
            -DFEATURE_androiddeployqt=OFF -DFEATURE_windeployqt=OFF -DFEATURE_macdeployqt=OFF \
            -DFEATURE_qmake=OFF \
            >configure.log 2>&1 || {
            tail -60 configure.log
            die "Qt's configure failed (log: $b/configure.log)"
        }
    fi
    ninja -j"$JOBS" >build.log 2>&1 || {
        tail -60 build.log
        die "Qt's build failed (log: $b/build.log); run the stage again to continue"
    }
    ninja install >install.log 2>&1
    mark_done qt
}

# The client: first make_app_icon for this machine (it renders the icon and the pictures
# at build time), then the three programs with the project's toolchain file, chained by
# Qt's own toolchain file (which points CMake at the Windows Qt and at the host tools).
stage_client() {
    for d in qt openssl sqlite; do done_mark $d || die "stage $d has not finished"; done
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # The same settings as the test command's build, so that ccache has it already.
    cmake -S "$ROOT" -B "$BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${launcher[@]}" -DMAFIA_PEDANTIC=ON -DMAFIA_BUILD_TESTS=OFF -DMAFIA_BUILD_BENCH=OFF \
        >"$BUILD/native-configure.log"
    cmake --build "$BUILD/native" --target make_app_icon -j"$JOBS"

    local toolchain=$ROOT/cmake/toolchain-mingw-w64.cmake
    [[ -f $toolchain ]] || toolchain=$CACHE/toolchain.cmake
    # The project's toolchain names the compilers; this one adds where the libraries are.
    cat >"$BUILD/toolchain.cmake" <<EOF
include("$toolchain")
list(APPEND CMAKE_FIND_ROOT_PATH "$PREFIX" "$QT_PREFIX")
EOF
    cmake -S "$ROOT" -B "$BUILD/win" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$BUILD/toolchain.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE_DIR" \
        -DOPENSSL_ROOT_DIR="$PREFIX" -DOPENSSL_USE_STATIC_LIBS=OFF \
        -DSQLite3_INCLUDE_DIR="$PREFIX/include" -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.dll.a" \
        -DMAFIA_MAKE_APP_ICON="$BUILD/native/make_app_icon" \
        -DMAFIA_BUILD_TESTS=OFF -DMAFIA_BUILD_BENCH=OFF >"$BUILD/win-configure.log" || {
        tail -30 "$BUILD/win-configure.log"
        die "configuring the Windows build failed (log: $BUILD/win-configure.log)"
    }
    cmake --build "$BUILD/win" --target mafia mafia-cli mafia-host -j"$JOBS"
}

# The DLLs a program or DLL imports that are not Windows' own, found in the build's
# folders, with theirs in turn.
dll_closure() {
    local -a todo=("$@") seen=()
    local dirs=("$QT_PREFIX/bin" "$PREFIX/bin" /usr/lib/gcc/$TRIPLE/*-posix /usr/$TRIPLE/lib)
    while ((${#todo[@]})); do
        local f=${todo[0]}
        todo=("${todo[@]:1}")
        local dll
        for dll in $($TRIPLE-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'); do
            local d path=
            for d in "${dirs[@]}"; do
                [[ -f $d/$dll ]] && path=$d/$dll && break
            done
            [[ -n $path ]] || continue # a system DLL
            [[ " ${seen[*]-} " == *" $path "* ]] && continue
            seen+=("$path")
            todo+=("$path")
        done
    done
    printf '%s\n' "${seen[@]}"
}

stage_package() {
    local win=$BUILD/win dist=$BUILD/dist
    local app=$dist/Mafia
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
    rm -rf "$dist"
    mkdir -p "$app/plugins/platforms" "$app/plugins/styles" "$app/translations"
    cp "$win/mafia.exe" "$win/mafia-cli.exe" "$win/mafia-host.exe" "$app/"
    $TRIPLE-strip "$app"/*.exe
    cp "$QT_PREFIX/plugins/platforms/qwindows.dll" "$app/plugins/platforms/"
    cp "$QT_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$app/plugins/styles/"
    # Loaded by name when first needed, so no import table shows them.
    cp "$PREFIX/bin/libcrypto-3-x64.dll" "$PREFIX/bin/libssl-3-x64.dll" "$PREFIX/bin/sqlite3.dll" "$app/"
    local dll
    while read -r dll; do
        [[ -n $dll ]] && cp -n "$dll" "$app/"
    done < <(dll_closure "$app"/*.exe "$app"/plugins/*/*.dll "$app"/*.dll)
    $TRIPLE-strip --strip-unneeded "$app"/*.dll "$app"/plugins/*/*.dll
    # Qt finds its plugins and translations beside the program.
    printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$app/qt.conf"
    cp /usr/share/qt6/translations/qtbase_ru.qm "$app/translations/"
    cp "$ROOT/data/botmsgs.txt" "$app/"
    cp "$win/mafia.ico" "$app/"
    # The licence, with Windows' line ends for Notepad.
    sed 's/$/\r/' "$ROOT/LICENSE" >"$app/LICENSE.txt"

    (cd "$dist" && zip -qr9 "mafia-$version-windows-x64.zip" Mafia)

    # The uninstaller deletes exactly the files the installer wrote.
    local list=$dist/files.nsh
    (
        cd "$app"
        find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|'
        find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|'
    ) >"$list"
    local size
    size=$(du -sk "$app" | cut -f1)
    makensis -V2 -DVERSION="$version" -DDIST="$app" -DFILELIST="$list" -DSIZE_KB="$size" \
        -DOUTFILE="$dist/mafia-$version-windows-x64-setup.exe" "$ROOT/packaging/windows/mafia.nsi"
    log "packed:"
    ls -l "$dist"/*.zip "$dist"/*.exe | sed 's/^/  /'
}

main() {
    local stages=("$@")
    ((${#stages[@]})) || stages=(deps sources openssl sqlite qt client package)
    local s
    for s in "${stages[@]}"; do
        case $s in
        deps | sources | openssl | sqlite | qt | client | package) run_stage "$s" "stage_$s" ;;
        *) die "unknown stage $s" ;;
        esac
    done
    log "times:"
    printf '  %s\n' "${TIMES[@]}"
}

main "$@"
