#!/usr/bin/env bash
# The built game on a real X server (Xvfb) with SDL's disk audio driver: real key and mouse
# events from xdotool, screenshots of the X screen checked against the game's own pictures, and
# the audio written to disk checked for the laser and the music. The game draws into the
# window's surface in the first run, through a renderer's texture in a shorter second one that
# must show the same pictures. Then a start without "Sprites.bmp"; weston nested in the X server
# (a Wayland desktop without a GPU) with the game through each presentation; the machine's
# choice on the full screen, with the music; and the X server going away under the game.
#   tests/e2e/run_e2e.sh [build directory, default build/test]
# Every wait polls with a timeout, so a hung game fails the run instead of stalling it.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
zandor_ensure_packages xvfb xdotool imagemagick python3 weston

build=$(cd "${1:-build/test}" 2>/dev/null && pwd) || {
  echo "no build directory ${1:-build/test}; run scripts/test.sh first" >&2
  exit 1
}
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target zandor zandor_data replay_headless replay_web >/dev/null
fi
game="$build/zandor"
data="$build/data"
check="python3 $PWD/tests/e2e/screen_check.py"

work=$(mktemp -d /tmp/zandor-e2e-XXXXXX)
# The game keeps its settings, best score and screenshots here, not in the user's folders.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures"
export XDG_CACHE_HOME="$work/cache"
screen_width=1280
screen_height=960
xvfb_pid=""
weston_pid=""
game_pid=""
passed=0
total=0

cleanup() {
  [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "e2e: $passed of $total steps passed before the failure" >&2
  [ -f "$work/game.log" ] && { echo "--- the game's output:" >&2; cat "$work/game.log" >&2; }
  [ -f "$work/shot.ppm" ] && cp "$work/shot.ppm" "$build/e2e-last-screen.ppm" &&
    echo "last screenshot: $build/e2e-last-screen.ppm" >&2
  exit 1
}

step() {
  total=$((total + 1))
  echo "step $total: $*"
}

pass() {
  passed=$((passed + 1))
}

# Runs the command until it succeeds, every 0.2 s, for at most the given seconds.
poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  while ! "$@" >"$work/poll.out" 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$work/poll.out" >&2
      return 1
    fi
    sleep 0.2
  done
  cat "$work/poll.out"
}

now_ms() {
  date +%s%3N
}

# As poll, but for at most the given milliseconds, checking every 50 ms.
poll_ms() {
  local ms=$1
  shift
  local deadline=$(($(now_ms) + ms))
  while ! "$@" >"$work/poll.out" 2>&1; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      cat "$work/poll.out" >&2
      return 1
    fi
    sleep 0.05
  done
}

screenshot() {
  import -display "$DISPLAY" -window root -depth 8 "ppm:$work/shot.ppm"
}

# Whether the screen shows what the check says: takes a fresh screenshot first.
shows() {
  screenshot && $check "$1" "$work/shot.ppm" "$data" "${@:2}"
}

# The start menu's key hints are written at run time from the bindings into the place the
# picture leaves below its panel (graphics/key_hint_places.h): the rest is the picture exactly.
start_hints=(16 410 624 478)
start_menu=(picture Start.bmp "${start_hints[@]}")

game_running() {
  kill -0 "$game_pid" 2>/dev/null
}

key() {
  xdotool key --clearmodifiers "$1"
}

click_game_point() {
  local point
  point=$($check point "$screen_width" "$screen_height" "$1" "$2")
  xdotool mousemove ${point% *} ${point#* } sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}

# Xvfb on a display number it takes itself: it names the number only once it holds the
# display and answers on it, so that two runs (or a desktop) starting at the same moment never
# share one, and the checks never start before the server or talk to another's.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  poll 10 grep -qx '[0-9][0-9]*' "$work/display" >/dev/null || {
    cat "$work/xvfb.log" >&2
    return 1
  }
  export DISPLAY=":$(cat "$work/display")"
  poll 10 xdotool getdisplaygeometry >/dev/null
}

step "Xvfb starts"
start_xvfb || fail "Xvfb did not come up"
pass

# Starts the game in its folder with the disk audio driver, the environment given first (the
# presentation path), and waits for its window.
# start_game [VARIABLE=value ...] [option ...]: the variables go into the game's environment,
# the options onto its command line.
start_game() {
  local variables=() options=() argument
  for argument in "$@"; do
    case $argument in
      *=*) variables+=("$argument") ;;
      *) options+=("$argument") ;;
    esac
  done
  (cd "$work/game" &&
    exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "${variables[@]}" "$game" \
      "${options[@]}") >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(poll 15 xdotool search --onlyvisible --name '^Zandor: Velmarch$' | head -n 1) ||
    fail "no window titled Zandor: Velmarch"
  # No window manager runs here to give the focus.
  xdotool windowfocus --sync "$window" || true
}

# Esc leaves play for the start menu. A laser fired may have hit a raider, and a game that
# scored enters the table of best scores first: Esc then takes the offered name and leaves the
# table, one press each.
leave_play() {
  local press
  key Escape
  for press in 1 2 3; do
    poll 5 shows "${start_menu[@]}" >/dev/null 2>&1 && return 0
    [ "$press" -lt 3 ] && key Escape
  done
  return 1
}

# Esc on the start menu ends the game, with exit code 0 and its window gone.
quit_from_start_menu() {
  key Escape
  poll 15 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not end after Esc"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with exit code $status"
  if xdotool search --name '^Zandor: Velmarch$' >/dev/null 2>&1; then
    fail "the window is still there"
  fi
}

step "the game starts in its data folder with the disk audio driver, drawing into its window"
mkdir "$work/game"
cp "$data"/* "$work/game/"
audio="$work/audio.raw"
start_game ZANDOR_PRESENTATION=surface
pass

step "the maker's logo is shown"
poll 10 shows picture TolvaneLogo.bmp || fail "the maker's logo did not appear"
seen_at=$(now_ms)
pass

# The logos leave by themselves after 3 s (the credits after 5 s): each key goes within a second
# of its screen being seen, and the next screen must follow within a second of the key, long
# before the screen's own time is up.
skip_with_key() {
  local next=$2
  local pressed_at
  pressed_at=$(now_ms)
  [ $((pressed_at - seen_at)) -le 1000 ] ||
    fail "the screen before $next was seen too late to tell a key from its timeout"
  key space
  poll_ms 1000 shows "$@" || fail "a key did not lead to $next within a second"
  seen_at=$(now_ms)
}

step "keys skip the logos and the credits to the start menu"
skip_with_key picture ZandorLogo.bmp
skip_with_key picture Credits.bmp
skip_with_key "${start_menu[@]}"
pass

step "a click on the PLAY button starts a game with its status line"
click_game_point 155 160
poll 10 shows text 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS" ||
  fail "the status line did not appear after the click on PLAY"
# A new game: level 1 in column 3, score 0 in column 18, both drawn from the pen x 7.
poll 5 shows text 7 75 "  1" || fail "the status line does not show level 1"
poll 5 shows text 7 75 "                 0" || fail "the status line does not show score 0"
shows no-scanner || fail "the classic game shows a scanner"
pass

step "Space fires, and the laser is heard in the audio on disk"
key space
poll 15 $check sound "$audio" "$data" "$work/game.log" || fail "the laser was not in the audio"
pass

step "F1 pauses the game under its banner"
key F1
poll 10 shows banner || fail "no pause banner after F1"
pass

step "F1 resumes, Esc leaves for the start menu"
key F1
poll 10 shows no-banner || fail "the banner stayed after the second F1"
leave_play || fail "Esc did not leave play for the start menu"
pass

step "extended play, chosen on the setup screen, shows the scanner in the ground band"
key s
poll 10 shows differs Start.bmp "${start_hints[@]}" || fail "S did not leave the start menu"
key e
key d
poll 10 shows text 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS" || fail "D did not start the game"
poll 10 shows scanner || fail "no scanner in extended play"
key Escape
poll 10 shows "${start_menu[@]}" || fail "Esc did not leave extended play for the start menu"
pass

step "Esc on the start menu quits with exit code 0"
quit_from_start_menu
pass

step "through a renderer's texture the logo, the start menu, play and the banner look the same"
start_game ZANDOR_PRESENTATION=texture
poll 10 shows picture TolvaneLogo.bmp || fail "the maker's logo did not appear on the texture"
key space
key space
key space
poll 10 shows "${start_menu[@]}" || fail "keys did not lead to the start menu on the texture"
click_game_point 155 160
poll 10 shows text 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS" ||
  fail "the status line did not appear on the texture"
key F1
poll 10 shows banner || fail "no pause banner on the texture"
key F1
key Escape
poll 10 shows "${start_menu[@]}" || fail "Esc did not leave play on the texture"
quit_from_start_menu
pass

step "without Sprites.bmp anywhere the game refuses to start, names it with every folder, and fails"
# A copy of the program with no data folder beside it, so that none holds the picture.
mkdir "$work/broken" "$work/lone"
cp "$data"/* "$work/broken/"
rm "$work/broken/Sprites.bmp"
cp "$game" "$work/lone/zandor"
status=0
(cd "$work/broken" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/broken.raw" \
  timeout -s KILL 30 "$work/lone/zandor") >"$work/broken.log" 2>&1 || status=$?
grep -v '^CRITICAL' "$work/broken.log" || true
[ "$status" -ne 0 ] || fail "the game ended with exit code 0 without Sprites.bmp"
[ "$status" -ne 137 ] || fail "the game hung without Sprites.bmp"
# A program outside an installed tree looks in the working directory and the build's data
# folder beside it, and names itself by its installed name.
grep -qxF "zandor-velmarch: cannot read Sprites.bmp: not found in $work/broken, $work/lone/data" \
  "$work/broken.log" || fail "no line naming Sprites.bmp and the folders looked in"
pass

# weston nested in the X server as a Wayland desktop without a GPU: its pixman renderer, and the
# kiosk shell, which makes the game's window cover the output as a desktop's full screen does.
start_weston() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --socket=zandor-e2e \
    --width="$screen_width" --height="$screen_height" --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  poll 10 test -S "$XDG_RUNTIME_DIR/zandor-e2e" >/dev/null || return 1
  # Its window on the X server takes the keys xdotool sends.
  local output
  output=$(poll 10 xdotool search --class weston | head -n 1) || return 1
  xdotool windowfocus --sync "$output"
}

stop_weston() {
  kill "$weston_pid" && wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

# On Wayland there is no X window to wait for: the maker's logo on the screen is the sign. The
# settings of its own, so that the classic game starts whatever the runs before chose.
start_wayland_game() {
  (cd "$work/game" &&
    exec env XDG_CONFIG_HOME="$work/wayland-config" SDL_VIDEODRIVER=wayland \
      WAYLAND_DISPLAY=zandor-e2e SDL_AUDIODRIVER=disk \
      SDL_DISKAUDIOFILE="$audio" "$@" "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  poll 15 shows picture TolvaneLogo.bmp || fail "the maker's logo did not appear on Wayland ($*)"
}

status_hidden() {
  screenshot && ! $check text "$work/shot.ppm" "$data" 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS"
}

# Another window taking the keyboard, then going: the game pauses under its banner and F1
# resumes it.
pause_on_focus_loss() {
  WAYLAND_DISPLAY=zandor-e2e weston-simple-shm >/dev/null 2>&1 &
  local other=$!
  poll 10 status_hidden >/dev/null || fail "another window did not cover the game ($1)"
  kill "$other" && wait "$other" 2>/dev/null || true
  poll 10 shows banner || fail "the game did not pause when another window took the keyboard ($1)"
  key F1
  poll 10 shows no-banner || fail "F1 did not resume the game on Wayland ($1)"
}

wayland_round() {
  start_wayland_game "$@"
  key space
  key space
  key space
  poll 10 shows "${start_menu[@]}" || fail "keys did not lead to the start menu on Wayland ($*)"
  key n
  poll 10 shows text 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS" || fail "N did not start a game on Wayland ($*)"
  # The sound does not depend on the presentation: heard once.
  if [ "$1" = ZANDOR_PRESENTATION=surface ]; then
    poll 5 shows text 7 75 "  1" || fail "the status line does not show level 1 on Wayland"
    key space
    poll 15 $check sound "$audio" "$data" "$work/game.log" || fail "the laser was not heard on Wayland"
  fi
  pause_on_focus_loss "$*"
  leave_play || fail "Esc did not leave play on Wayland ($*)"
  quit_from_start_menu
}

step "on weston without a GPU, through its shared memory and through a renderer, the game shows, plays, pauses and quits"
weston_started=$SECONDS
start_weston || fail "weston did not come up"
wayland_round ZANDOR_PRESENTATION=surface
grep -q "cannot work here" "$work/game.log" && fail "the surface path fell back on Wayland: $(cat "$work/game.log")"
wayland_round ZANDOR_PRESENTATION=texture
stop_weston
echo "weston: $((SECONDS - weston_started)) s"
pass

step "on a 1920x1080 screen with no window manager, full screen covers it all (with the music)"
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
screen_width=1920
screen_height=1080
start_xvfb || fail "Xvfb did not come up at ${screen_width}x${screen_height}"
# The machine's own choice of presentation, and the music.
start_game --music
poll 10 bash -c "xdotool getwindowgeometry '$window' | grep -q 'Geometry: ${screen_width}x${screen_height}'" ||
  fail "the full-screen window does not cover the screen: $(xdotool getwindowgeometry "$window")"
poll 10 shows picture TolvaneLogo.bmp || fail "the maker's logo is not in the middle of the screen"
pass

step "--music plays the theme on the picture screens, heard in the audio on disk"
poll 15 $check music "$audio" "$data" MusicTheme.wav "$work/game.log" || fail "the theme was not in the audio"
pass

step "a click on PLAY lands on PLAY there too, the loop of play is heard, and F12 saves a screenshot"
key space
key space
key space
poll 10 shows "${start_menu[@]}" || fail "keys did not lead to the start menu"
click_game_point 155 160
poll 10 shows text 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS" || fail "the click missed PLAY"
poll 15 $check music "$audio" "$data" MusicPlay.wav "$work/game.log" || fail "the loop of play was not in the audio"
key F12
poll 10 bash -c "ls '$XDG_PICTURES_DIR'/zandor-velmarch/zandor-*.png" >/dev/null ||
  fail "no screenshot in $XDG_PICTURES_DIR/zandor-velmarch"
key Escape
poll 10 shows "${start_menu[@]}" || fail "Esc did not leave play"
key Escape
poll 15 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not end after Esc"
game_pid=""
grep -q '^fullscreen = true$' "$XDG_CONFIG_HOME/zandor-velmarch/settings.ini" ||
  fail "the settings were not kept"
grep -q '^music = true$' "$XDG_CONFIG_HOME/zandor-velmarch/settings.ini" ||
  fail "the choice of music was not kept"
pass

step "a game recorded from real keys replays frame for frame headless and through the web backend"
start_game --record "$work/game.zvr" --frame-hashes "$work/sdl.hashes" --no-attract
# Space moves the logos on and does nothing on the start menu; N there starts the game.
started=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
  key space
  key n
  sleep 0.5
  if shows text 7 40 "LEVEL ENEMYS SCORE SHIELDS SHIPS" >/dev/null 2>&1; then
    started=yes
    break
  fi
done
[ -n "$started" ] || fail "keys did not start the game to record"
for _ in 1 2 3 4 5 6 7 8; do
  xdotool keydown Right
  sleep 0.2
  key space
  xdotool keyup Right
  key Up
  key space
  sleep 0.2
  key Down
done
key Escape
poll 10 test -s "$work/game.zvr" || fail "the game ended by Esc was not kept by --record"
# Esc leaves whatever follows a game (the name, the table) and then quits from the start menu.
for _ in 1 2 3 4 5 6; do
  kill -0 "$game_pid" 2>/dev/null || break
  key Escape
  sleep 0.7
done
poll 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the recording game did not quit"
wait "$game_pid" || fail "the recording game ended with an error"
game_pid=""
"$build/tests/integration/replay_headless" "$work/game" "$work/game.zvr" "$work/headless.hashes" ||
  fail "the recording did not replay headless"
"$build/tests/web/replay_web" "$work/game" "$work/game.zvr" "$work/web.hashes" ||
  fail "the recording did not replay through the web backend"
cmp "$work/sdl.hashes" "$work/headless.hashes" || fail "the headless replay showed other frames"
cmp "$work/sdl.hashes" "$work/web.hashes" || fail "the web backend's replay showed other frames"
echo "  $(tail -n 1 "$work/sdl.hashes"), every frame's hash alike: $(sha256sum <"$work/sdl.hashes" | cut -c1-16)"
pass

step "the X server going away: the game says so, keeps the window's choice and exits with 1"
start_game
key alt+Return
poll 10 bash -c "! xdotool getwindowgeometry '$window' | grep -q 'Geometry: ${screen_width}x${screen_height}'" ||
  fail "Alt+Enter did not leave full screen"
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
status=0
poll 15 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game ran on without its display"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 1 ] || fail "the game ended with exit code $status without its display"
grep -q 'the display went away' "$work/game.log" || fail "no line about the display"
grep -q '^fullscreen = false$' "$XDG_CONFIG_HOME/zandor-velmarch/settings.ini" ||
  fail "the window's choice was not kept when the display went away"
pass

echo "e2e: $passed of $total steps passed"
