#!/usr/bin/env bash
# Benchmarks the search: builds wertal-bench and plinor-lookup in Release, generates
# dictionaries of 10,000, 100,000 and 1,000,000 entries in a temporary directory, times our
# search path, plinor-lookup as a whole process and the peers (grep, sqlite3, pxlib) on them,
# profiles the searches with callgrind (and the whole lookup with perf, when it is there) and
# writes docs/performance.md. Takes a few minutes, most of them pxlib's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build="$root/build-bench"
sizes=(10000 100000 1000000)
profiled=100000
repeats=11

scripts/install-deps.sh --tests
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWERTAL_BUILD_TESTS=OFF >/dev/null
targets=(wertal-bench plinor-lookup)
if pkg-config --exists pxlib; then
  targets+=(wertal-bench-pxlib)
fi
cmake --build "$build" -j2 --target "${targets[@]}"
bench="$build/bench/wertal-bench"
pxlib="$build/bench/wertal-bench-pxlib"
lookup="$build/tools/lookup/plinor-lookup"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dirs=()
for n in "${sizes[@]}"; do
  echo "== generating $n entries" >&2
  "$bench" generate "$n" data/idioms.csv "$work/$n"
  dirs+=("$work/$n")
done
# Writing some 400 MB leaves the kernel busy for a few seconds (writeback, compaction), which
# slows whatever runs then: let it finish before anything is timed.
sync
sleep 10

for dir in "${dirs[@]}"; do
  echo "== measuring $(basename "$dir") entries" >&2
  # Each size in a process of its own, so that its peak memory is its own table's.
  "$bench" measure "$dir" "$repeats"
  "$bench" whole "$dir" "$lookup" "$repeats"
  "$bench" peers "$dir" "$pxlib" "$repeats"
done

if command -v valgrind >/dev/null; then
  echo "== callgrind on $profiled entries" >&2
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --toggle-collect='bench::Profile*' \
    "$bench" profile "$work/$profiled" 2>/dev/null
  callgrind_annotate "$work/callgrind.out" 2>/dev/null |
    grep -E '^ *[0-9,]+ +\([ 0-9.]+%\)' | grep -v 'PROGRAM TOTALS' | head -n 12 >"$work/$profiled/profile.txt"
fi

# The whole lookup on the largest table, kernel included: what callgrind does not see.
if command -v perf >/dev/null; then
  echo "== perf on plinor-lookup, $(basename "${dirs[-1]}") entries" >&2
  perf record -q -o "$work/perf.data" -- "$lookup" --table "${dirs[-1]}/Plinor.db" \
    --password-file "${dirs[-1]}/password.txt" żubr >/dev/null 2>&1 || true
  { perf report -i "$work/perf.data" --stdio --no-children --sort sym 2>/dev/null || true; } |
    grep -E '^ +[0-9.]+%' | head -n 12 >"${dirs[-1]}/perf.txt" || true
fi

"$bench" report "bench/run.sh" "$work/$profiled" "${dirs[@]}" >docs/performance.md
echo "Wrote docs/performance.md" >&2
