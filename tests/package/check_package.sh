#!/usr/bin/env bash
# The Debian package as a player's machine gets it: lintian and the desktop's validators on
# what it holds, then installed with apt-get, started on Xvfb from its desktop entry as a
# desktop starts it (in the entry's folder, else the home folder, which holds a start.bmp that is
# no picture of the game's) until its first picture shows, quit with Esc, purged, and nothing
# of it left. Needs root (it installs and removes the package).
#   tests/package/check_package.sh [package, default build/package/zandor-velmarch_*.deb]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
zandor_ensure_packages lintian desktop-file-utils appstream man-db xvfb xdotool imagemagick python3

deb=$(realpath "${1:-$(ls build/package/zandor-velmarch_*.deb)}")
name=zandor-velmarch
app_id=org.zandor.Velmarch
check="python3 $PWD/tests/e2e/screen_check.py"
work=$(mktemp -d /tmp/zandor-package-XXXXXX)
xvfb_pid=""
game_pid=""
installed=0

cleanup() {
  [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ "$installed" = 1 ] && apt-get purge -y "$name" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  [ -f "$work/game.log" ] && { echo "--- the game's output:" >&2; cat "$work/game.log" >&2; }
  exit 1
}

# Runs the command until it succeeds, every 0.2 s, for at most the given seconds.
poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >"$work/poll.out" 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$work/poll.out" >&2
      return 1
    fi
    sleep 0.2
  done
}

echo "package: $(basename "$deb")"
# The source package beside it too, where package.sh made one.
changes=$(ls "$(dirname "$deb")"/zandor-velmarch_*.changes 2>/dev/null | head -n 1)
# Standards-Version is the current policy's, newer than an older Debian's lintian knows of; that
# lintian says only that it is older (newer-standards-version), so the tag is left out.
lintian --fail-on warning --display-level '>=info' --suppress-tags newer-standards-version \
  "${changes:-$deb}" ||
  fail "lintian reports warnings or errors"

echo "package: the desktop entry, metainfo and manual page it holds"
tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
entry="$tree/usr/share/applications/$app_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tree/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l \
  "$tree/usr/share/man/man6/$name.6.gz" >/dev/null 2>"$work/man.err"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man warns about the page"; }
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "the entry's categories"
listed=$(grep -v '^#' tools/assets/data_files.txt | sort)
[ "$(ls "$tree/usr/share/games/$name" | sort)" = "$listed" ] ||
  fail "the package's data folder differs from tools/assets/data_files.txt"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
  png="$tree/usr/share/icons/hicolor/${size}x$size/apps/$icon.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "no ${size}x$size icon $icon"
done
version=$("$tree/usr/games/$name" --version)
[ "$version" = "$name $(dpkg-deb -f "$deb" Version)" ] || fail "--version says '$version'"

echo "package: installed with apt-get"
# apt-get wants a path, not a bare file name, to take a local package.
(cd "$(dirname "$deb")" && apt-get install -y "./$(basename "$deb")") >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get install"; }
installed=1
dpkg-query -L "$name" | sort >"$work/files"
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
[ -n "$exec_line" ] || fail "no Exec line in the installed entry"

for number in $(seq 141 180); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
export DISPLAY=":$number"
Xvfb "$DISPLAY" -screen 0 1280x960x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
poll 10 xdotool getdisplaygeometry || fail "Xvfb did not come up"

# The folder a desktop starts the entry in: its Path, or else the home folder.
home="$work/home"
mkdir -p "$home"
echo "not the game's picture" >"$home/start.bmp"
folder=$(sed -n 's/^Path=//p' "/usr/share/applications/$app_id.desktop")
folder=${folder:-$home}
echo "package: '$exec_line' started in $folder, as a desktop starts it"
ls -A "$folder" >"$work/folder.before"
# The entry's Exec line holds no field codes, so it runs as it stands.
(cd "$folder" && HOME="$home" XDG_CONFIG_HOME="$home/.config" SDL_AUDIODRIVER=dummy \
  exec $exec_line) >"$work/game.log" 2>&1 &
game_pid=$!
poll 15 xdotool search --onlyvisible --name '^Zandor: Velmarch$' || fail "no game window"
window=$(head -n 1 "$work/poll.out")
# The desktop ties the window to its entry by the window's class.
startup_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")
[ "$startup_class" = "$app_id" ] || fail "the entry's StartupWMClass is '$startup_class'"
xdotool search --class "^$startup_class\$" | grep -qx "$window" ||
  fail "the window's class is not $startup_class: $(xprop -id "$window" WM_CLASS 2>&1)"
xdotool windowfocus --sync "$window" || true
shows_logo() {
  import -display "$DISPLAY" -window root -depth 8 "ppm:$work/shot.ppm" &&
    $check picture "$work/shot.ppm" "/usr/share/games/$name" TolvaneLogo.bmp
}
poll 15 shows_logo || fail "the first picture did not appear"
[ -n "${ZANDOR_PACKAGE_SHOT:-}" ] && convert "$work/shot.ppm" "$ZANDOR_PACKAGE_SHOT"
echo "package: the first picture is on the screen"

# Esc moves on from each picture screen and quits on the start menu.
for _ in 1 2 3 4 5 6 7 8; do
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool key --clearmodifiers Escape
  sleep 0.5
done
poll 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "Esc did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with exit code $status"
ls -A "$folder" | cmp -s - "$work/folder.before" ||
  fail "the game left files in the folder it was started in"
echo "package: Esc quit the game with exit code 0"

echo "package: purged"
apt-get purge -y "$name" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get purge"; }
installed=0
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q installed; then
  fail "dpkg still knows $name"
fi
left=0
while read -r path; do
  # Folders such as /usr/share stay when other packages own them too.
  if [ -e "$path" ] && [ ! -d "$path" ]; then
    echo "left behind: $path" >&2
    left=1
  fi
done <"$work/files"
for path in "/usr/share/games/$name" "/usr/share/doc/$name"; do
  [ ! -e "$path" ] || { echo "left behind: $path" >&2; left=1; }
done
[ "$left" = 0 ] || fail "files of the package are left after the purge"
echo "package: $(wc -l <"$work/files") paths installed, none left after the purge"
