#!/usr/bin/env bash
# Builds Wertal and starts it on the bundled dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target plinor dictionary

# The bundled dictionary's password reaches the program as its TablePassword setting, in a
# configuration folder of the build's own, so that the user's settings stay untouched.
config="$PWD/build/config"
if [ ! -f "$config/Wertal/Wertal.ini" ]; then
  mkdir -p "$config/Wertal"
  (umask 077 && printf '[General]\nTablePassword=%s\n' "$(head -n 1 data/password.txt)" > "$config/Wertal/Wertal.ini")
fi
cd build
XDG_CONFIG_HOME="$config" exec ./src/app/plinor
