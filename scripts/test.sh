#!/usr/bin/env bash
# Builds Wertal and runs every test. With --sanitize, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DWERTAL_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j2
