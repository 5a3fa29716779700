#!/usr/bin/env bash
# The web build's figures: each file's size and the page's total, plain and compressed, the time from
# opening the page to its first picture (from a local server), and one play frame in the
# browser against the same frame natively, both in Release on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build >/dev/null
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake -S . -B build/web-assets -DZANDOR_WEB_BENCH=ON >/dev/null
cmake --build build/web-assets --target zandor_frame_timer >/dev/null
emcmake cmake -S . -B build/web-cmake -DZANDOR_WEB_BENCH=ON >/dev/null
cmake --build build/web-cmake --target zandor_frame_timer >/dev/null

bench=build/web-bench
rm -rf "$bench"
mkdir -p "$bench/timer"
cp -r build/web "$bench/game"
cp build/web-cmake/bench/frame_timer.{html,js,wasm,data} "$bench/timer/"

echo "The page's files: plain, as any static host sends them, and the .gz and .br beside them:"
plain=0
gzipped=0
brotli=0
for file in build/web/*; do
  case "$file" in *.gz | *.br) continue ;; esac
  raw=$(stat -c %s "$file")
  # The icons are compressed pictures already and go as they are.
  packed=$raw
  squeezed=$raw
  [ -f "$file.gz" ] && packed=$(stat -c %s "$file.gz")
  [ -f "$file.br" ] && squeezed=$(stat -c %s "$file.br")
  plain=$((plain + raw))
  gzipped=$((gzipped + packed))
  brotli=$((brotli + squeezed))
  printf "  %-30s %8d plain, %8d gzip, %8d brotli\n" "$(basename "$file")" "$raw" "$packed" \
    "$squeezed"
done
printf "  all of it: %d bytes plain, %d with gzip, %d with brotli\n" "$plain" "$gzipped" "$brotli"

echo "Native play frame (build/web-assets, Release):"
(cd build/web-assets/data && ../bench/zandor_frame_timer)

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
work=$(mktemp -d /tmp/zandor-web-bench-XXXXXX)
python3 scripts/serve_web.py "$bench" 0 >"$work/server.out" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  [ -s "$work/server.out" ] && break
  sleep 0.1
done
node tests/web/measure_in_browser.js "$(head -n 1 "$work/server.out")"

echo "First picture from a compressing server, then from a plain one (nothing compressed):"
node tests/web/first_picture.js "$(head -n 1 "$work/server.out")game/"
(cd "$bench" && exec python3 -m http.server --bind 127.0.0.1 0) >"$work/plain.out" 2>&1 &
plain_pid=$!
trap 'kill $server_pid $plain_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  grep -q ' port ' "$work/plain.out" 2>/dev/null && break
  sleep 0.1
done
plain_port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/plain.out" | head -n 1)
node tests/web/first_picture.js "http://127.0.0.1:$plain_port/game/"
