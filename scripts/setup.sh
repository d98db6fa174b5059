#!/usr/bin/env bash
# Installs the Debian packages a command needs (tested on Debian 12
# "bookworm"); does nothing, quickly, when they are all present.
#   setup.sh [run]  build the game library and the desktop host, and run it
#   setup.sh test   also the unit tests and the fuzzers (one clang build)
#   setup.sh bench  the benchmarks and the frame cost (valgrind)
# Works as root, or through sudo for another user. When another package
# manager holds its lock (a second set-up, an unattended upgrade), it waits
# for it up to QZK_APT_LOCK_WAIT seconds (default 300) and says so.
set -euo pipefail
# What every command needs; the lists below add what only some need.
PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  zlib1g-dev libtinyxml-dev libboost-dev libglibmm-2.4-dev libogre-1.12-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  libsndfile1-dev
  libmeshoptimizer-dev
  libfreetype-dev fonts-dejavu-core fontconfig
  espeak-ng
  sox libsox-fmt-base
  libsdl2-dev
)
TEST=(clang clang-format libclang-rt-dev libgtest-dev libgmock-dev xvfb xdotool libx11-dev lld)
BENCH=(libbenchmark-dev valgrind)
case "${1:-run}" in
  run) WANT=("${PACKAGES[@]}") ;;
  test) WANT=("${PACKAGES[@]}" "${TEST[@]}") ;;
  bench) WANT=("${PACKAGES[@]}" "${BENCH[@]}") ;;
  *) echo "usage: setup.sh [run|test|bench]" >&2; exit 2 ;;
esac
missing=()
for p in "${WANT[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup.sh: run it as root, or install sudo" >&2; exit 1; }
  SUDO=(sudo)
fi
WAIT=${QZK_APT_LOCK_WAIT:-300}
# Runs apt-get, again every few seconds while another package manager holds
# the package lists' or the packages' lock (nothing is changed before the
# lock is taken), up to WAIT seconds.
apt_get() {
  local deadline=$((SECONDS + WAIT)) log status
  log=$(mktemp)
  while :; do
    status=0
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "Could not get lock" "$log" || [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    [ -n "${waited:-}" ] || echo "setup.sh: another package manager holds its lock; waiting up to ${WAIT}s"
    waited=1
    sleep 3
  done
  [ "$status" -eq 0 ] || cat "$log" >&2
  rm -f "$log"
  return "$status"
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
