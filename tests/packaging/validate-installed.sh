#!/bin/sh
# Installs the build into a temporary DESTDIR and runs a desktop validator on what landed
# there: the menu entry, or the AppStream description together with the menu entry it names.
# Skips the test (status 77) where the validator is not installed.
#   validate-installed.sh desktop-file-validate|appstreamcli BUILD_DIR DATADIR
set -eu
validator=$1 build=$2 datadir=$3
if ! command -v "$validator" >/dev/null 2>&1; then
  echo "$validator is not installed"
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" >/dev/null
case $validator in
  desktop-file-validate) desktop-file-validate "$root$datadir"/applications/*.desktop ;;
  appstreamcli) appstreamcli validate-tree --no-net "$root$(dirname "$datadir")" ;;
esac
