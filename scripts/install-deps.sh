#!/usr/bin/env bash
# Installs from Debian's packages what building and running Wertal needs; with --tests also
# what only the tests, the benchmark and the fuzzers need; and any further packages named as
# arguments (scripts/check-package.sh asks for its own). Idempotent and non-interactive.
#   scripts/install-deps.sh [--tests] [PACKAGE...]
# On a system other than Debian 12, set WERTAL_SKIP_DEPS=1 and install the packages that the
# README lists by that system's own means.
set -euo pipefail

if [ -n "${WERTAL_SKIP_DEPS:-}" ]; then
  echo "install-deps.sh: WERTAL_SKIP_DEPS is set; installing nothing" >&2
  exit 0
fi

# Building, the translation (Qt's Linguist tools), the man pages (help2man) and the Debian
# package (dpkg-dev, file), the font the window is drawn in, and the word forms (Hunspell and
# its Polish dictionary).
packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev file help2man
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-qpa-plugins libgl-dev
  fonts-dejavu-core
  libhunspell-dev hunspell-pl
)
tests=(
  clang-format clang libclang-rt-dev
  pxlib-dev sqlite3 valgrind linux-perf
  xvfb xauth xdotool imagemagick
  at-spi2-core dbus python3-pyatspi gir1.2-atspi-2.0
  desktop-file-utils appstream lintian man-db
)
if [ "${1:-}" = "--tests" ]; then
  shift
  packages+=("${tests[@]}")
fi
packages+=("$@")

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
