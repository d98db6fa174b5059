#!/usr/bin/env bash
# Plays the game built in a run configuration (folder given, see
# build-release.sh) on its sample title on the virtual 60 Hz clock, twice:
# first with the front end's input script (data/sample/menu-script.txt),
# then with the race script (data/sample/race-script.txt: from the main menu
# page through a quick race on track 0 and back). Each run saves a few
# frames as PNG in FOLDER/frames/ (frame_NNNNN.png and race_NNNNN.png) and
# lists them, and writes the names the game asked for and did not find
# (FOLDER/missing-names.txt, FOLDER/race-missing-names.txt). Fails when a
# host fails, a frame is missing (status 1) or either run's report is not
# empty (status 5). The plays keep their players' data in FOLDER/play-profiles/,
# made anew for each, so a save of the title's own folder (TITLE/Profiles,
# where a play in the window keeps it) is left alone.
# Further arguments go to the host.
# Usage: play.sh FOLDER [host arguments]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
shift
mkdir -p "$BUILD/frames"
rm -f "$BUILD"/frames/frame_*.png "$BUILD"/frames/race_*.png
status=0

# play SCRIPT FRAMES PREFIX REPORT SAVED... -- host arguments
play() {
  local script=$1 frames=$2 prefix=$3 report=$4
  shift 4
  local saved=()
  while [ "$1" != "--" ]; do saved+=(--save-frame "$1"); shift; done
  shift
  rm -f "$report"
  # Each play starts from a new player, as its script expects (first visits,
  # coins, unlocks): an earlier play's or session's save would change it.
  rm -rf "$BUILD/play-profiles"
  "$BUILD/qzk_host" --title "$BUILD/title" --profile-dir "$BUILD/play-profiles" --frames "$frames" --input "$script" \
    "${saved[@]}" --png-prefix "$BUILD/frames/$prefix" --missing "$report" "$@" || status=$?
}

# check PREFIX FRAME...: every frame saved.
check() {
  local prefix=$1
  shift
  for f in "$@"; do
    png=$(printf '%s/frames/%s_%05d.png' "$BUILD" "$prefix" "$f")
    [ -f "$png" ] || { echo "play.sh: frame $f was not saved ($png)" >&2; status=1; }
  done
}

# The menu run: the splash from the run's first frame, the publisher's logo,
# the title, the main menu page, a hint after a move, the options page, the
# home key's question and the quit question.
SAVED=(10 30 700 810 880 1040 1200 1600)
MISSING="$BUILD/missing-names.txt"
play "$ROOT/data/sample/menu-script.txt" 2400 frame "$MISSING" "${SAVED[@]}" -- "$@"
# The race run: the race set-up pages, the race's fade-in from black, its
# ready stage, the launch quiz's falling lights, its answer rings sweeping
# round the second question's bubbles, its gauge turned by two right
# answers, the race under way, later in the race, the result page, the
# result table, the race-end options and the main menu page again.
RACE_SAVED=(871 1270 1531 1731 2421 2651 3372 4074 5760 6460 6750 7010)
RACE_MISSING="$BUILD/race-missing-names.txt"
play "$ROOT/data/sample/race-script.txt" 7110 race "$RACE_MISSING" "${RACE_SAVED[@]}" -- "$@"

echo "Frames saved:"
ls -1 "$BUILD"/frames/frame_*.png "$BUILD"/frames/race_*.png 2>/dev/null || echo "  (none)"
check frame "${SAVED[@]}"
check race "${RACE_SAVED[@]}"
if [ -s "$MISSING" ]; then
  echo "The sample title lacks names the game asked for ($MISSING):" >&2
  sed 's/^/  /' "$MISSING" >&2
  [ "$status" -ne 0 ] || status=5
fi
if [ -s "$RACE_MISSING" ]; then
  echo "The sample title lacks names the race asked for ($RACE_MISSING):" >&2
  sed 's/^/  /' "$RACE_MISSING" >&2
  [ "$status" -ne 0 ] || status=5
fi
exit "$status"
