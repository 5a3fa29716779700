# Sourced by the set-up commands: makes sure Debian's packages for building are present.
# As root it installs what is missing; otherwise it prints the one line to run.
# What building and running the game needs; each command names what it needs beyond that.
zandor_packages="build-essential cmake ninja-build pkgconf libsdl2-dev libwayland-dev libpng-dev"
# The tests: GoogleTest, mandoc for the manual page's checks, and clang with its runtimes for the
# sanitizer and fuzzing builds.
zandor_test_packages="libgtest-dev libgmock-dev mandoc clang libclang-rt-dev"
zandor_bench_packages="libbenchmark-dev"

zandor_ensure_packages() {
  local wanted="$zandor_packages $*" missing="" p
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing Debian packages:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update && apt-get install -y --no-install-recommends $missing
  else
    echo "Some Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
    return 1
  fi
}
