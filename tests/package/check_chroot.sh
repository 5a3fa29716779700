#!/usr/bin/env bash
# The package in a clean chroot of a Debian suite, made with mmdebstrap from the archive apt-get
# uses here: its Build-Depends installed (and nothing else of the project's), the package built
# with its test suite (dh_auto_test), the .deb installed with apt-get, and the autopkgtest run on
# it. With --lintian, lintian of that suite checks the package too; with --cross, the game is
# also cross-built for arm64 and its data compared with the native build's byte for byte. Each
# step says what it took. With --nocheck the package is built without its test suite (the nocheck
# option and profile), for a suite whose compiler another run already holds the suite to. Needs
# root (mmdebstrap's chroot).
#   tests/package/check_chroot.sh SUITE [--lintian] [--cross] [--nocheck]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
zandor_ensure_packages mmdebstrap

suite=$1
shift
lintian=0
cross=0
nocheck=0
for option in "$@"; do
  case $option in
    --lintian) lintian=1 ;;
    --cross) cross=1 ;;
    --nocheck) nocheck=1 ;;
    *) echo "unknown option $option" >&2 && exit 2 ;;
  esac
done

# Debian's archive as apt-get here reaches it: the first URI of a source for Debian's main
# suites, in either format of apt's source lists.
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
  awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) { print $i; exit } }')
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }')
fi
[ -n "$mirror" ] || { echo "no Debian archive in apt's sources" >&2 && exit 1; }

version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d /tmp/zandor-chroot-XXXXXX)
trap 'rm -rf "$work"' EXIT
source="$work/zandor-velmarch-$version"
mkdir -p "$source"
# The files of the checkout as a source package would hold them (never build/).
git ls-files -z --cached --others --exclude-standard |
  xargs -0 sh -c 'for name; do if [ -e "$name" ]; then printf "%s\0" "$name"; fi; done' sh |
  tar --null --verbatim-files-from -T - -cf - | tar -xf - -C "$source"
cp tests/package/in_chroot.sh "$work/"

echo "chroot $suite: from $mirror"
started=$SECONDS
started_at=$(date +%s)
# Inside the chroot only, an index past its Valid-Until is taken: the archive reached here may
# be a snapshot older than the unstable index's week of validity.
mmdebstrap --variant=buildd --mode=root \
  --aptopt='Acquire::Check-Valid-Until "false"' \
  --customize-hook='mkdir -p "$1/build"' \
  --customize-hook="copy-in $source $work/in_chroot.sh /build" \
  --customize-hook="chroot \"\$1\" env ZANDOR_LINTIAN=$lintian ZANDOR_CROSS=$cross ZANDOR_NOCHECK=$nocheck ZANDOR_STARTED=$started_at \
    bash /build/in_chroot.sh /build/zandor-velmarch-$version" \
  "$suite" /dev/null "$mirror"
echo "chroot $suite: passed in $((SECONDS - started)) s in all"
