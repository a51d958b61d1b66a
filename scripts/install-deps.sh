#!/usr/bin/env bash
# Installs what Wertal needs to build, test and benchmark, from Debian's packages, and any
# further packages named as arguments (scripts/check-package.sh asks for its own).
# Idempotent and non-interactive.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-dejavu-core
  pxlib-dev
  clang libclang-rt-dev
  xvfb xauth imagemagick
  at-spi2-core dbus python3-pyatspi gir1.2-atspi-2.0 xdotool
  sqlite3 valgrind
  desktop-file-utils appstream
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
