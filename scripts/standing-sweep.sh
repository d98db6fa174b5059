#!/usr/bin/env bash
# The standing and staying checks over the whole sweep, outside CI: quick
# races of every track of the sample title with the player holding A and
# with the player idle (a jellyfish race, tracks 1, 4, 9 and 12, raced again
# from its race-end options until 150 s of race clock are watched), and each
# of the seven karts holding A on tracks 0, 1 and 2 (target word, jellyfish,
# word builder); no computer kart may stand (stay within one unit of a spot)
# for five seconds of race clock before its finish, nor stay within 15 units
# of one spot for ten. CI runs a share of the same program
# (test_ZogKart_GameProcess_MainGameState_StandingSweep: track 0, and track 4
# idle, under seed 1; track 0 with the first kart both ways under seed 15).
# Builds that program in the test build (default build/test,
# configured as scripts/configure-tests.sh does), runs it with
# QZK_STANDING_SWEEP=all and prints the table: track, player, kart, longest
# seed, longest stand, longest stay (seconds of race clock). The cases are split among
# QZK_SWEEP_PROCESSES processes (default 3) by gtest's sharding.
#   standing-sweep.sh [TEST_BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD=${1:-$ROOT/build/test}
PROGRAM=test_ZogKart_GameProcess_MainGameState_StandingSweep
cmake --build "$BUILD" -j"${QZK_JOBS:-3}" --target "$PROGRAM" >/dev/null
PROCESSES=${QZK_SWEEP_PROCESSES:-3}
LOGS=$(mktemp -d)
trap 'rm -rf "$LOGS"' EXIT
STATUS=0
# Through CTest, which gives the program the environment CI gives it; the
# whole sweep takes over an hour of CPU.
pids=()
for ((i = 0; i < PROCESSES; i++)); do
  GTEST_TOTAL_SHARDS=$PROCESSES GTEST_SHARD_INDEX=$i QZK_STANDING_SWEEP=all \
    ctest --test-dir "$BUILD" -R "$PROGRAM" -V --timeout 0 >"$LOGS/$i.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || STATUS=1; done
LOG="$LOGS/all.log"
cat "$LOGS"/[0-9]*.log >"$LOG"
echo "track | player    | kart | seed | longest stand (s) | longest stay (s)"
sed 's/^[0-9]*: //' "$LOG" |
  sed -n 's/^sweep: track \([0-9]*\), \([a-zA-Z ]*\), kart \([0-9]*\), seed \([0-9]*\), stand \([0-9.]*\) s, stay \([0-9.]*\) s, .*$/\1|\2|\3|\4|\5|\6/p' |
  sort -t'|' -k1,1n -k2,2 -k3,3n -k4,4n |
  awk -F'|' '{ printf "%5s | %-9s | %4s | %4s | %17s | %16s\n", $1, $2, $3, $4, $5, $6 }'
# The failures' lines (the stand or stay that failed) and CTest's verdict.
sed 's/^[0-9]*: //' "$LOG" | grep -E '^computer kart|\[  FAILED  \]|tests passed' || true
exit "$STATUS"
