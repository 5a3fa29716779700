#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize the build uses clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, and any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# The benchmarks are built too, so that they keep compiling.
zandor_ensure_packages $zandor_test_packages $zandor_bench_packages

dir=build/test
# Release, as a player's build is made: g++'s -O3 warns where -O2 does not, and every developer
# sees that before CI does.
args=(-DCMAKE_BUILD_TYPE=Release -DZANDOR_WERROR=ON -DZANDOR_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build/sanitize
  args=(-DCMAKE_BUILD_TYPE=Debug -DZANDOR_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++
    -DZANDOR_WERROR=ON -DZANDOR_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
