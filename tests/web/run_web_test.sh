#!/usr/bin/env bash
# The web build tested: the page built by scripts/web.sh --build, served on the loopback and
# played in Debian's headless Chromium over the DevTools protocol (puppeteer-core from npm, at
# the version package-lock.json names), and its scenario in Debian's headless Firefox ESR over
# WebDriver BiDi; then the web backend's tests and the whole game through
# it, compiled with emscripten, under Node. Installs what it needs (as root).
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
started=$SECONDS

# Node.js and npm: any Node 18 or later that is on the path (Debian's, or one installed beside
# it), otherwise Debian's.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  zandor_ensure_packages nodejs npm
fi
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 18 ]; then
  echo "the browser test needs Node.js 18 or later, found $(node --version)" >&2
  exit 1
fi
zandor_ensure_packages emscripten chromium firefox-esr python3

bash scripts/web.sh --build
# The data the page was built with (scripts/web.sh).
assets=$(cd "${ZANDOR_WEB_ASSETS:-build/web-assets}" && pwd)
echo "web: page built after $((SECONDS - started)) s"

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

work=$(mktemp -d /tmp/zandor-web-XXXXXX)
server_pid=""
cleanup() {
  # The server ends on the signal with a status of its own, which is not the test's.
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

python3 scripts/serve_web.py build/web 0 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  [ -s "$work/server.out" ] && break
  sleep 0.1
done
address=$(head -n 1 "$work/server.out")
case "$address" in
  http://127.0.0.1:*) ;;
  *)
    echo "the page's server did not start: $(cat "$work/server.out")" >&2
    exit 1
    ;;
esac

timeout 300 node tests/web/play_in_browser.js "$address" "$assets/data" build/web-test \
  build/web
echo "web: browser test done after $((SECONDS - started)) s"
timeout 300 node tests/web/play_in_firefox.js "$address" "$assets/data" build/web-test/firefox
echo "web: Firefox test done after $((SECONDS - started)) s"

# The same page built with the runtime's assertions (Asyncify's among them) plays the whole game
# once: an unwinding that went wrong would abort it.
ZANDOR_WEB_ASSERTIONS=1 bash scripts/web.sh --build
python3 scripts/serve_web.py build/web-assertions 0 >"$work/assertions.out" 2>&1 &
assertions_pid=$!
for _ in $(seq 50); do
  [ -s "$work/assertions.out" ] && break
  sleep 0.1
done
assertions_address=$(head -n 1 "$work/assertions.out")
status=0
timeout 200 node tests/web/play_in_browser.js --scenario "$assertions_address" \
  "$assets/data" build/web-test/assertions || status=$?
kill "$assertions_pid" 2>/dev/null || true
wait "$assertions_pid" 2>/dev/null || true
[ "$status" = 0 ] || exit "$status"
echo "web: the build with assertions done after $((SECONDS - started)) s"

# Under Node: emscripten 3.1.6's output cannot fetch its .wasm with the fetch of Node 18 and
# later, so that fetch is switched off where Node knows the switch.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The tests join the page's own build, whose game objects they link as they are, in place of
# a second compile of the whole game.
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_SDL=OFF \
  -DZANDOR_TESTS=ON -DZANDOR_BENCH=OFF -DZANDOR_WEB_DATA="$assets/data" >/dev/null
cmake --build build/web-cmake --target web_node_tests
node_flags=()
if node --no-experimental-fetch -e 0 2>/dev/null; then
  node_flags=(--no-experimental-fetch)
fi
(cd build/web-cmake/tests/web && timeout 120 node "${node_flags[@]}" web_node_tests.js --gtest_shuffle)
echo "web: all done after $((SECONDS - started)) s"
