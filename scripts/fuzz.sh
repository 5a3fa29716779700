#!/usr/bin/env bash
# Builds the libFuzzer targets of the two file readers (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time from a seed corpus the project
# makes. Any crash, leak, sanitizer report or failed check fails the run; the input that caused
# it is left in build/fuzz/findings/.
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages $zandor_test_packages

seconds=${1:-60}
max_len=8192
dir=build/fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZANDOR_FUZZ=ON -DZANDOR_TESTS=OFF -DZANDOR_SDL=OFF -DZANDOR_BENCH=OFF -DZANDOR_WERROR=ON >/dev/null
cmake --build "$dir" --target wave_reader_fuzz picture_reader_fuzz make_seeds zandor_data

# The targets change into a private working directory, so every path they get is absolute.
root=$(cd "$dir" && pwd)
findings="$root/findings"
mkdir -p "$findings"
failed=0
summary=()
for pair in wave:wave_reader_fuzz picture:picture_reader_fuzz; do
  kind=${pair%%:*}
  target=${pair#*:}
  seeds="$root/seeds/$kind"
  corpus="$root/corpus/$kind"
  log="$root/$target.log"
  rm -rf "$seeds"
  mkdir -p "$corpus"
  "$root/fuzz/make_seeds" "$kind" "$seeds"
  # The game's own files join the seeds where they fit the input size.
  [ "$kind" = wave ] && pattern='*.wav' || pattern='*.bmp'
  find "$root/data" -maxdepth 1 -name "$pattern" -size -"$max_len"c -exec cp {} "$seeds" \;
  echo "Fuzzing $target for $seconds s"
  status=0
  "$root/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" "$seeds" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -ne 0 ] || ls "$findings/$target-"* >/dev/null 2>&1; then
    tail -n 60 "$log"
    echo "FUZZ FINDING in $target (exit $status); inputs in $findings" >&2
    failed=1
  fi
  summary+=("$target: ${runs:-?} executions, $(ls "$corpus" | wc -l) corpus files, exit $status")
done

echo "Fuzzing summary ($seconds s per target):"
printf '  %s\n' "${summary[@]}"
exit "$failed"
