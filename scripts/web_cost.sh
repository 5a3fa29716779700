#!/usr/bin/env bash
# The page's cost in play beside the native game's, in one run on one Xvfb: the native game's
# main thread, the page's main thread and the whole browser, as shares of a core
# (tests/web/measure_cost.js). Uses the page in build/web and the game in build/test.
set -euo pipefail
cd "$(dirname "$0")/.."
display=${ZANDOR_COST_DISPLAY:-:61}
work=$(mktemp -d /tmp/zandor-cost-XXXXXX)
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
(cd build/test/data && HOME=$work SDL_AUDIODRIVER=dummy exec ../zandor --window --classic \
  --no-attract) >"$work/game.log" 2>&1 &
game=$!
python3 scripts/serve_web.py build/web 0 >"$work/server.out" 2>&1 &
server=$!
trap 'kill $game $server $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 2
window=$(xdotool search --name '^Zandor: Velmarch$' | head -n 1)
for key in space space space space n; do
  xdotool windowfocus "$window" key "$key" || true
  sleep 0.4
done
node tests/web/measure_cost.js "$(head -n 1 "$work/server.out")" "$game"
