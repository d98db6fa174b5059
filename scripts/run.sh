#!/usr/bin/env bash
# Builds the game library and the desktop host (Release), makes the sample
# title folder and runs the game for 300 frames on the virtual 60 Hz clock.
# Extra arguments go to the host (see build/run/qzk_host --help); relative
# paths in them are taken from the folder the script is started in.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$ROOT"
  bash scripts/setup.sh run
  cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZK_TESTS=OFF -DQZK_BENCH=OFF >/dev/null
  cmake --build build/run -j "$(nproc)" --target QuorinZogKart qzk_host qzk_waf qzk_rdfc qzk_fontgen qzk_picture
)
BUILD="$ROOT/build/run"
TITLE="$BUILD/title"
bash "$ROOT/scripts/fixture-title.sh" "$BUILD/tools" "$TITLE"
exec "$BUILD/qzk_host" --title "$TITLE" --frames 300 "$@"
