#!/usr/bin/env bash
# The native game beside a minimal SDL2 program (bench/minimal_sdl.cpp), in one run, on the
# displays players have without a GPU: Xvfb, and weston nested in it (pixman, kiosk shell) with
# SDL on Wayland. For each: the game's processor use while playing, its time from main to the
# window and to the first picture, resident memory and threads (bench/idle_harness.cpp, once
# as at a first start and once with the renderer remembered), the minimal program's through
# OpenGL, SDL's software renderer and the window's surface; then key to sound on each
# (bench/key_to_sound.cpp). Builds in Release like scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages $zandor_bench_packages xvfb weston
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=ON -DZANDOR_WERROR=ON >/dev/null
cmake --build "$dir"
bench=$PWD/$dir/bench
cd "$dir/data"
work=$(mktemp -d /tmp/zandor-compare-XXXXXX)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb_pid=""
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

for number in $(seq 99 160); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for tries in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$number" ] && break
  sleep 0.1
done
export DISPLAY=":$number"
weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --socket=zandor-compare \
  --width=1280 --height=960 --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for tries in $(seq 50); do
  [ -S "$XDG_RUNTIME_DIR/zandor-compare" ] && break
  sleep 0.1
done

# On a display: the game at a first start and with its note, then the minimal program's paths.
round() {
  local server=$1
  shift
  echo "== the game, first start (a copy of it asks what draws)"
  env "$@" "$bench/zandor_idle" --server-pid "$server" 2>/dev/null
  echo "== the game, the answer remembered"
  env "$@" "$bench/zandor_idle" --server-pid "$server" --renderer-note "$work/renderer" 2>/dev/null >/dev/null
  env "$@" "$bench/zandor_idle" --server-pid "$server" --renderer-note "$work/renderer" 2>/dev/null
  for path in gl software surface; do
    env "$@" "$bench/zandor_minimal_sdl" "$path" 2>/dev/null
  done
  echo "== key to sound"
  env "$@" "$bench/zandor_key_sound" 2>/dev/null
}

echo "=== Xvfb 1280x1024, a window of 1280x960"
round "$xvfb_pid" SDL_VIDEODRIVER=x11
echo
echo "=== weston 1280x960 (pixman) nested in Xvfb, SDL on Wayland, full screen by the kiosk shell"
round "$weston_pid" SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=zandor-compare
