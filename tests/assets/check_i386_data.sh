#!/usr/bin/env bash
# The generator built and run in a clean Debian i386 chroot (x87 floating point, a 32-bit long)
# must write every data file byte for byte as the native build did. Needs root (mmdebstrap's
# chroot) and a native build, whose data and icons it compares.
#   tests/assets/check_i386_data.sh BUILD_FOLDER [SUITE]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
zandor_ensure_packages mmdebstrap arch-test

build=$(realpath "$1")
suite=${2:-bookworm}
# Debian's archive as apt-get here reaches it, as tests/package/check_chroot.sh finds it.
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
  awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) { print $i; exit } }')
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }')
fi
[ -n "$mirror" ] || { echo "no Debian archive in apt's sources" >&2 && exit 1; }

work=$(mktemp -d /tmp/zandor-i386-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
# The generator and the headers of the game it reads, as the checkout holds them.
git ls-files -z tools src | tar --null -T - -cf - | tar -xf - -C "$work/src"

started=$SECONDS
mmdebstrap --variant=minbase --architectures=i386 --include=g++,cmake,make \
  --customize-hook="copy-in $work/src /" \
  --customize-hook='chroot "$1" sh -c "cmake -S /src/tools/assets -B /b -DCMAKE_BUILD_TYPE=Release >/dev/null && make -C /b -j$(nproc) zandor_assets >/dev/null && /b/zandor_assets /out /out/icons"' \
  --customize-hook="copy-out /out $work" \
  "$suite" /dev/null "$mirror"
echo "i386 chroot, generator built and run: $((SECONDS - started)) s"

faults=0
count=0
for file in "$build"/data/* "$build"/icons/*; do
  [ -f "$file" ] || continue
  # The demos are the game's own play (tools/demos), not the generator's.
  case $file in *.zvr) continue ;; esac
  count=$((count + 1))
  relative=${file#"$build"/data/}
  relative=${relative#"$build"/}
  if ! cmp -s "$file" "$work/out/$relative"; then
    echo "differs on i386: $relative"
    faults=$((faults + 1))
  fi
done
[ "$count" -gt 0 ] || { echo "no data in $build/data" >&2 && exit 1; }
[ "$faults" = 0 ] || exit 1
echo "i386: all $count data files and icons the same bytes as the native build's"
