#!/usr/bin/env bash
# Builds the game in Release and runs the benchmark suite from the folder of generated pictures
# and sound; each figure is summarised beside its baseline at the end. Arguments go to the
# benchmark program (for example --benchmark_filter=Mix).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages $zandor_bench_packages
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=ON -DZANDOR_WERROR=ON >/dev/null
cmake --build "$dir"
mkdir -p "$dir/data"
cd "$dir/data"
exec ../bench/zandor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
