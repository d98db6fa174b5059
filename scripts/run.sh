#!/usr/bin/env bash
# Builds the game library, the desktop host and the sample title (Release),
# then plays the game on the title for 300 frames of the virtual 60 Hz clock,
# saving frames 0, 60, 150 and 299 as PNG in build/run/frames/.
# Extra arguments go to the host (see build/run/qzk_host --help); relative
# paths in them are taken from the folder the script is started in.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/run"
(
  cd "$ROOT"
  bash scripts/setup.sh run
  cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZK_TESTS=OFF -DQZK_BENCH=OFF >/dev/null
  cmake --build build/run -j "$(nproc)" --target QuorinZogKart qzk_host sample_title
)
mkdir -p "$BUILD/frames"
rm -f "$BUILD"/frames/frame_*.png
FRAMES=(--save-frame 0 --save-frame 60 --save-frame 150 --save-frame 299 --png-prefix "$BUILD/frames/frame")
exec "$BUILD/qzk_host" --title "$BUILD/title" --frames 300 "${FRAMES[@]}" "$@"
