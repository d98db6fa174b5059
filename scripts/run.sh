#!/usr/bin/env bash
# Builds the game library, the desktop host and the sample title (Release),
# then plays the game on the title with the front end's input script
# (data/sample/menu-script.txt) on the virtual 60 Hz clock: the loading
# screen, the splash, the
# main menu page, a few moves, the options page left through the home key's
# question, the quit question answered No and then Yes. The frames it saves
# as PNG in build/run/frames/ are listed at the end. The names the game asked
# for and did not find go to build/run/missing-names.txt; the run fails when
# that report is not empty.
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
# The loading screen with its tip, the publisher's logo, the title, the main
# menu page, a hint after a move, the options page, the home key's question
# and the quit question.
FRAMES=()
for f in 10 59 729 839 909 1069 1229 1629; do FRAMES+=(--save-frame "$f"); done
MISSING="$BUILD/missing-names.txt"
rm -f "$MISSING"
status=0
"$BUILD/qzk_host" --title "$BUILD/title" --frames 2429 --input "$ROOT/data/sample/menu-script.txt" \
  "${FRAMES[@]}" --png-prefix "$BUILD/frames/frame" --missing "$MISSING" "$@" || status=$?
echo "Frames saved:"
ls -1 "$BUILD"/frames/frame_*.png 2>/dev/null || echo "  (none)"
if [ -s "$MISSING" ]; then
  echo "The sample title lacks names the game asked for ($MISSING):" >&2
  sed 's/^/  /' "$MISSING" >&2
  [ "$status" -ne 0 ] || status=5
fi
exit "$status"
