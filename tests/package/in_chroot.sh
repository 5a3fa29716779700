#!/usr/bin/env bash
# Run by check_chroot.sh inside a fresh chroot, with the package's source at $1: installs the
# Build-Depends, builds the package with its tests (without them where ZANDOR_NOCHECK is 1),
# installs it, runs its autopkgtest, and, as ZANDOR_LINTIAN and ZANDOR_CROSS ask, lintian and an
# arm64 cross build. Each step says what it
# took.
set -euo pipefail
source=$1
cd "$source"
export DEBIAN_FRONTEND=noninteractive
jobs=$(nproc)
step_started=$SECONDS
step() {
  echo "chroot: $1"
}
took() {
  echo "chroot: $1 took $((SECONDS - step_started)) s"
  step_started=$SECONDS
}
[ -n "${ZANDOR_STARTED:-}" ] && echo "chroot: making the chroot took $(($(date +%s) - ZANDOR_STARTED)) s"

step "the Build-Depends"
apt-get update -qq
# The newest stable compatibility level the suite's debhelper offers, where it is newer than the
# one debian/control names (unstable's 14): the build uses it, as an upload there would.
candidate=$(apt-cache policy debhelper | awk '/Candidate:/ { print $2 }')
offered=$(apt-cache show "debhelper=$candidate" | sed -n 's/^Provides: //p' | tr ',' '\n' |
  sed -n 's/.*debhelper-compat (= \([0-9]*\)).*/\1/p' | sort -n | tail -n 1)
named=$(sed -n 's/.*debhelper-compat (= \([0-9]*\)).*/\1/p' debian/control)
if [ -n "$offered" ] && [ "$offered" -gt "$named" ]; then
  sed -i "s/debhelper-compat (= $named)/debhelper-compat (= $offered)/" debian/control
fi
echo "chroot: debhelper $candidate, debhelper-compat $(sed -n 's/.*debhelper-compat (= \([0-9]*\)).*/\1/p' debian/control)"
build_options="parallel=$jobs"
apt_profiles=()
dpkg_profiles=()
if [ "${ZANDOR_NOCHECK:-0}" = 1 ]; then
  build_options="nocheck $build_options"
  apt_profiles=(-P nocheck)
  dpkg_profiles=(--build-profiles=nocheck)
fi
apt-get build-dep -y -qq --no-install-recommends "${apt_profiles[@]}" . >/dev/null
took "installing the Build-Depends"

step "the source package and the binary one ($build_options)"
# A build folder left in the tree stays out of the source package (debian/source/options).
mkdir -p build
echo "a build's leftovers" >build/stale
DEB_BUILD_OPTIONS="$build_options" dpkg-buildpackage "${dpkg_profiles[@]}" -us -uc >../build.log 2>&1 || {
  tail -n 200 ../build.log
  exit 1
}
[ "${ZANDOR_NOCHECK:-0}" = 1 ] || grep -E 'tests passed|tests failed out of' ../build.log
if tar -tf ../zandor-velmarch_*.tar.* | grep -q '/build/'; then
  echo "the source package holds build/" && exit 1
fi
took "building and testing the package"

deb=$(ls ../zandor-velmarch_*_"$(dpkg --print-architecture)".deb)
step "$(basename "$deb") installed with apt-get"
apt-get install -y -qq "$(realpath "$deb")" >/dev/null
/usr/games/zandor-velmarch --version
took "installing the package"

step "the autopkgtest"
apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
autopkgtest --quiet "$(realpath "$deb")" "$source" -- null
took "the autopkgtest"

if [ "${ZANDOR_LINTIAN:-0}" = 1 ]; then
  step "lintian"
  apt-get install -y -qq --no-install-recommends lintian >/dev/null
  lintian --version
  lintian --fail-on warning --display-level '>=warning' ../zandor-velmarch_*.changes
  took "lintian"
fi

if [ "${ZANDOR_CROSS:-0}" = 1 ]; then
  step "cross-built for arm64"
  dpkg --add-architecture arm64
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends crossbuild-essential-arm64 file >/dev/null
  apt-get build-dep -y -qq --no-install-recommends -a arm64 -P cross,nocheck . >/dev/null
  took "installing the arm64 Build-Depends"
  DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -a arm64 --build-profiles=cross,nocheck -b -us -uc \
    >../cross.log 2>&1 || {
    tail -n 200 ../cross.log
    exit 1
  }
  cross_deb=$(ls ../zandor-velmarch_*_arm64.deb)
  mkdir -p /tmp/native /tmp/cross
  dpkg-deb -x "$deb" /tmp/native
  dpkg-deb -x "$cross_deb" /tmp/cross
  [ "$(dpkg-deb -f "$cross_deb" Architecture)" = arm64 ] || { echo "not an arm64 package" && exit 1; }
  file -b /tmp/cross/usr/games/zandor-velmarch | grep -q 'ARM aarch64' ||
    { echo "the program is not for arm64: $(file -b /tmp/cross/usr/games/zandor-velmarch)" && exit 1; }
  # The pictures, sound and icons come from the generator built for this machine, so both
  # packages hold the same bytes.
  diff -r /tmp/native/usr/share/games /tmp/cross/usr/share/games
  diff -r /tmp/native/usr/share/icons /tmp/cross/usr/share/icons
  echo "chroot: $(find /tmp/cross/usr/share/games -type f | wc -l) data files and" \
    "$(find /tmp/cross/usr/share/icons -type f | wc -l) icons alike in the arm64 and native packages"
  took "the arm64 cross build"
fi
