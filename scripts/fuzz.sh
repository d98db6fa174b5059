#!/usr/bin/env bash
# Builds the libFuzzer targets (in the build the tests share, see
# configure-tests.sh) and runs each over its seed corpus plus a bounded
# number of new inputs, all fuzzers at once. FUZZ_RUNS sets that number.
# "fuzz.sh run" only runs what was built.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QZK_TEST_BUILD:-build/test}
RUNS=${FUZZ_RUNS:-20000}
what=${1:-all}
if [ "$what" != run ]; then
  bash scripts/setup.sh test
  bash scripts/configure-tests.sh "$BUILD"
  cmake --build "$BUILD" -j "$(nproc)" --target fuzzers
fi
[ -f "$BUILD/fuzzers.txt" ] || { echo "no fuzzers"; exit 0; }
# A report of UndefinedBehaviorSanitizer ends the run as a crash would.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
names=()
pids=()
works=()
while IFS='=' read -r name corpus; do
  [ -n "$name" ] || continue
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  echo "fuzzing $name ($RUNS runs)"
  "$BUILD/$name" -runs="$RUNS" -max_len=70000 -rss_limit_mb=2048 -timeout=10 "$work" >"$BUILD/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
  works+=("$work")
done < "$BUILD/fuzzers.txt"
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzzer ${names[$i]} failed:"; tail -40 "$BUILD/${names[$i]}.log"; status=1
  fi
  rm -rf "${works[$i]}"
done
exit $status
