#!/usr/bin/env bash
# Configures and builds what the run command plays (folder given, by default
# build/run): GCC, Release, the game library, the desktop host and the sample
# title, and every data tool (the tests build their fixtures with them). Further arguments go to the configure step (CI adds -DQZK_WERROR=ON).
# A folder configured before is only built when no argument is given (the
# test build's sample_title target builds its run build so); the build
# itself configures it again when a CMake file changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/run}
shift || true
bash scripts/setup.sh run
if [ $# -gt 0 ] || [ ! -f "$BUILD/build.ninja" ]; then
  CC=gcc CXX=g++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZK_TESTS=OFF -DQZK_BENCH=OFF "$@" >/dev/null
fi
cmake --build "$BUILD" -j "${QZK_JOBS:-$(nproc)}" --target QuorinZogKart qzk_host sample_title qzk_tools
