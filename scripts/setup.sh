#!/usr/bin/env bash
# Installs the Debian packages a command needs (tested on Debian 12
# "bookworm"); does nothing, quickly, when they are all present.
#   setup.sh [run]  build the game library and the desktop host, and run it
#   setup.sh test   also the unit tests and the fuzzers (one clang build)
#   setup.sh bench  the benchmarks and the frame cost (valgrind)
# Works as root, or through sudo for another user.
set -euo pipefail
# What every command needs; the lists below add what only some need.
PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  zlib1g-dev libtinyxml-dev libboost-dev libglibmm-2.4-dev libogre-1.12-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  libsndfile1-dev
  libmeshoptimizer-dev
  libfreetype-dev fonts-dejavu-core
  espeak-ng
  sox libsox-fmt-base
  libsdl2-dev
)
TEST=(clang libclang-rt-dev libgtest-dev libgmock-dev xvfb xdotool libx11-dev lld)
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
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
