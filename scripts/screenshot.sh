#!/usr/bin/env bash
# Builds the game with the photo tool and remakes the README's pictures from a fixed round
# played headless: docs/screenshot.png (play) and docs/start-menu.png.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages imagemagick

dir=build/screenshot
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF >/dev/null
cmake --build "$dir" --target zandor_screenshot zandor_data

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$dir/tools/screenshot/zandor_screenshot" "$dir/data" "$work/play.bmp" "$work/start-menu.bmp"
mkdir -p docs
# Without dates or other metadata, so the same round gives the same files.
convert "$work/play.bmp" -strip docs/screenshot.png
convert "$work/start-menu.bmp" -strip docs/start-menu.png
echo "Wrote docs/screenshot.png and docs/start-menu.png"
