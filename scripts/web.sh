#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html with its .js, .wasm and .data
# files) and serves it on http://127.0.0.1:8080/ until stopped. With --build it only builds.
# The pictures and the sound come from the generator, built for this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages emscripten python3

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

cmake -S . -B build/web-assets -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_SDL=OFF \
  -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF >/dev/null
cmake --build build/web-assets --target zandor_data

emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_SDL=OFF \
  -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF -DZANDOR_WEB_DATA="$PWD/build/web-assets/data" >/dev/null
cmake --build build/web-cmake --target zandor_page

rm -rf build/web
mkdir -p build/web
cp build/web-cmake/index.{html,js,wasm,data} build/web/
echo "The page is in build/web/:"
ls -l build/web | tail -n +2

if [ "$mode" = serve ]; then
  echo "Serving it on this address until Ctrl+C:"
  exec python3 scripts/serve_web.py build/web 8080
fi
