#!/usr/bin/env bash
# Plays seeded games of extended play headless for each kind of player at each difficulty and
# prints the levels they reached: the figures of the difficulty curve in docs/extended-play.md.
# Usage: scripts/curve.sh [GAMES_PER_PLAYER] [FIRST_SEED] [DIFFICULTY...] (easy, normal, hard;
# all three when none is named); the runs go side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-40}
seed=${2:-1}
shift $(($# < 2 ? $# : 2))
difficulties=("${@:-easy}")
[ $# -gt 0 ] || difficulties=(easy normal hard)
dir=build/curve
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_WERROR=ON &&
  cmake --build "$dir" --target extended_curve zandor_data; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
for difficulty in "${difficulties[@]}"; do
  for player in hunter lagged perfect; do
    "$dir/tests/soak/extended_curve" "$dir/data" "$player" "$games" "$seed" "$difficulty" \
      >"$work/$player-$difficulty.log" &
  done
done
wait
for difficulty in "${difficulties[@]}"; do
  for player in hunter lagged perfect; do
    echo "$difficulty $(tail -n 1 "$work/$player-$difficulty.log")"
  done
done
