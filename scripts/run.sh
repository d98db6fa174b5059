#!/usr/bin/env bash
# Builds the game library and the desktop host (Release), makes the sample
# title folder and runs the game for 300 frames on the virtual 60 Hz clock.
# Extra arguments go to the host (see build/run/qzk_host --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=build/run
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZK_TESTS=OFF -DQZK_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target QuorinZogKart qzk_host
TITLE="$BUILD/title"
mkdir -p "$TITLE/Data"
"$BUILD/qzk_host" --title "$TITLE" --frames 300 "$@"
