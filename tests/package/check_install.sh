#!/usr/bin/env bash
# `cmake --install` of a build tree under a prefix of its own: the same layout as the package
# (program, data, desktop entry naming the program under that prefix, icons, metainfo, manual
# page), and the installed program started from an empty folder finds its data.
#   tests/package/check_install.sh [build directory, default build/test]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
zandor_ensure_packages desktop-file-utils appstream

build=${1:-build/test}
name=zandor-velmarch
app_id=org.zandor.Velmarch
work=$(mktemp -d /tmp/zandor-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for path in games/$name share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/man/man6/$name.6 share/icons/hicolor/48x48/apps/$name.png; do
  [ -e "$prefix/$path" ] || fail "cmake --install left out $path"
done
# The data folder holds the files of the list, and only those.
listed=$(grep -v '^#' tools/assets/data_files.txt | sort)
[ "$(ls "$prefix/share/games/$name" | sort)" = "$listed" ] ||
  fail "the data folder differs from tools/assets/data_files.txt: $(ls "$prefix/share/games/$name")"
entry="$prefix/share/applications/$app_id.desktop"
grep -qx "Exec=$prefix/games/$name" "$entry" || fail "the entry's Exec line: $(grep Exec= "$entry")"
grep -qx "Path=$prefix/share/games/$name" "$entry" || fail "the entry's Path line: $(grep Path= "$entry")"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"

# Started from an empty folder on SDL's offscreen video, the program finds every file it reads
# at the start (it would say "cannot read" and end at once otherwise) and runs on until ended.
mkdir "$work/empty"
status=0
(cd "$work/empty" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$work" \
  XDG_CONFIG_HOME="$work/config" timeout 3 "$prefix/games/$name") >"$work/game.log" 2>&1 ||
  status=$?
if [ "$status" -ne 124 ] || grep -q 'cannot read' "$work/game.log"; then
  cat "$work/game.log" >&2
  fail "the installed program did not run from an empty folder (exit $status)"
fi
echo "install: cmake --install under $prefix has the package's layout and runs from anywhere"
