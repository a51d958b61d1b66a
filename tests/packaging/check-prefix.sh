#!/usr/bin/env bash
# Installs the build into a temporary prefix, other than the one it was configured for, and
# uses it as a user would: the installed plinor-lookup, run from another folder with a clean
# home and no XDG variable, finds the installed table and opens it with the installed
# setting; plinor answers --help and --version without a display; the manual pages read; and
# the uninstall target leaves nothing behind.
#   check-prefix.sh BUILD_DIR IDIOMS_CSV
set -euo pipefail
build=$1 idioms=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
prefix=$work/prefix
mkdir -p "$work/home" "$work/elsewhere"
cmake --install "$build" --prefix "$prefix" >/dev/null
outside=$(cd "$work" && find . ! -type d ! -path './prefix/*')
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

as_user() {
  (cd "$work/elsewhere" && env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@")
}

# The first word of the first idiom, which the installed table holds.
word=$(sed -n '2{s/^"//;s/[ ,"].*//;p}' "$idioms")
status=0
found=$(as_user "$prefix/bin/plinor-lookup" "$word" </dev/null 2>"$work/stderr") || status=$?
[ "$status" -eq 0 ] || fail "plinor-lookup $word: status $status: $(cat "$work/stderr")"
echo "plinor-lookup $word, run from another folder, finds:"
echo "$found" | head -n 3
[ -z "$(ls -A "$work/home")" ] || fail "plinor-lookup wrote into the home folder: $(ls -A "$work/home")"

for option in --help --version; do
  as_user "$prefix/bin/plinor" "$option" >"$work/out" 2>&1 || fail "plinor $option without a display: $(cat "$work/out")"
  [ -s "$work/out" ] || fail "plinor $option printed nothing"
done
head -n 1 "$work/out"

service=$prefix/share/dbus-1/services/org.example.Wertal.service
grep -qx "Exec=$prefix/bin/plinor --service" "$service" || fail "the D-Bus service file does not start the plinor of the prefix"

for program in plinor plinor-lookup plinor-mktable; do
  page=$prefix/share/man/man1/$program.1.gz
  rendered=$(MANWIDTH=80 man -l "$page" 2>"$work/man-errors" | col -b) || fail "man -l $page failed"
  [ ! -s "$work/man-errors" ] || fail "man -l $page: $(cat "$work/man-errors")"
  grep -q '^FILES' <<<"$rendered" || fail "the manual page of $program has no FILES section"
done

cmake -DMANIFEST="$build/install_manifest.txt" -P "$(dirname "$0")/../../cmake/Uninstall.cmake" >/dev/null
left=$(cd "$prefix" && find . ! -type d)
[ -z "$left" ] || fail "uninstalling left files behind: $left"
left=$(cd "$prefix" && find . -type d -iname wertal)
[ -z "$left" ] || fail "uninstalling left folders of ours behind: $left"
echo "installed into a temporary prefix and used from there; uninstalled without a trace"
