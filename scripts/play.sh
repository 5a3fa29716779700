#!/usr/bin/env bash
# Builds the game with its pictures and sound, then starts it in the folder that holds them.
# Arguments go to the game (for example --window).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF >/dev/null
cmake --build build/play
cd build/play/data
exec ../zandor "$@"
