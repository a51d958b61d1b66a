#!/usr/bin/env bash
# Makes the Debian package in build-package/ (or the folder given): a Release build for /usr
# with the distribution's compiler and linker flags, hardening included, packed by CPack.
# Prints the package's path last.
#   scripts/make-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-$PWD/build-package}

# All of Debian's hardening: fortified functions, the stack protector, read-only relocations
# bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DWERTAL_BUILD_TESTS=OFF -DWERTAL_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >&2
cmake --build "$build" -j2 >&2
rm -f "$build"/wertal_*.deb
(cd "$build" && cpack -G DEB) >&2
echo "$build"/wertal_*.deb
