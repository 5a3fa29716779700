#!/usr/bin/env bash
# Builds the Debian package of the game from the project's debian/ folder with
# dpkg-buildpackage, in a copy of the source under build/package so that the work tree stays
# clean, and leaves build/package/zandor-velmarch_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/deps.sh
zandor_ensure_packages debhelper dpkg-dev

# One version for the game and its package: the project's, which --version prints.
version=$(sed -n 's/^project(zandor VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$changelog_version" ]; then
  echo "debian/changelog is at $changelog_version but the project at $version" >&2
  exit 1
fi

out="$root/build/package"
source="$out/source/zandor-velmarch-$version"
rm -rf "$out"
mkdir -p "$source"
# The files of the checkout (committed or not, but never ignored ones such as build/).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for name; do if [ -e "$name" ]; then printf "%s\0" "$name"; fi; done' sh |
    tar --null --verbatim-files-from -T - -cf - | tar -xf - -C "$source"
else
  tar --exclude=./build -cf - . | tar -xf - -C "$source"
fi

cd "$source"
dpkg-checkbuilddeps
# The source package and the binary one; the build runs the test suite unless DEB_BUILD_OPTIONS
# says nocheck.
dpkg-buildpackage -us -uc -j"${ZANDOR_JOBS:-$(nproc)}"
cd "$out"
mv source/*.deb source/*.buildinfo source/*.changes source/*.dsc source/*.tar.* .
rm -rf source
deb=$(ls zandor-velmarch_"$version"_*.deb)
echo "Built build/package/$deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Installed-Size\):/  \1:/p'
