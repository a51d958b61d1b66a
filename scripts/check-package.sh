#!/usr/bin/env bash
# Builds the Debian package and tries it as a user meets it: checked by lintian, installed with
# apt on a clean Debian 12, started from its menu entry as an ordinary user, and searched.
#   scripts/check-package.sh
# The clean system is a debootstrap minbase root, kept in build-package/root.tar (and the
# downloaded packages in build-package/apt-archives) for later runs. The program runs in it
# under an Xvfb of the host, which also types and takes the screenshots, so that nothing but
# the package's own dependencies is installed in the root. Needs root (through sudo when not
# run as root) and the network. The root's packages come from WERTAL_MIRROR, by default the
# first bookworm archive of this machine's own apt sources. CI does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
export PATH=$PATH:/usr/sbin:/sbin
started=$SECONDS
failures=0
pass() { echo "PASS: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
took() { echo "== $1 ($((SECONDS - started)) s so far)"; }

scripts/install-deps.sh debootstrap lintian xvfb xauth xdotool imagemagick
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The first bookworm archive that apt is set up with here, in either format of its sources.
mirror=${WERTAL_MIRROR:-$(apt-get indextargets --format '$(TARGET_OF) $(RELEASE) $(REPO_URI)' |
  awk '$1 == "deb" && $2 == "bookworm" { print $3; exit }')}
[ -n "$mirror" ] || { echo "no bookworm archive in the apt sources: set WERTAL_MIRROR" >&2; exit 1; }

build=$PWD/build-package
package=$(scripts/make-package.sh "$build" | tail -n 1)
took "built $(basename "$package")"

lint=$(lintian --tag-display-limit 0 "$package" 2>&1 || true)
echo "$lint"
if grep -qE '^[EW]: ' <<<"$lint"; then
  fail "lintian reports errors or warnings"
else
  pass "lintian reports no error and no warning"
fi

chroots=$build/chroots
root=$chroots/root
archives=$build/apt-archives
xvfb_pid=
plinor_pid=

# Everything mounted in the roots, deepest first: the roots must never be deleted with a
# mount of the host's /dev or /tmp still inside.
mounts_in_roots() { findmnt -rn -o TARGET | grep -E "^$chroots/" | sort -r || true; }
unmount_roots() {
  local target
  for target in $(mounts_in_roots); do
    "${as_root[@]}" umount "$target" || "${as_root[@]}" umount -l "$target"
  done
  [ -z "$(mounts_in_roots)" ] || { echo "still mounted under $chroots; not deleting it" >&2; return 1; }
}
remove_roots() { unmount_roots && "${as_root[@]}" rm -rf --one-file-system "$chroots"; }
cleanup() {
  if [ -n "$plinor_pid" ]; then
    "${as_root[@]}" kill "$plinor_pid" 2>/dev/null || true
    wait "$plinor_pid" 2>/dev/null || true
  fi
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  remove_roots
}
trap cleanup EXIT

remove_roots
mkdir -p "$chroots" "$archives"
if [ ! -f "$build/root.tar" ]; then
  "${as_root[@]}" debootstrap --variant=minbase bookworm "$chroots/bootstrap" "$mirror"
  "${as_root[@]}" tar -C "$chroots/bootstrap" -cf "$build/root.tar.new" .
  "${as_root[@]}" mv "$build/root.tar.new" "$build/root.tar"
  remove_roots
  mkdir -p "$chroots"
  took "made a clean Debian 12 root"
fi
"${as_root[@]}" mkdir "$root"
"${as_root[@]}" tar -C "$root" -xf "$build/root.tar"
"${as_root[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
"${as_root[@]}" mount -t proc proc "$root/proc"
"${as_root[@]}" mount --bind /dev "$root/dev"
"${as_root[@]}" mount --bind "$archives" "$root/var/cache/apt/archives"
in_root() {
  "${as_root[@]}" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

"${as_root[@]}" cp "$package" "$root/tmp/"
in_root apt-get update -q
# Without the recommended packages, so that the package's own dependencies must be enough.
if in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$package")"; then
  pass "apt-get installed $(basename "$package") with its dependencies on a clean Debian 12"
else
  fail "apt-get could not install $(basename "$package")"
  exit 1
fi
echo "Depends: $(dpkg-deb -f "$package" Depends)"
took "installed the package"

entry=$root/usr/share/applications/org.example.Wertal.desktop
entry_value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
command_line=$(entry_value Exec | sed 's/ *%[A-Za-z]//g')
# Without a Path=, the desktop starts the program in the user's home, where no table is.
workdir=$(entry_value Path)
workdir=${workdir:-/home/reader}
echo "The menu entry starts \"$command_line\" in $workdir"

# Xvfb takes the first free display and writes its number.
rm -f "$build/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$build/display" 2>"$build/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$build/display" ] && break
  sleep 0.2
done
[ -s "$build/display" ] || { fail "Xvfb did not start (see $build/xvfb.log)"; exit 1; }
DISPLAY=:$(head -n 1 "$build/display")
export DISPLAY
"${as_root[@]}" mkdir -p "$root/tmp/.X11-unix"
"${as_root[@]}" mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

in_root useradd --create-home --shell /bin/sh reader
"${as_root[@]}" chroot "$root" setpriv --reuid=reader --regid=reader --init-groups \
  env -i HOME=/home/reader PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" \
  sh -c 'cd "$1" && exec $2' menu-entry "$workdir" "$command_line" >"$build/plinor.log" 2>&1 &
plinor_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Wertal$' | head -n 1) || true
if [ -z "$window" ]; then
  fail "no main window \"Wertal\" within 30 s (see $build/plinor.log)"
  exit 1
fi
pass "the main window is up"
sleep 1
import -window root "$build/plinor-start.png"

# A plain ASCII word of an idiom in the bundled dictionary, which the default mode finds as a
# whole word. The last stage reads all its input, so that no stage dies of a closed pipe.
word=$(sed -E -n '2,$ {s/^"([^"]*)".*/\1/; t idiom; s/,.*//; :idiom; p}' data/idioms.csv | tr ' ' '\n' |
  grep -E '^[a-z]{4,}$' | sed -n 1p)
xdotool windowfocus --sync "$window"
xdotool type --delay 80 "$word"
xdotool key Return
sleep 2
import -window root "$build/plinor-search.png"
took "searched for \"$word\""

warning=$(xdotool search --name '^Uwaga$' || true)
prompt=$(xdotool search --name '^Enter password$' || true)
if [ -n "$warning" ]; then
  fail "a warning box \"Uwaga\" appeared: the program could not open its table"
else
  pass "no warning box \"Uwaga\": the program opened its table"
fi
if [ -n "$prompt" ]; then
  fail "the program asked for the password: the system-wide setting did not open the table"
else
  pass "the system-wide setting's password opened the table"
fi
if ps -p "$plinor_pid" >/dev/null && xdotool search --onlyvisible --name '^Wertal$' >/dev/null; then
  pass "the program is still running with its main window"
else
  fail "the program ended (see $build/plinor.log)"
fi

# The grid's rows, below the menu bar, the search panel and the grid's header, and left of
# and above its scroll bars, which may appear as soon as the table opens.
eval "$(xdotool getwindowgeometry --shell "$window")"
grid=$((WIDTH - 30))x$((HEIGHT - 165))+$X+$((Y + 85))
for shot in start search; do
  convert "$build/plinor-$shot.png" -crop "$grid" +repage "$build/grid-$shot.png"
done
changed=$(compare -metric AE "$build/grid-start.png" "$build/grid-search.png" null: 2>&1 || true)
if [ -n "$warning$prompt" ]; then
  fail "the grid cannot be judged under a dialog"
elif [[ $changed =~ ^[0-9]+$ ]] && [ "$changed" -gt 200 ]; then
  pass "the grid shows the results ($changed pixels changed)"
else
  fail "the grid did not change after the search ($changed pixels changed)"
fi

echo "Screenshots: $build/plinor-start.png, $build/plinor-search.png"
if [ "$failures" -eq 0 ]; then
  echo "PASS: the package works on a clean Debian 12 ($((SECONDS - started)) s)"
else
  echo "FAIL: $failures check(s) failed ($((SECONDS - started)) s)"
  exit 1
fi
