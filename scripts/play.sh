#!/usr/bin/env bash
# Plays the game built in a run configuration (folder given, see
# build-release.sh) on its sample title with the front end's input script
# (data/sample/menu-script.txt) on the virtual 60 Hz clock, saves a few frames
# as PNG in FOLDER/frames/ and lists them, and writes the names the game asked
# for and did not find to FOLDER/missing-names.txt. Fails when the host fails,
# a frame is missing (status 1) or the report is not empty (status 5).
# Further arguments go to the host.
# Usage: play.sh FOLDER [host arguments]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
shift
mkdir -p "$BUILD/frames"
rm -f "$BUILD"/frames/frame_*.png
# The loading screen with its tip, the publisher's logo, the title, the main
# menu page, a hint after a move, the options page, the home key's question
# and the quit question.
SAVED=(10 59 729 839 909 1069 1229 1629)
FRAMES=()
for f in "${SAVED[@]}"; do FRAMES+=(--save-frame "$f"); done
MISSING="$BUILD/missing-names.txt"
rm -f "$MISSING"
status=0
"$BUILD/qzk_host" --title "$BUILD/title" --frames 2429 --input "$ROOT/data/sample/menu-script.txt" \
  "${FRAMES[@]}" --png-prefix "$BUILD/frames/frame" --missing "$MISSING" "$@" || status=$?
echo "Frames saved:"
ls -1 "$BUILD"/frames/frame_*.png 2>/dev/null || echo "  (none)"
for f in "${SAVED[@]}"; do
  png=$(printf '%s/frames/frame_%05d.png' "$BUILD" "$f")
  [ -f "$png" ] || { echo "play.sh: frame $f was not saved ($png)" >&2; status=1; }
done
if [ -s "$MISSING" ]; then
  echo "The sample title lacks names the game asked for ($MISSING):" >&2
  sed 's/^/  /' "$MISSING" >&2
  [ "$status" -ne 0 ] || status=5
fi
exit "$status"
