#!/usr/bin/env bash
# Measures the game's processor use (user + system time per second of real time, of the whole
# process and of the game's main thread) on the makers' logo, on the start menu, while playing
# and on a help page, with SDL's disk audio driver writing to /dev/null so that the mixer runs as
# with a sound card. Where players run: on an X server (Xvfb) in a window at twice the game's
# size on a 1280x960 screen and full screen on a 1920x1080 one, with the X server's own time
# beside it; and on SDL's offscreen driver. Each place with the presentation path the machine
# chooses, and with each path asked for (ZANDOR_PRESENTATION): a renderer's texture (on a
# machine without a GPU, OpenGL drawn by Mesa's llvmpipe) and the window's surface. Offscreen
# also with SDL's own software renderer, as the figures before the surface path were taken.
# Builds in Release like scripts/bench.sh.
#   scripts/idle.sh [offscreen|window|fullscreen]...   (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages $zandor_bench_packages xvfb
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=ON -DZANDOR_WERROR=ON >/dev/null
cmake --build "$dir"
cd "$dir/data"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
work=$(mktemp -d /tmp/zandor-idle-XXXXXX)
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb on a free display number, so that a desktop or another run is left alone.
start_xvfb() {
  local number
  for number in $(seq 99 160); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
  done
  Xvfb ":$number" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local tries
  for tries in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
  done
  export DISPLAY=":$number"
}

stop_xvfb() {
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# One run of the harness: a title, then the environment and the harness's arguments.
measure() {
  echo "== $1"
  shift
  env "$@" 2>/dev/null
  echo
}

# The machine's choice, then each path asked for.
each_path() {
  local place=$1
  shift
  measure "$place, the machine's choice" ../bench/zandor_idle "$@"
  measure "$place, texture asked for" ZANDOR_PRESENTATION=texture ../bench/zandor_idle "$@"
  measure "$place, surface asked for" ZANDOR_PRESENTATION=surface ../bench/zandor_idle "$@"
}

for place in "${@:-offscreen window fullscreen}"; do
  for one in $place; do
    case "$one" in
      offscreen)
        (
          export SDL_VIDEODRIVER=offscreen
          each_path "offscreen"
          measure "offscreen, SDL's software renderer" SDL_RENDER_DRIVER=software \
            SDL_FRAMEBUFFER_ACCELERATION=0 ../bench/zandor_idle
        )
        ;;
      window)
        start_xvfb 1280x960
        (
          export SDL_VIDEODRIVER=x11
          each_path "Xvfb 1280x960, window 1280x960 (2x)" --server-pid "$xvfb_pid"
        )
        stop_xvfb
        ;;
      fullscreen)
        start_xvfb 1920x1080
        (
          export SDL_VIDEODRIVER=x11
          each_path "Xvfb 1920x1080, full screen (2x)" --fullscreen --server-pid "$xvfb_pid"
        )
        stop_xvfb
        ;;
      *)
        echo "idle.sh: unknown place '$one' (offscreen, window or fullscreen)" >&2
        exit 2
        ;;
    esac
  done
done
