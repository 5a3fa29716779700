#!/usr/bin/env bash
# Runs every test binary of a build folder whole, in one process and in a random order, so that
# a case that leans on what another left behind fails. ctest runs each case alone and cannot
# tell. Usage: scripts/shuffle.sh BUILD_DIR [SEED...]; without seeds one random seed is drawn
# and printed, so that a failing order can be run again.
set -euo pipefail
dir=${1:?usage: scripts/shuffle.sh BUILD_DIR [SEED...]}
shift
seeds=("$@")
if [ ${#seeds[@]} -eq 0 ]; then
  seeds=($((RANDOM % 99999 + 1)))
fi

mapfile -t binaries < <(find "$dir/tests" -type f -name '*_tests' -perm -u+x | sort)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "shuffle: no test binaries under $dir/tests" >&2
  exit 1
fi

failed=0
for binary in "${binaries[@]}"; do
  for seed in "${seeds[@]}"; do
    log=$(mktemp)
    if (cd "$(dirname "$binary")" && "./$(basename "$binary")" --gtest_shuffle \
          --gtest_random_seed="$seed" --gtest_brief=1) >"$log" 2>&1; then
      echo "shuffle: $(basename "$binary") passed with seed $seed"
    else
      echo "shuffle: $(basename "$binary") FAILED with seed $seed" >&2
      tail -n 60 "$log" >&2
      failed=1
    fi
    rm -f "$log"
  done
done
exit $failed
