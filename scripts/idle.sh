#!/usr/bin/env bash
# Measures the game's processor use (user + system time per second of real time, of the whole
# process and of the game's main thread) on the makers' logo, on the start menu and while
# playing, on the SDL backend with SDL's offscreen video driver and its disk audio driver
# writing to /dev/null, so that the mixer runs as with a sound card. Two runs: SDL's default
# renderer (on a machine without a GPU that is OpenGL drawn by the processor, Mesa's llvmpipe)
# and SDL's own software renderer with no OpenGL anywhere. Builds in Release like
# scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zandor_ensure_packages $zandor_bench_packages
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=ON -DZANDOR_WERROR=ON >/dev/null
cmake --build "$dir"
cd "$dir/data"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
../bench/zandor_idle 2>/dev/null
echo
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ../bench/zandor_idle 2>/dev/null
