#!/usr/bin/env bash
# The standing check over the whole sweep, outside CI: quick races of every
# track of the sample title with the player holding A and with the player
# idle, and each of the seven karts on track 0 holding A; no computer kart
# may stand (stay within one unit of a spot) for five seconds of race clock
# before its finish. CI runs the track 0 part of the same program
# (test_ZogKart_GameProcess_MainGameState_StandingSweep). Builds that
# program in the test build (default build/test, configured as
# scripts/configure-tests.sh does), runs it with QZK_STANDING_SWEEP=all and
# prints the table: track, player, kart, longest stand.
#   standing-sweep.sh [TEST_BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD=${1:-$ROOT/build/test}
PROGRAM=test_ZogKart_GameProcess_MainGameState_StandingSweep
cmake --build "$BUILD" -j"${QZK_JOBS:-3}" --target "$PROGRAM" >/dev/null
LOG=$(mktemp)
trap 'rm -f "$LOG"' EXIT
STATUS=0
# Through CTest, which gives the program the environment CI gives it; the
# whole sweep takes several minutes.
QZK_STANDING_SWEEP=all ctest --test-dir "$BUILD" -R "$PROGRAM" -V --timeout 0 >"$LOG" 2>&1 || STATUS=$?
echo "track | player    | kart | longest stand (s)"
sed 's/^[0-9]*: //' "$LOG" |
  sed -n 's/^stand: track \([0-9]*\), \(.*\), kart \([0-9]*\), longest \([0-9.]*\) s .*$/\1 \2|\3|\4/p' |
  awk -F'|' '{ split($1, a, " "); p = substr($1, length(a[1]) + 2); printf "%5s | %-9s | %4s | %s\n", a[1], p, $2, $3 }'  | sort -n -k1,1 -k5,5
grep -E 'stood at|\[  FAILED  \]|tests passed' "$LOG" | sed 's/^[0-9]*: //' || true
exit "$STATUS"
