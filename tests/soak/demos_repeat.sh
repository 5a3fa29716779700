#!/usr/bin/env bash
# Plays every demo of the data list again and compares it with the build's, byte for byte.
# usage: demos_repeat.sh DEMO_MAKER DATA_FOLDER
set -euo pipefail
maker=$1
data=$2
list=$(dirname "$0")/../../tools/assets/data_files.txt
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
for demo in $(grep -v '^#' "$list" | grep '\.zvr$'); do
  "$maker" "$data" "$demo" "$again/$demo"
  cmp "$data/$demo" "$again/$demo"
done
