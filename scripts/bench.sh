#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh bench
BUILD=build/bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZK_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target bench
for b in $(find "$BUILD/bench" -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$b")"
  "$b" "$@"
done
