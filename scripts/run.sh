#!/usr/bin/env bash
# Builds Wertal and starts it on the bundled dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target plinor dictionary system_settings

# The bundled dictionary's password reaches the program as its TablePassword setting, in a
# configuration folder of the build's own, so that the user's settings stay untouched. The
# build writes that setting from data/password.txt, quoted as Qt reads it, again whenever the
# password changes.
config="$PWD/build/config"
if ! cmp -s build/data/Wertal.ini "$config/Wertal/Wertal.ini"; then
  (umask 077 && mkdir -p "$config/Wertal" && cp build/data/Wertal.ini "$config/Wertal/Wertal.ini")
fi
cd build
XDG_CONFIG_HOME="$config" exec ./src/app/plinor
