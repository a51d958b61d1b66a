#!/usr/bin/env bash
# Times the search options on a generated dictionary of 1,000,000 entries (or the size given)
# and writes docs/performance-options.md: each option's no-match pass beside the plain one, the
# word-form dictionary's load time, and the memory its stems take.
set -euo pipefail
cd "$(dirname "$0")/.."
entries=${1:-1000000}
build="$PWD/build-bench"

scripts/install-deps.sh --tests
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWERTAL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target wertal-bench wertal-bench-options

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/wertal-bench" generate "$entries" data/idioms.csv "$work/$entries"
sync
sleep 5
{
  echo "# Performance of the search options"
  echo
  echo "From \`bench/options.sh\` ($(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg))."
  echo
  "$build/bench/wertal-bench-options" "$work/$entries" 7
} >docs/performance-options.md
cat docs/performance-options.md
