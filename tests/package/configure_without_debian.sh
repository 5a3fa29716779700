#!/usr/bin/env bash
# The tree as another distribution, or a Debian packaging of its own, takes it: a copy without
# debian/ configures (the build reads nothing there).
#   tests/package/configure_without_debian.sh SOURCE_FOLDER
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/zandor-no-debian-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The tree's own files: what git tracks in a checkout, else everything but the packaging and
# build folders (a source package unpacked, with dh's obj-* folder in it).
mkdir "$work/tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 sh -c 'for name; do [ -e "$name" ] && printf "%s\0" "$name"; done' sh) |
    tar -C "$source" --null --verbatim-files-from -T - -cf - | tar -xf - -C "$work/tree"
else
  tar -C "$source" --exclude=./build --exclude='./obj-*' --exclude=./.git -cf - . |
    tar -xf - -C "$work/tree"
fi
rm -rf "$work/tree/debian"

if ! cmake -S "$work/tree" -B "$work/build" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  echo "FAILED: the tree without debian/ does not configure" >&2
  exit 1
fi
echo "configured without debian/: $(grep -c . "$work/configure.log") lines of cmake's output, no error"
