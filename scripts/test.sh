#!/usr/bin/env bash
# Builds and runs every test: the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer through CTest, then each fuzzer briefly over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
JOBS=$(nproc)
BUILD=${QZK_TEST_BUILD:-build/test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZK_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa keeps a few allocations of its own after a context has drawn.
export LSAN_OPTIONS=suppressions=$PWD/tests/Support/mesa-lsan.supp
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure --timeout 300
if [ "${QZK_SKIP_FUZZ:-0}" != "1" ]; then
  bash scripts/fuzz.sh
fi
