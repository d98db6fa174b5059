#!/usr/bin/env bash
# Plays the game built in a run configuration (folder given, see
# build-release.sh) on its sample title with the front end's input script
# (data/sample/menu-script.txt) on the virtual 60 Hz clock, saves a few frames
# as PNG in FOLDER/frames/ and lists them. Fails when the host fails or a
# frame is missing. Further arguments go to the host.
# Usage: play.sh FOLDER [host arguments]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
shift
mkdir -p "$BUILD/frames"
rm -f "$BUILD"/frames/frame_*.png
# The publisher's logo, the title, the main menu page, a hint after a move,
# the options page, the home key's question and the quit question.
SAVED=(30 700 810 880 1040 1200 1600)
FRAMES=()
for f in "${SAVED[@]}"; do FRAMES+=(--save-frame "$f"); done
status=0
"$BUILD/qzk_host" --title "$BUILD/title" --frames 2400 --input "$ROOT/data/sample/menu-script.txt" \
  "${FRAMES[@]}" --png-prefix "$BUILD/frames/frame" "$@" || status=$?
echo "Frames saved:"
ls -1 "$BUILD"/frames/frame_*.png 2>/dev/null || echo "  (none)"
for f in "${SAVED[@]}"; do
  png=$(printf '%s/frames/frame_%05d.png' "$BUILD" "$f")
  [ -f "$png" ] || { echo "play.sh: frame $f was not saved ($png)" >&2; status=1; }
done
exit "$status"
