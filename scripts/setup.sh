#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the host need.
# Does nothing (quickly) when they are all present.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ clang pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libfuzzer-14-dev libclang-rt-14-dev
  zlib1g-dev libtinyxml-dev libboost-dev libglibmm-2.4-dev libogre-1.12-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  libsndfile1-dev
  libmeshoptimizer-dev
  libfreetype-dev fonts-dejavu-core
  espeak-ng
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
