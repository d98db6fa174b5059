#!/usr/bin/env bash
# Builds the libFuzzer targets (in the build the tests share, see
# configure-tests.sh) and runs each over its seed corpus plus a bounded
# number of new inputs, as many fuzzers at once as there are cores
# (FUZZ_JOBS sets that number), each allowed 2 GB, in the order of the
# build's fuzzers.txt: those that take their whole time (SLOW in
# qzk_fuzzer) first, so that the short ones fill the cores at the end. Each
# fuzzer first runs every seed of its corpus, whatever its budget; then new
# inputs: FUZZ_RUNS sets their number, FUZZ_SECONDS (default 30) the most
# time one fuzzer may take (a fuzzer that draws whole frames runs only a few
# inputs a second and spends it all: six such fuzzers held the two cores for
# three minutes at 60 s each, nearly half the stage;
# FUZZ_SECONDS=60 or more for a longer search). A crashing
# input is kept in the build folder ("crash-..."). One input may take 120 s
# before it counts as a hang: a particle system at its largest quota clones
# 65535 emitters, about 8 s of CPU under the sanitizers, and the particle
# fuzzer clones them for the system and for its copy, then once more when
# libFuzzer reruns the input to look for a leak: about 35 s of CPU, and twice
# that in wall time on a core shared with another fuzzer. "fuzz.sh run" only runs
# what was built. FUZZ_SEED fixes the fuzzers' random seed (default 1), so
# that a run explores the same inputs on every machine and a finding can be
# replayed; FUZZ_SEED=0 draws a new seed each run, for exploring. A fuzzer
# that packs its input with a data tool finds the tools in QZK_TOOL_DIR when
# it is set (test.sh gives the Release build's), else in this build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QZK_TEST_BUILD:-build/test}
RUNS=${FUZZ_RUNS:-20000}
SECONDS_EACH=${FUZZ_SECONDS:-30}
SEED=${FUZZ_SEED:-1}
what=${1:-all}
if [ "$what" != run ]; then
  bash scripts/setup.sh test
  bash scripts/configure-tests.sh "$BUILD"
  cmake --build "$BUILD" -j "$(nproc)" --target fuzzers
fi
[ -f "$BUILD/fuzzers.txt" ] || { echo "no fuzzers"; exit 0; }
# Absolute: some fuzzers work in a scratch folder of their own.
ARTIFACTS="$(cd "$BUILD" && pwd)/"
# A report of UndefinedBehaviorSanitizer ends the run as a crash would.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The leak checks scan no guessed dynamic TLS range (see tests/Support/TestMain.cpp).
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0
JOBS=${FUZZ_JOBS:-$(nproc)}
# One fuzzer over a copy of its corpus; its log goes to the build folder.
fuzz_one() {
  local name=$1 corpus=$2 work status=0
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  "$BUILD/$name" -seed="$SEED" -runs="$RUNS" -max_total_time="$SECONDS_EACH" -max_len=70000 -rss_limit_mb=2048 -timeout=120 \
    -artifact_prefix="$ARTIFACTS" "$work" >"$BUILD/$name.log" 2>&1 || status=$?
  rm -rf "$work"
  return "$status"
}
declare -A running=()
status=0
# Waits for one fuzzer to end and reports it when it failed.
reap() {
  local pid=0 done=0
  wait -n -p pid "${!running[@]}" || done=$?
  if [ "$done" -ne 0 ]; then
    echo "fuzzer ${running[$pid]} failed:"; tail -40 "$BUILD/${running[$pid]}.log"; status=1
  fi
  unset "running[$pid]"
}
while IFS='=' read -r name corpus; do
  [ -n "$name" ] || continue
  while [ "${#running[@]}" -ge "$JOBS" ]; do reap; done
  echo "fuzzing $name ($RUNS runs, at most $SECONDS_EACH s)"
  fuzz_one "$name" "$corpus" &
  running[$!]=$name
done < "$BUILD/fuzzers.txt"
while [ "${#running[@]}" -gt 0 ]; do reap; done
exit $status
