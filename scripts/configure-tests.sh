#!/usr/bin/env bash
# Configures the build that the tests and the fuzzers share (folder given, by
# default build/test): clang with AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer's coverage instrumentation, so that every library is compiled
# once for the unit tests, the tools they run and the fuzzers.
# The tests read the sample title of a run build (GCC Release, see
# build-release.sh; QZK_RUN_BUILD, by default build/release), which building
# a test that needs it builds too, and the test programs that play the whole
# title in the host (HOST_RUNS in cmake/Qzk.cmake) play it in that build's
# host; the tests build their fixtures with its tools, except the programs
# that test the tools (TOOL_TESTS). QZK_RUN_BUILD= (empty) keeps the title,
# every host run and every tool run in this build, sanitized.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/test}
RUN_BUILD=${QZK_RUN_BUILD-build/release}
if [ -n "$RUN_BUILD" ]; then
  mkdir -p "$RUN_BUILD"
  RUN_BUILD=$(cd "$RUN_BUILD" && pwd)
fi
# A folder configured earlier with another compiler is configured anew (CMake
# cannot change the compiler of a configured folder), and the script says so.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$BUILD/CMakeCache.txt"; then
  was=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
  echo "configure-tests.sh: $BUILD was configured with ${was:-another compiler}, not clang++: deleting it and configuring it anew"
  rm -rf "$BUILD"
fi
# Warnings are errors here (QZK_WERROR), as in every CI configuration.
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQZK_SANITIZE=ON -DQZK_FUZZ=ON -DQZK_TEST_CASES=OFF -DQZK_BENCH=OFF -DQZK_WERROR=ON -DQZK_RUN_BUILD="$RUN_BUILD" >/dev/null
