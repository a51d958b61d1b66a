#!/usr/bin/env bash
# Builds a fuzz target with clang, libFuzzer, ASan and UBSan in build-fuzz/ and runs it.
#   scripts/fuzz.sh fuzz_table|fuzz_matching SECONDS
# The corpus grows in fuzz/corpus-TARGET; crashes land in fuzz/crash-TARGET-*. The last
# lines give the executions and the coverage (cov: edges, ft: features) of the run.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
case "$target" in
  fuzz_table | fuzz_matching) ;;
  *) echo "unknown target $target (fuzz_table or fuzz_matching)" >&2; exit 2 ;;
esac

build=build-fuzz
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWERTAL_FUZZ=ON -DWERTAL_BUILD_TESTS=OFF
fi
cmake --build "$build" -j2 --target "$target" fuzz_seeds

corpus=fuzz/corpus-$target
mkdir -p "$corpus"
if [ "$target" = fuzz_table ]; then
  seeds=$(mktemp -d)
  trap 'rm -rf "$seeds"' EXIT
  "$build/fuzz/fuzz_seeds" "$seeds"
  cp "$seeds"/*.db "$corpus"/
  # The genuine tables, beside the repository; never committed.
  samples=../shared/paradox-samples
  if [ -d "$samples" ]; then
    find "$samples" -maxdepth 1 -type f \( -iname '*.db' \) -exec cp {} "$corpus"/ \;
  fi
else
  # Search text length, search text, idiom.
  printf '\003kot\tKupowa\xe6 kota w worku' >"$corpus/seed-words"
  printf '\005\xbf\xf3\xa3W \xaf\xf3\xb3w na \xbfyczenie' >"$corpus/seed-polish"
  printf '\002be  Ani be, ani me' >"$corpus/seed-punct"
  printf '\000\t \r\n' >"$corpus/seed-blank"
fi

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Big seeds (of.db has 630 KiB) would make every mutation copy that much: longer inputs
# are cut, which only adds truncated tables to the mix.
maxlen=()
[ "$target" = fuzz_table ] && maxlen=(-max_len=70000)
log=$(mktemp)
status=0
"$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "${maxlen[@]}" \
  -print_final_stats=1 -artifact_prefix="fuzz/crash-$target-" 2>&1 | tee "$log" || status=$?

echo "== $target: $seconds s"
grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)' "$log" | tail -n 2 || true
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^stat::new_units_added' "$log" || true
rm -f "$log"
exit "$status"
