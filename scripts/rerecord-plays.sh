#!/usr/bin/env bash
# Records the sample title's driven input scripts anew, after a change to
# the engine or to the game's timing has moved the frames the drivers press
# in, and lists every frame number pinned elsewhere that may need a look.
#   rerecord-plays.sh [--shift N] [TEST_BUILD]
# TEST_BUILD is the sanitized test build (default build/test, configured by
# configure-tests.sh). In order:
#  1. --shift N (optional): every event line of the hand-written scripts of
#     data/sample (those no test records) and the menu parts that the
#     recordings start from (race-script.txt up to its start page's A,
#     cup-script.txt up to its first preview's A, each two-runs script up to
#     its start page's A) moves by N frames (N < 0: earlier), for a change
#     that shortens or lengthens the run before the first frame step (a
#     start-up that swapped 29 frames and now swaps none: --shift -29; the
#     first step only launches the first state, so its length moves
#     nothing). The frames the recording programs start their drivers at
#     move with them (kTrackPageA and kStartFrame of RaceScripts.h,
#     kStartFrame of TutorialScripts.h, kPreviewA of CupScriptTest.cpp,
#     kRunStart of TwoRunsScriptTest.cpp): a driver started at the old frame
#     would press into the wrong page. The other constants that name frames
#     in the tests are listed in step 4, not changed.
#  2. Builds the recording programs and runs each with the variable that
#     makes it write its script (QZK_RACE_SCRIPT_OUT, QZK_TWO_RUNS_SCRIPT_OUT,
#     QZK_TUTORIAL_SCRIPT_OUT) into TEST_BUILD/rerecorded/: the race script's
#     driving parts first (the others take its menu part and its pages after
#     the race), then the quick races, the cup, the two runs and the lesson.
#  3. Installs them in data/sample: whole scripts as written; the race
#     script's and the cup script's recorded stretch spliced between their
#     kept parts (the race script's pages after the race move with its
#     release at the finish). Then runs every recording program again
#     without the variables: each must now pass against what it recorded.
#  4. Lists the pinned frame numbers of the host runs, the plays, play.sh
#     and the README, for the runs to be checked against (the host runs
#     themselves: ctest -L host-run; the plays: ctest -L play).
# Exits 1 when a recording program still fails after the install.
set -euo pipefail
cd "$(dirname "$0")/.."
SHIFT=0
if [ "${1:-}" = "--shift" ]; then
  SHIFT=${2:?rerecord-plays.sh: --shift needs a number of frames}
  shift 2
fi
BUILD=${1:-build/test}
OUT="$BUILD/rerecorded"
SAMPLE=data/sample
RACE_H=tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h
CUP_TEST=tests/ZogKart/GameProcess/MainGameState/Race/CupScriptTest.cpp
TUTORIAL_H=tests/ZogKart/GameProcess/TutorialGameState/TutorialScripts.h
TWO_RUNS_TEST=tests/ZogKart/GameProcess/MainGameState/Race/TwoRunsScriptTest.cpp
# run_start R: the two-runs script R's (0 or 1) start page's A.
run_start() { sed -n -E "s/.*constexpr long kRunStart\[2\] = \{([0-9]+), ([0-9]+)\};.*/\\$(($1 + 1))/p" "$TWO_RUNS_TEST"; }
# move_constants N: the recordings' start frames move by N.
move_constants() {
  python3 - "$1" "$RACE_H" "$TUTORIAL_H" "$CUP_TEST" "$TWO_RUNS_TEST" <<'EOF'
import re, sys
n = int(sys.argv[1])
def move(path, pattern):
    text = open(path).read()
    new, count = re.subn(pattern, lambda m: m.group(1) + str(int(m.group(2)) + n), text)
    if count != 1:
        sys.exit(f"rerecord-plays.sh: {path}: {count} matches for {pattern}")
    open(path, "w").write(new)
race, tutorial, cup, two_runs = sys.argv[2:6]
move(race, r"(constexpr long kTrackPageA = )(\d+)")
move(race, r"(constexpr long kStartFrame = )(\d+)")
move(tutorial, r"(constexpr long kStartFrame = )(\d+)")
move(cup, r"(constexpr long kPreviewA = )(\d+)")
move(two_runs, r"(constexpr long kRunStart\[2\] = \{)(\d+)")
move(two_runs, r"(constexpr long kRunStart\[2\] = \{\d+, )(\d+)")
EOF
}
constant() { sed -n -E "s/.*constexpr long $1 = ([0-9]+);.*/\1/p" "$2" | head -n 1; }
START_FRAME=$(constant kStartFrame "$RACE_H")
PREVIEW_A=$(constant kPreviewA "$CUP_TEST")
CUP_FRAMES=$(constant kCupFrames "$CUP_TEST")
[ -n "$START_FRAME" ] && [ -n "$PREVIEW_A" ] && [ -n "$CUP_FRAMES" ] || {
  echo "rerecord-plays.sh: cannot read kStartFrame, kPreviewA or kCupFrames from the tests" >&2
  exit 2
}

# Scripts written by hand (no test records them).
HAND=(menu-script.txt garage-script.txt developer-script.txt records-pad-script.txt track-records-script.txt
      tutorial-quit-script.txt jellyfish-idle-script.txt track9-race-again-script.txt)
PROGRAMS=(test_ZogKart_GameProcess_MainGameState_RaceScript test_ZogKart_GameProcess_MainGameState_QuickRacesScript
          test_ZogKart_GameProcess_MainGameState_CupScript test_ZogKart_GameProcess_MainGameState_TwoRunsScript
          test_ZogKart_GameProcess_TutorialGameState_Script)

# shift_events FILE N [LAST]: event lines (a frame number first) up to frame
# LAST (all when none) move by N frames; comments stay as they are.
shift_events() {
  python3 - "$@" <<'EOF'
import re, sys
path, n = sys.argv[1], int(sys.argv[2])
last = int(sys.argv[3]) if len(sys.argv) > 3 else None
out = []
for line in open(path).read().split("\n"):
    m = re.match(r"^(\d+)(\s.*)$", line)
    if m and (last is None or int(m.group(1)) <= last):
        frame = int(m.group(1)) + n
        if frame < 0:
            sys.exit(f"rerecord-plays.sh: {path}: frame {m.group(1)} would move before 0")
        line = f"{frame}{m.group(2)}"
    out.append(line)
open(path, "w").write("\n".join(out))
EOF
}

# splice FILE NEW AFTER LAST [shift-rest]: the event lines of FILE in
# (AFTER, LAST] give way to NEW's (its comment lines are dropped, except
# those naming uncounted frames, which replace FILE's); with shift-rest, the
# event lines after LAST move by the difference between NEW's last frame
# and LAST (the race's pages after a release that moved).
splice() {
  python3 - "$@" <<'EOF'
import re, sys
path, new, after, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
shift_rest = len(sys.argv) > 5
event = re.compile(r"^(\d+)(\s.*)$")
uncounted = re.compile(r"^# race \d+: ")
new_lines = open(new).read().split("\n")
new_events = [l for l in new_lines if event.match(l)]
new_notes = [l for l in new_lines if uncounted.match(l)]
if not new_events:
    sys.exit(f"rerecord-plays.sh: {new}: no events")
delta = int(event.match(new_events[-1]).group(1)) - last if shift_rest else 0
out, placed, notes_at = [], False, None
for line in open(path).read().split("\n"):
    if uncounted.match(line) and new_notes:
        if notes_at is None:
            notes_at = len(out)
        continue
    m = event.match(line)
    if m and after < int(m.group(1)) <= last:
        if not placed:
            out.extend(new_events)
            placed = True
        continue
    if m and int(m.group(1)) > last:
        if not placed:
            out.extend(new_events)
            placed = True
        line = f"{int(m.group(1)) + delta}{m.group(2)}"
    out.append(line)
if not placed:
    while out and out[-1] == "":
        out.pop()
    out.extend(new_events + [""])
if new_notes:
    if notes_at is None:
        notes_at = next(i for i, l in enumerate(out) if event.match(l) or l.startswith("# FRAME"))
    out[notes_at:notes_at] = new_notes
open(path, "w").write("\n".join(out))
EOF
}

# The race script's release at the finish: the first release after the
# start that no event follows within a second (masks written in decimal or
# in hex, "0x0").
release_of() {
  awk -v start="$START_FRAME" '
    /^[0-9]/ { f[n] = $1; m[n] = $NF; kind[n] = $2; n++ }
    END {
      for (i = 0; i < n; i++)
        if (f[i] > start && kind[i] == "button" && m[i] ~ /^(0[xX])?0+$/ && (i + 1 == n || f[i + 1] - f[i] > 60)) { print f[i]; exit }
      print -1
    }' "$1"
}

if [ "$SHIFT" != 0 ]; then
  for s in "${HAND[@]}"; do shift_events "$SAMPLE/$s" "$SHIFT"; done
  shift_events "$SAMPLE/race-script.txt" "$SHIFT" "$START_FRAME"
  shift_events "$SAMPLE/cup-script.txt" "$SHIFT" "$PREVIEW_A"
  for r in 0 1; do shift_events "$SAMPLE/two-runs-$((r + 1))-script.txt" "$SHIFT" "$(run_start $r)"; done
  move_constants "$SHIFT"
  START_FRAME=$(constant kStartFrame "$RACE_H")
  PREVIEW_A=$(constant kPreviewA "$CUP_TEST")
  echo "Moved the hand-written scripts' events, the menu parts the recordings start from and their start frames by $SHIFT frames."
  echo "The other pinned frames below are to follow by hand."
fi

cmake --build "$BUILD" -j "${QZK_JOBS:-4}" --target "${PROGRAMS[@]}"
program() { find "$BUILD" -type f -perm -u+x -name "$1" | head -n 1; }
rm -rf "$OUT"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

# Recording runs may fail: the scripts they compare with are the old ones.
record() {
  local name=$1
  shift
  echo "== recording with $name"
  env "$@" "$(program "$name")" >"$OUT/$name.log" 2>&1 || true
}
record test_ZogKart_GameProcess_MainGameState_RaceScript QZK_RACE_SCRIPT_OUT="$OUT/race"
if [ -f "$OUT/race" ]; then
  OLD_RELEASE=$(release_of "$SAMPLE/race-script.txt")
  splice "$SAMPLE/race-script.txt" "$OUT/race" "$START_FRAME" "$OLD_RELEASE" shift-rest
else
  echo "rerecord-plays.sh: the race script's driving part was not recorded (log: $OUT/test_ZogKart_GameProcess_MainGameState_RaceScript.log)" >&2
fi
for t in 1 2; do [ -f "$OUT/race-track$t" ] && cp "$OUT/race-track$t" "$SAMPLE/race-drive-track$t.txt"; done
record test_ZogKart_GameProcess_MainGameState_QuickRacesScript QZK_RACE_SCRIPT_OUT="$OUT/race"
record test_ZogKart_GameProcess_MainGameState_CupScript QZK_RACE_SCRIPT_OUT="$OUT/race"
record test_ZogKart_GameProcess_MainGameState_TwoRunsScript QZK_TWO_RUNS_SCRIPT_OUT="$OUT/two-runs"
record test_ZogKart_GameProcess_TutorialGameState_Script QZK_TUTORIAL_SCRIPT_OUT="$OUT/tutorial"
[ -f "$OUT/race-quick" ] && cp "$OUT/race-quick" "$SAMPLE/quick-races-script.txt"
[ -f "$OUT/race-cup" ] && splice "$SAMPLE/cup-script.txt" "$OUT/race-cup" "$PREVIEW_A" "$CUP_FRAMES"
for r in 1 2; do [ -f "$OUT/two-runs-$r" ] && cp "$OUT/two-runs-$r" "$SAMPLE/two-runs-$r-script.txt"; done
[ -f "$OUT/tutorial" ] && cp "$OUT/tutorial" "$SAMPLE/tutorial-script.txt"

status=0
for p in "${PROGRAMS[@]}"; do
  if "$(program "$p")" >"$OUT/$p.check.log" 2>&1; then
    echo "== $p passes on the installed scripts"
  else
    echo "== $p still fails on the installed scripts (log: $OUT/$p.check.log)" >&2
    status=1
  fi
done

echo
echo "Frame numbers pinned outside the recorded scripts (check them against the new runs):"
grep -rnE "(const|constexpr) (long|int) k[A-Za-z0-9]*(Frame|Frames|After|Before|Ran|PreviewA|PageA)( |\)|;)* *= *[0-9]+" \
  tests 2>/dev/null | sed 's/^/  /' || true
grep -rnE "saved\{|--save-frame\", \"[0-9]+|--frames [0-9]{2,}" tests 2>/dev/null | sed 's/^/  /' || true
grep -nE "SAVED=\(" scripts/play.sh | sed 's/^/  /'
grep -nE "[Ff]rames? [0-9]{2,}" README.md | sed 's/^/  /'
git status --short "$SAMPLE"
exit "$status"
