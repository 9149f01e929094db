#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a player gets it: made by cpack, checked by lintian (no error and
# no warning), unpacked into a scratch root (dpkg -x, no root needed), its launcher line
# started offscreen with a scratch home. Checks the package's fields and files, where the
# client keeps its working files, and that the launcher's practice table opens a table
# with a game under way.
# Usage: test_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"; src="$2"
scratch="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$scratch"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$(ls "$scratch"/pkg/*.deb)"
echo "package: $(basename "$deb")"

# Fields: the Qt 6, OpenSSL and SQLite runtimes are required, the practice servers recommended.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libssl3 libsqlite3-0 qt6-translations-l10n; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = "inspircd, anope, python3" ] ||
  fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# lintian as Debian runs it on an upload, pedantic notes shown; any error or warning fails.
if command -v lintian >/dev/null; then
  lintian --info --pedantic --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1 || true
  cat "$scratch/lintian.log"
  ! grep -q '^[EW]: ' "$scratch/lintian.log" || fail "lintian found errors or warnings"
else
  fail "lintian is not installed (scripts/install-deps.sh test installs it)"
fi

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/games/mafia usr/games/mafia-cli usr/games/mafia-host usr/share/mafia/botmsgs.txt \
         usr/lib/mafia/practice-table usr/lib/mafia/irc-network/start_network.sh \
         usr/lib/mafia/irc-network/stop_network.sh usr/share/doc/mafia-client/copyright \
         usr/share/man/man6/mafia.6.gz usr/share/man/man6/mafia-cli.6.gz \
         usr/share/man/man6/mafia-host.6.gz \
         usr/share/applications/org.ostrel.Mafia.desktop \
         usr/share/metainfo/org.ostrel.Mafia.metainfo.xml \
         usr/share/icons/hicolor/16x16/apps/org.ostrel.Mafia.png \
         usr/share/icons/hicolor/48x48/apps/org.ostrel.Mafia.png \
         usr/share/icons/hicolor/256x256/apps/org.ostrel.Mafia.png; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
cmp -s "$root/usr/share/mafia/botmsgs.txt" "$src/data/botmsgs.txt" || fail "shipped table differs"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.ostrel.Mafia.desktop" || fail "desktop file"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.ostrel.Mafia.metainfo.xml" || fail "metainfo"
fi
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.ostrel.Mafia.desktop" | head -1)"
[ -n "$exec_line" ] || fail "no Exec line"

# Starts the launcher line from folder $1 with a fresh home, and waits for the first paint
# (and for file $2 to appear, when given: the journal opens just after the first paint).
start_client() {
  local from="$1" expect="${2:-}" home="$scratch/home"
  mkdir -p "$home" "$from"
  (cd "$from" && exec env -i PATH="$root/usr/games:/usr/bin:/bin" HOME="$home" \
       XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
       XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen MAFIA_REPORT_SHOWN=1 \
       $exec_line >"$scratch/out" 2>"$scratch/err") &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 1 300); do
    grep -q '^shown$' "$scratch/out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { cat "$scratch/err"; fail "the client ended at start"; }
    sleep 0.1
  done
  grep -q '^shown$' "$scratch/out" || { cat "$scratch/err"; fail "the window never painted"; }
  if [ -n "$expect" ]; then
    for _ in $(seq 1 100); do [ -e "$expect" ] && break; sleep 0.1; done
  fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
mkdir -p "$scratch/runtime"; chmod 700 "$scratch/runtime"
data="$scratch/home/.local/share/mafia"

# From a launcher (the home folder holds no table): files go to the per-user data folder.
start_client "$scratch/home" "$data/journal.sqlite"
cmp -s "$data/botmsgs.txt" "$src/data/botmsgs.txt" || fail "the table was not copied to $data"
for f in log.txt log2.txt botmsgs.dat journal.sqlite; do [ -e "$data/$f" ] || fail "$f is not in $data"; done
[ "$(stat -c %a "$data/journal.sqlite")" = 600 ] || fail "the journal is not private"
for f in log.txt log2.txt botmsgs.txt botmsgs.dat; do
  [ ! -e "$scratch/home/$f" ] || fail "$f was written to the start folder"
done

# The player's own table in the data folder survives the next start.
printf 'own table\r\n' >"$data/botmsgs.txt"
start_client "$scratch/home"
[ "$(cat "$data/botmsgs.txt")" = $'own table\r' ] || fail "the player's table was replaced"

# From a folder that holds a table: that folder stays the working folder.
work="$scratch/work"
mkdir -p "$work"; cp "$src/data/botmsgs.txt" "$work/"
rm -f "$data/log.txt"
start_client "$work"
[ -e "$work/log.txt" ] && [ -e "$work/botmsgs.dat" ] || fail "a table folder was not used as working folder"
[ ! -e "$data/log.txt" ] || fail "the data folder was used although the start folder holds a table"
# The launcher's second action, "Тренировочный стол": a private network, the game master,
# simulated players and a window of the client on the practice profile, a game under way
# (at the fast pace, so as not to wait a person's registration time).
action="$(sed -n '/^\[Desktop Action PracticeTable\]/,/^\[/s/^Exec=//p' \
          "$root/usr/share/applications/org.ostrel.Mafia.desktop")"
[ "$action" = "mafia --practice-table" ] || fail "the launcher's practice action: '$action'"
home="$scratch/home"
practice="$home/.local/share/mafia-practice"
(cd "$home" && env -i PATH="$root/usr/games:/usr/bin:/bin" HOME="$home" \
   XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
   XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen PRACTICE_FAST=1 \
   $action >"$scratch/practice.out" 2>&1) || { cat "$scratch/practice.out"; fail "the practice action"; }
night="$(printf 'Наступила ночь.' | iconv -f utf-8 -t cp1251)"
for _ in $(seq 1 1200); do
  grep -qaF "$night" "$practice/run/log.txt" 2>/dev/null && break
  sleep 0.1
done
client="$(sed -n 1p "$practice/profile/journal.sqlite.lock" 2>/dev/null || true)"
[ -n "$client" ] && pids+=("$client")
grep -qaF "$night" "$practice/run/log.txt" 2>/dev/null ||
  { cat "$scratch/runtime"/mafia-practice-*/network.log "$scratch/runtime"/mafia-practice-*/host.log 2>/dev/null
    fail "no game began at the practice table"; }
[ -n "$client" ] || fail "the practice window holds no journal"
# Closing its window (here: SIGTERM, which ends it the same way) stops all it started.
network="$(ls -d "$scratch/runtime"/mafia-practice-*/network)"
ircd="$(sed -n 's/^IRCD_PID=//p' "$network/network.env")"
kill -TERM "$client"
for _ in $(seq 1 200); do
  kill -0 "$client" 2>/dev/null || kill -0 "$ircd" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$client" 2>/dev/null || fail "the practice window did not close"
! kill -0 "$ircd" 2>/dev/null || fail "the practice network was left running"
echo "package test passed"
