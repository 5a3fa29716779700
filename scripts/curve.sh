#!/usr/bin/env bash
# Plays seeded games of extended play headless for each kind of player and prints the levels
# they reached: the figures of the difficulty curve in docs/extended-play.md. Usage:
# scripts/curve.sh [GAMES_PER_PLAYER] [FIRST_SEED]; the three players run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-40}
seed=${2:-1}
dir=build/curve
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_WERROR=ON &&
  cmake --build "$dir" --target extended_curve zandor_data; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
for player in hunter lagged perfect; do
  "$dir/tests/soak/extended_curve" "$dir/data" "$player" "$games" "$seed" >"$work/$player.log" &
done
wait
for player in hunter lagged perfect; do
  tail -n 1 "$work/$player.log"
done
