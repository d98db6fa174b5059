#!/usr/bin/env bash
# The game's cost per frame: plays the sample title under callgrind
# (Release build, as scripts/run.sh builds it) and counts the instructions
# executed inside the game's frame step (update and draw, up to the buffer
# swap), split by who executed them: the game library (libQuorinZogKart.so),
# Mesa (its GL, EGL and driver libraries and the code its rasterizer
# compiles at run time) and the rest (libc, libstdc++, libm, the device
# stand-in, the host). Two runs, one to frame FROM and one to frame TO, count
# the same first frames alike, so their difference is the cost of frames
# FROM to TO-1 after a warm-up of FROM frames. They run at once
# (QZK_FRAME_COST_JOBS=1: one after the other). Prints the
# instructions per frame of each share and the ten costliest functions of
# the game (their own instructions per frame).
#   frame-cost.sh [--race TRACK] [FROM [TO]] [host options]
# Default frames 900 1020: the idle main menu page. --race TRACK plays the
# sample title's quick race on that track instead: the race script
# (data/sample/race-script.txt) for track 0; for another track its menu part
# with TRACK moves right on the track page, then the driving part recorded
# for the track (data/sample/race-drive-trackTRACK.txt), as the tests
# compose it. Extra host options go after the frames (e.g. --input FILE for
# another screen). Results go to build/run/frame-cost[-raceTRACK]/.
# Mesa's rasterizer draws on the calling thread here (LP_NUM_THREADS=0), so
# that its work is counted within the frame step that asked for it, and its
# shader cache is off (as in scripts/test.sh): a cache in the home folder
# would let one run find the shaders an earlier run compiled and count less.
set -euo pipefail
export MESA_SHADER_CACHE_DISABLE=true
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/run"
RACE=""
if [ "${1:-}" = "--race" ]; then
  RACE=${2:?frame-cost.sh: --race needs a track number}
  shift 2
fi
FROM=${1:-900}
TO=${2:-1020}
shift $(($# < 2 ? $# : 2))
if [ "$TO" -le "$FROM" ]; then
  echo "frame-cost.sh: TO ($TO) must be past FROM ($FROM)" >&2
  exit 2
fi
if [ -n "$RACE" ] && [ "$RACE" != 0 ] && [ ! -f "$ROOT/data/sample/race-drive-track$RACE.txt" ]; then
  echo "frame-cost.sh: no driving part recorded for track $RACE (data/sample/race-drive-track$RACE.txt)" >&2
  exit 2
fi
(
  cd "$ROOT"
  bash scripts/setup.sh bench
  bash scripts/build-release.sh build/run >/dev/null
)
OUT="$BUILD/frame-cost${RACE:+-race$RACE}"
rm -rf "$OUT"
mkdir -p "$OUT"
GAME=libQuorinZogKart.so

# The quick race's input script on track $1, written to $2.
race_script() {
  local track=$1 script=$ROOT/data/sample/race-script.txt
  if [ "$track" = 0 ]; then
    cp "$script" "$2"
    return
  fi
  # The race script's frames of the track page's A and the start page's A,
  # as the tests name them.
  local header=$ROOT/tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h page start
  page=$(sed -n -E 's/.*constexpr long kTrackPageA = ([0-9]+);.*/\1/p' "$header")
  start=$(sed -n -E 's/.*constexpr long kStartFrame = ([0-9]+);.*/\1/p' "$header")
  [ -n "$page" ] && [ -n "$start" ] || { echo "frame-cost.sh: cannot read kTrackPageA and kStartFrame from $header" >&2; exit 2; }
  awk -v moves="$track" -v page="$page" -v start="$start" '
    /^[ \t]*(#|$)/ { next }
    $1 > start { exit }
    $1 == page && !done {
      for (m = 0; m < moves; ++m) { printf "%d button 4\n%d button 0\n", page - 24 + 10 * m, page - 20 + 10 * m }
      done = 1
    }
    { print }' "$script" >"$2"
  grep -Ev '^[[:space:]]*(#|$)' "$ROOT/data/sample/race-drive-track$track.txt" >>"$2"
}

HOST_ARGS=("$@")
if [ -n "$RACE" ]; then
  race_script "$RACE" "$OUT/race-script.txt"
  HOST_ARGS=(--input "$OUT/race-script.txt" "${HOST_ARGS[@]}")
fi

# Mesa's libraries, by their file names, and the code it compiles at run
# time, which callgrind finds in no file ("???").
MESA='(libGL|libEGL|libGLES|libglapi|libgbm|_dri\.so|libgallium|libLLVM|libdrm|libxatracker|swrast|\?\?\?)'

# A run of N frames: every function executed inside the frame step with its
# own instructions, one "COUNT<TAB>SHARE<TAB>OBJECT<TAB>NAME" line each,
# SHARE being game, mesa or rest and OBJECT the file the function lies in.
measure() {
  local n=$1
  LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.$n" --collect-atstart=no \
    --toggle-collect='EgApp::Update()' \
    "$BUILD/qzk_host" --title "$BUILD/title" --profile-dir "$OUT/profiles-$n" --frames "$n" "${HOST_ARGS[@]}" \
    >"$OUT/host-$n.txt" 2>&1
  callgrind_annotate --inclusive=no --threshold=100 --show-percs=no "$OUT/callgrind.$n" |
    awk -v game="$GAME" -v mesa="$MESA" '
      /^ *[0-9,]+ +[^ ]/ && / \[[^]]*\]$/ {
        count = $1; gsub(",", "", count); name = $0
        object = name; sub(/^.* \[/, "", object); sub(/\]$/, "", object)
        sub(/^ *[0-9,]+ +/, "", name); sub(/ +\[[^]]*\]$/, "", name); sub(/^\?\?\?:/, "", name)
        share = index(object, game) ? "game" : (object ~ mesa ? "mesa" : "rest")
        print count "\t" share "\t" object "\t" name }' >"$OUT/functions-$n.txt"
}
status=0
if [ "${QZK_FRAME_COST_JOBS:-2}" = 1 ]; then
  measure "$FROM" || status=$?
  [ "$status" -ne 0 ] || measure "$TO" || status=$?
else
  measure "$FROM" &
  FIRST=$!
  measure "$TO" &
  SECOND=$!
  wait "$FIRST" || status=$?
  wait "$SECOND" || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "frame-cost.sh: a run failed (status $status); see $OUT/host-$FROM.txt and $OUT/host-$TO.txt" >&2
  exit "$status"
fi
FRAMES=$((TO - FROM))
awk -F '\t' -v frames="$FRAMES" -v from="$FROM" -v to="$TO" '
  { key = $2 "\t" $3 "\t" $4 }
  FILENAME == ARGV[1] { before[key] += $1; next }
  { cost[key] += $1 }
  END {
    for (k in before) if (!(k in cost)) cost[k] = 0
    for (k in cost) {
      split(k, p, "\t"); d = cost[k] - before[k]; share[p[1]] += d; all += d
      if (p[1] == "game") own[p[3]] += d
      if (p[1] == "rest") { o = p[2]; sub(/^.*\//, "", o); rest[o] += d }
    }
    printf "frames %d to %d, instructions per frame inside the frame step:\n", from, to - 1
    printf "  game %12.0f\n  Mesa %12.0f\n  rest %12.0f\n  all  %12.0f\n", share["game"] / frames,
      share["mesa"] / frames, share["rest"] / frames, all / frames
    print "the rest by file:"
    n = 0
    for (o in rest) files[++n] = o
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
      if (rest[files[j]] > rest[files[i]]) { t = files[i]; files[i] = files[j]; files[j] = t }
    for (i = 1; i <= n && i <= 5; ++i) printf "%12.0f  %s\n", rest[files[i]] / frames, files[i]
    print "the ten costliest functions of the game (own instructions per frame):"
    n = 0
    for (f in own) names[++n] = f
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
      if (own[names[j]] > own[names[i]]) { t = names[i]; names[i] = names[j]; names[j] = t }
    for (i = 1; i <= n && i <= 10; ++i) printf "%12.0f  %s\n", own[names[i]] / frames, names[i]
  }' "$OUT/functions-$FROM.txt" "$OUT/functions-$TO.txt" | tee "$OUT/report.txt"
