#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over its seed corpus
# plus a bounded number of new inputs. FUZZ_RUNS sets that number.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/fuzz
RUNS=${FUZZ_RUNS:-20000}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQZK_FUZZ=ON -DQZK_TESTS=OFF -DQZK_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target fuzzers
[ -f "$BUILD/fuzzers.txt" ] || { echo "no fuzzers"; exit 0; }
status=0
while IFS='=' read -r name corpus; do
  [ -n "$name" ] || continue
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  echo "fuzzing $name ($RUNS runs)"
  if ! "$BUILD/$name" -runs="$RUNS" -max_len=70000 -rss_limit_mb=2048 -timeout=10 "$work" >"$BUILD/$name.log" 2>&1; then
    echo "fuzzer $name failed:"; tail -40 "$BUILD/$name.log"; status=1
  fi
  rm -rf "$work"
done < "$BUILD/fuzzers.txt"
exit $status
