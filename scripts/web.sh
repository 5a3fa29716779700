#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html with its runtime, program and data
# under content-hashed names, each with .gz and .br beside it, the manifest, icons and service
# worker: scripts/pack_web.py) and serves it on http://127.0.0.1:8080/ until stopped. With
# --build it only builds. The pictures, sound and icons come from the generator, built for this
# machine (or taken from the native build folder ZANDOR_WEB_ASSETS names). ZANDOR_WEB_ASSERTIONS=1
# builds the page with the runtime's assertions, in build/web-assertions/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages emscripten python3 brotli

mode=${1:-serve}
case "$mode" in
  serve | --build) ;;
  *)
    echo "usage: bash scripts/web.sh [--build]" >&2
    exit 2
    ;;
esac

# Debian's emscripten runs on Node.js and finds its modules (acorn) in Debian's folder, also
# where another Node.js comes first on the path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The generator's data and icons, built for this machine in build/web-assets, or, where
# ZANDOR_WEB_ASSETS names a native build folder of the project (CI's test build), brought up to
# date there: the generator writes the same bytes in either.
assets=${ZANDOR_WEB_ASSETS:-build/web-assets}
if [ -z "${ZANDOR_WEB_ASSETS:-}" ]; then
  cmake -S . -B build/web-assets -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_SDL=OFF \
    -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF >/dev/null
elif [ ! -f "$assets/CMakeCache.txt" ]; then
  echo "ZANDOR_WEB_ASSETS=$assets is no build folder of the game" >&2
  exit 2
fi
cmake --build "$assets" --target zandor_data
assets=$(cd "$assets" && pwd)

# The page with the runtime's assertions links the players' page's objects in a folder of its own.
cmake_dir=build/web-cmake
target=zandor_page
built=$cmake_dir
page_dir=build/web
if [ "${ZANDOR_WEB_ASSERTIONS:-0}" = 1 ]; then
  target=zandor_page_assertions
  built=$cmake_dir/assertions
  page_dir=build/web-assertions
fi
emcmake cmake -S . -B "$cmake_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_SDL=OFF \
  -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF -DZANDOR_WEB_DATA="$assets/data" >/dev/null
cmake --build "$cmake_dir" --target "$target"

python3 scripts/pack_web.py "$built" "$assets/icons" "$page_dir"
echo "The page is in $page_dir/:"
ls -l "$page_dir" | grep -v '\.\(gz\|br\)$' | tail -n +2

if [ "$mode" = serve ]; then
  echo "Serving it on this address until Ctrl+C:"
  exec python3 scripts/serve_web.py "$page_dir" 8080
fi
