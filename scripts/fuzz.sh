#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for a bounded time from seeds the project makes, as many at once as there are cores: the
# two file readers (sounds, pictures) for the time given, the property targets (the recorded
# games' reader, settings, best score, best-scores table and its round trip, user-dirs.dirs, gamepad and key
# translations) for a quarter of it, at least 5 s. Any crash, leak, sanitizer report or failed
# check fails the run; the input that caused it is left in build/fuzz/findings/.
#   scripts/fuzz.sh [seconds per file reader, default 60] [corpus folder, default build/fuzz/corpus]
# A corpus folder given relative is taken from the folder the script is started in.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: the first argument is the seconds per file reader, not '$seconds'" >&2
  exit 2
fi
corpus_root=${2:-}
if [ -n "$corpus_root" ]; then
  [[ $corpus_root = /* ]] || corpus_root="$caller/$corpus_root"
  if [ -e "$corpus_root" ] && [ ! -d "$corpus_root" ]; then
    echo "fuzz.sh: the corpus $2 is not a folder" >&2
    exit 2
  fi
fi
property_seconds=$((seconds / 4 > 5 ? seconds / 4 : 5))

. scripts/deps.sh
zandor_ensure_packages $zandor_test_packages

max_len=8192
dir=build/fuzz
targets=(wave_reader_fuzz picture_reader_fuzz recording_reader_fuzz settings_reader_fuzz best_score_reader_fuzz
  best_scores_reader_fuzz best_scores_roundtrip_fuzz user_dirs_reader_fuzz gamepad_keys_fuzz
  key_translation_fuzz)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZANDOR_FUZZ=ON -DZANDOR_TESTS=OFF -DZANDOR_SDL=OFF -DZANDOR_BENCH=OFF -DZANDOR_WERROR=ON >/dev/null
cmake --build "$dir" --target "${targets[@]}" make_seeds zandor_data

root=$(cd "$dir" && pwd)
corpus_root=${corpus_root:-$root/corpus}
findings="$root/findings"
mkdir -p "$findings"
failed=0
summary=()

# Seeds of the property targets: the forms the game writes and meets.
property_seeds() {
  local kind=$1 seeds=$2
  case $kind in
    settings)
      printf '# Zandor: Velmarch keeps the player'"'"'s choices here.\nfullscreen = false\nwindow_width = 1280\nwindow_height = 960\nvolume = 70\nmuted = false\ncontrol = mouse\nscale = fill\nextended = true\n' >"$seeds/written"
      printf 'volume = 101\nloudness = 3\nvolume = 5\n\x1b[2J = 1\nwindow_width = 800\n' >"$seeds/bad" ;;
    best_score)
      printf '150\n' >"$seeds/score"
      printf '007' >"$seeds/padded" ;;
    best_scores)
      printf '# Zandor: Velmarch keeps the ten best games of each rules here.\nclassic 150 1 2026-12-21 alice 00c0ffee\nclassic 105 1 2026-12-20 bob\nextended 412 3 2026-12-21 carol.d\n' >"$seeds/written"
      printf 'classic\t150  1 2026-12-21 alice\r\n  # kept\r\nextended 99999999999 1000001 10000-01-01 ../x\n' >"$seeds/edited" ;;
    user_dirs)
      printf '# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR="$HOME/Pictures"\n' >"$seeds/home"
      printf 'XDG_PICTURES_DIR="/srv/pictures"\n' >"$seeds/absolute" ;;
    *)
      printf '\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f' >"$seeds/counting" ;;
  esac
}

# One target for its time; its summary line goes to $root/$target.summary, and a finding fails it.
fuzz_target() {
  local target=$1 kind seeds corpus log time_given status runs pattern
  kind=${target%_fuzz}
  kind=${kind%_reader}
  seeds="$root/seeds/$kind"
  corpus="$corpus_root/$kind"
  log="$root/$target.log"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  time_given=$property_seconds
  case $kind in
    recording)
      # Its reader is small and reaches its depth in seconds: a property target's time.
      "$root/fuzz/make_seeds" "$kind" "$seeds" ;;
    wave | picture)
      time_given=$seconds
      "$root/fuzz/make_seeds" "$kind" "$seeds"
      # The game's own files join the seeds where they fit the input size.
      [ "$kind" = wave ] && pattern='*.wav' || pattern='*.bmp'
      find "$root/data" -maxdepth 1 -name "$pattern" -size -"$max_len"c -exec cp {} "$seeds" \; ;;
    *) property_seeds "$kind" "$seeds" ;;
  esac
  echo "Fuzzing $target for $time_given s"
  status=0
  "$root/fuzz/$target" -max_total_time="$time_given" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: ${runs:-?} executions in $time_given s, $(ls "$corpus" | wc -l) corpus files, exit $status" \
    >"$root/$target.summary"
  if [ "$status" -ne 0 ] || ls "$findings/$target-"* >/dev/null 2>&1; then
    tail -n 60 "$log"
    echo "FUZZ FINDING in $target (exit $status); inputs in $findings" >&2
    return 1
  fi
}

# Each fuzzer runs on one core: as many at once as there are cores, so that the same fuzzing
# takes a fraction of the time.
jobs=$(nproc)
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
for target in "${targets[@]}"; do
  summary+=("$(cat "$root/$target.summary" 2>/dev/null || echo "$target: no summary")")
done

echo "Fuzzing summary (corpus in $corpus_root):"
printf '  %s\n' "${summary[@]}"
exit "$failed"
