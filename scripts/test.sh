#!/usr/bin/env bash
# Builds and runs every test: the run command's own build (GCC, Release:
# game library, host and sample title), the module-graph check (and that
# docs/module-graph.md and the module list of docs/architecture.md are
# current), the format of the changed C++ lines
# (check-format.sh), the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer through CTest (one process per test program),
# the per-module link check, the run command's play of the input scripts,
# then every fuzzer briefly over its corpus, as many at once as there are
# cores. Tests and fuzzers share one clang build (see configure-tests.sh);
# the tests read the Release build's sample title, the one title built, and
# the test programs that play the whole title in the host (label
# "host-run") play it in the Release host, and the tests build their
# fixtures with the Release tools (but for the programs that test the
# tools). Both builds treat warnings as
# errors. Prints each stage's wall and CPU time at the end, then the slowest
# test programs.
# QZK_SKIP_FUZZ=1 leaves the fuzzers' runs out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
stage setup bash scripts/setup.sh test
JOBS=$(nproc)
BUILD=${QZK_TEST_BUILD:-build/test}
RELEASE=${QZK_RELEASE_BUILD:-build/release}
# The compilers allocate a few hundred megabytes each through glibc's malloc;
# asked to take it in huge pages (where the kernel gives them on request,
# transparent huge pages in "madvise" mode or "always"), clang compiles in
# about a fifth less CPU time: far fewer page faults and TLB misses. Only
# the stages that build; the tests run as they always did.
BUILDING="env GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
# The test build's configuration and the checks that need no build run
# beside the Release build: configuring is one process on one core, about
# ten seconds, while the Release build leaves cores idle between its steps.
# It only names the Release build's folder, and reads nothing from it.
checks() {
  stage configure env QZK_RUN_BUILD="$RELEASE" bash scripts/configure-tests.sh "$BUILD"
  stage module-graph cmake --build "$BUILD" --target check_modules check_module_graph_doc check_architecture_doc
  stage format bash scripts/check-format.sh
}
beside checks
stage release-build $BUILDING bash scripts/build-release.sh "$RELEASE" -DQZK_WERROR=ON
join_beside
stage build $BUILDING cmake --build "$BUILD" -j "$JOBS"
stage link-check $BUILDING cmake --build "$BUILD" -j "$JOBS" --target linkcheck
# The programs built without the sanitizers (the Release host that the plays
# run, the Release tools) keep the heap they grew, taken in huge pages where
# the kernel gives them: by default glibc hands back the drawing's buffers
# after every frame and the kernel maps them afresh page by page, a quarter of
# a host run's CPU time. The sanitized programs allocate through their own
# runtime and do not read these. (The plays run after the test build, not
# beside it: measured beside it, they cost the build more than they took.)
export GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432:glibc.malloc.hugetlb=1
stage release-play bash scripts/play.sh "$RELEASE"
# The tests' files go to a memory-backed folder when there is one: the atomic
# writes' syncs then cost nothing, and what is tested stays the same.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/qzk-test-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR" "$QZK_STAGE_DIR"' EXIT
fi
# intercept_tls_get_addr=0: the leak check must not scan the dynamic TLS
# ranges the sanitizer runtime guesses; a 64 MB quarantine of freed memory,
# and free pages kept by the allocator: most of a long run's time otherwise
# goes to the kernel handing it fresh pages (see tests/Support/TestMain.cpp,
# where every test program sets these too). The tools the tests run and the
# fuzzers run with them as well.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa keeps a few allocations of its own after a context has drawn.
export LSAN_OPTIONS=suppressions=$PWD/tests/Support/mesa-lsan.supp
# Mesa's software rasterizer draws on the calling thread (the same pixels):
# CTest already runs as many programs at once as there are cores.
export LP_NUM_THREADS=0
# No shader cache files in the home folder: the test programs keep theirs in
# the test build (see qzk_test in cmake/Qzk.cmake).
export MESA_SHADER_CACHE_DISABLE=true
QZK_STAGES_REPORT="python3 scripts/slowest-tests.py '$BUILD' 10"
# A program that hangs ends at 25 minutes: the slowest take five to six on
# two idle cores, and twice that on a machine busy with other work.
stage unit-tests bash scripts/unit-tests.sh "$BUILD" -j "$JOBS" --output-on-failure --timeout 1500
if [ "${QZK_SKIP_FUZZ:-0}" != "1" ]; then
  # A fuzzer that packs its input with a data tool runs the Release one, as
  # the tests do: the input under test is read by the sanitized game code.
  stage fuzz-run env QZK_TEST_BUILD="$BUILD" QZK_TOOL_DIR="$(cd "$RELEASE" && pwd)/tools" bash scripts/fuzz.sh run
fi
print_stages
