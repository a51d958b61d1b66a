#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks that every file, and nothing else,
# lands in its place, that the menu entry starts the program beside its table, and that the
# system-wide setting opens that table.
#   check-install.sh BUILD_DIR BINDIR DATADIR SYSCONFDIR IDIOMS_CSV   (the folders as installed)
set -euo pipefail
build=$1 bindir=$2 datadir=$3 sysconfdir=$4 idioms=$5

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$root cmake --install "$build" >/dev/null

app=org.example.Wertal
tabledir=$datadir/wertal
expected=(
  "$bindir"/plinor "$bindir"/plinor-lookup "$bindir"/plinor-mktable
  "$tabledir"/Plinor.db
  "$sysconfdir"/xdg/Wertal/Wertal.ini
  "$datadir/applications/$app.desktop"
  "$datadir/metainfo/$app.metainfo.xml"
  "$datadir"/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/"$app.png"
  "$datadir/icons/hicolor/scalable/apps/$app.svg"
  "$datadir"/doc/wertal/copyright
)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's/^\.//' | sort) ||
  fail "installed files differ from the expected ones (<: missing, >: unexpected)"

for program in plinor plinor-lookup plinor-mktable; do
  [ -x "$root$bindir/$program" ] || fail "$program is not executable"
done
[ "$(stat -c %a "$root$sysconfdir/xdg/Wertal/Wertal.ini")" = 644 ] || fail "Wertal.ini is not readable by all (0644)"

entry=$root$datadir/applications/$app.desktop
grep -qx 'Exec=plinor' "$entry" || fail "the menu entry does not start plinor"
grep -qx "Path=$tabledir" "$entry" || fail "the menu entry does not start plinor in $tabledir"

# The first word of the first idiom, which the installed table must hold.
word=$(sed -n '2{s/^"//;s/[ ,"].*//;p}' "$idioms")
mkdir "$root/home"
status=0
XDG_CONFIG_HOME=$root/home XDG_CONFIG_DIRS=$root$sysconfdir/xdg \
  "$root$bindir/plinor-lookup" --table "$root$tabledir/Plinor.db" "$word" </dev/null >/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the installed setting and table do not find \"$word\" (plinor-lookup status $status)"
echo "installed as expected; the setting opens the table"
