#!/usr/bin/env bash
# The game's cost per frame: plays the sample title under callgrind
# (Release build, as scripts/run.sh builds it) and counts the instructions
# executed in the game library alone (libQuorinZogKart.so: not Mesa, libc,
# the device stand-in or the host) inside the game's frame step. Two runs,
# one to frame FROM and one to frame TO, count the same first frames alike,
# so their difference is the cost of frames FROM to TO-1 after a warm-up of
# FROM frames. Prints the instructions per frame and the ten costliest
# functions of the game (their own instructions per frame).
#   frame-cost.sh [FROM [TO]]   default 900 1020: the idle main menu page
# Extra host options go after them (e.g. --input FILE for another screen).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/run"
FROM=${1:-900}
TO=${2:-1020}
shift $(( $# < 2 ? $# : 2 ))
if [ "$TO" -le "$FROM" ]; then echo "frame-cost.sh: TO ($TO) must be past FROM ($FROM)" >&2; exit 2; fi
(
  cd "$ROOT"
  bash scripts/setup.sh bench
  cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZK_TESTS=OFF -DQZK_BENCH=OFF >/dev/null
  cmake --build build/run -j "$(nproc)" --target QuorinZogKart qzk_host sample_title >/dev/null
)
OUT="$BUILD/frame-cost"
rm -rf "$OUT"
mkdir -p "$OUT"
GAME=libQuorinZogKart.so
# The game library's functions and their own instructions, one "COUNT NAME"
# line each, from a run of N frames.
measure() {
  local n=$1; shift
  valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.$n" --collect-atstart=no \
    --toggle-collect='EgApp::Update()' \
    "$BUILD/qzk_host" --title "$BUILD/title" --profile-dir "$OUT/profiles-$n" --frames "$n" "$@" \
    >"$OUT/host-$n.txt" 2>&1
  callgrind_annotate --inclusive=no --threshold=100 --show-percs=no "$OUT/callgrind.$n" |
    awk -v game="$GAME" 'index($0, "[") && index($0, game "]") {
      count = $1; gsub(",", "", count); name = $0
      sub(/^ *[0-9,]+ +/, "", name); sub(/ +\[[^]]*\]$/, "", name); sub(/^\?\?\?:/, "", name)
      print count, name }' >"$OUT/functions-$n.txt"
}
measure "$FROM" "$@"
measure "$TO" "$@"
FRAMES=$((TO - FROM))
awk -v frames="$FRAMES" -v from="$FROM" -v to="$TO" '
  { name = $0; sub(/^[0-9]+ /, "", name) }
  FILENAME == ARGV[1] { before[name] = $1; next }
  { cost[name] = $1 - before[name]; total += cost[name] }
  END {
    printf "frames %d to %d: %.0f instructions of the game per frame\n", from, to - 1, total / frames
    print "the ten costliest functions of the game (own instructions per frame):"
    n = 0
    for (f in cost) { names[++n] = f }
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
      if (cost[names[j]] > cost[names[i]]) { t = names[i]; names[i] = names[j]; names[j] = t }
    for (i = 1; i <= n && i <= 10; ++i) printf "%12.0f  %s\n", cost[names[i]] / frames, names[i]
  }' "$OUT/functions-$FROM.txt" "$OUT/functions-$TO.txt"
