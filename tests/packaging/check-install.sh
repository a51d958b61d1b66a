#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks that every file, and nothing else,
# lands in its place, and that the menu entry starts the program and names its window.
#   check-install.sh BUILD_DIR BINDIR DATADIR MANDIR XDG_DIR   (the folders as installed)
set -euo pipefail
build=$1 bindir=$2 datadir=$3 mandir=$4 xdgdir=$5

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
  "$xdgdir"/Wertal/Wertal.ini
  "$mandir"/man1/{plinor,plinor-lookup,plinor-mktable}.1.gz
  "$datadir/applications/$app.desktop"
  "$datadir/dbus-1/services/$app.service"
  "$datadir/gnome-shell/search-providers/$app.search-provider.ini"
  "$datadir/krunner/dbusplugins/$app.desktop"
  "$datadir/metainfo/$app.metainfo.xml"
  "$datadir"/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/"$app.png"
  "$datadir/icons/hicolor/scalable/apps/$app.svg"
  "$datadir"/doc/wertal/{copyright,changelog.gz}
)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's/^\.//' | sort) ||
  fail "installed files differ from the expected ones (<: missing, >: unexpected)"

for program in plinor plinor-lookup plinor-mktable; do
  [ -x "$root$bindir/$program" ] || fail "$program is not executable"
done
[ "$(stat -c %a "$root$xdgdir/Wertal/Wertal.ini")" = 644 ] || fail "Wertal.ini is not readable by all (0644)"

entry=$root$datadir/applications/$app.desktop
grep -qx 'Exec=plinor' "$entry" || fail "the menu entry does not start plinor"
grep -qx 'StartupWMClass=plinor' "$entry" || fail "the menu entry does not name the window's class"
! grep -q '^Path=' "$entry" || fail "the menu entry names a working directory; the program finds its table itself"
grep -qx 'DBusActivatable=true' "$entry" || fail "the menu entry does not let the session bus start the program"
grep -qx 'Exec=plinor --selection' "$entry" || fail "the menu entry's action does not search the selection"
service=$root$datadir/dbus-1/services/$app.service
grep -qx "Name=$app" "$service" || fail "the D-Bus service file does not name the application's id"
grep -qx "Exec=$bindir/plinor --service" "$service" || fail "the D-Bus service file does not start the installed plinor"
echo "installed as expected"
