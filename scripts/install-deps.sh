#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the client and the tests need
# and the machine lacks. Safe to run again.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libssl-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth fonts-dejavu-core
      clang libclang-rt-14-dev
      inspircd anope atheme-services ngircd python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  for try in 1 2 3 4 5; do
    if $SUDO apt-get update -qq && $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
      exit 0
    fi
    [ "$try" = 5 ] && { echo "apt-get failed" >&2; exit 1; }
    sleep 10
  done
fi
