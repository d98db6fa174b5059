#!/usr/bin/env bash
# Lists the game library's functions that nothing reachable from CreateApp
# calls. The library is built in a folder of its own (default
# build/unreached) without optimisation and without inlining, so that every
# call written in the source stays a call, with each function in a section
# of its own (the game modules' -ffunction-sections); the linker's
# --gc-sections then drops every function that no kept section refers to,
# starting from the exported entry and what runs at load (static
# constructors), and --print-gc-sections names each one it drops. Prints
# the dropped functions of the game's own sources, demangled, sorted and
# unique, then their count; the list is also kept in BUILD/unreached.txt.
#   unreached.sh [BUILD]
#   unreached.sh --check FILE [BUILD]  also fails (status 1) when a function
#                  named in FILE (one demangled name a line, # comments) is
#                  in the list
# A virtual function counts as reached when its class's table of virtual
# functions is (a constructor of the class is reached), called or not.
set -euo pipefail
cd "$(dirname "$0")/.."
CHECK=""
if [ "${1:-}" = "--check" ]; then
  CHECK=${2:?unreached.sh: --check needs a file}
  [ -f "$CHECK" ] || { echo "unreached.sh: $CHECK: no such file" >&2; exit 2; }
  shift 2
fi
BUILD=${1:-build/unreached}
bash scripts/setup.sh run
FLAGS="-O0 -fno-inline"
if [ ! -f "$BUILD/build.ninja" ]; then
  CC=gcc CXX=g++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="$FLAGS" \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_SHARED_LINKER_FLAGS="-Wl,--print-gc-sections" -DQZK_TESTS=OFF \
    -DQZK_BENCH=OFF >/dev/null
fi
# The linker speaks only when it links: the library is linked afresh.
rm -f "$BUILD/libQuorinZogKart.so"
LOG="$BUILD/unreached-link.log"
cmake --build "$BUILD" -j "${QZK_JOBS:-$(nproc)}" --target QuorinZogKart >"$LOG" 2>&1 || {
  tail -n 40 "$LOG" >&2
  echo "unreached.sh: the build failed (log: $LOG)" >&2
  exit 2
}
# GNU ld: "removing unused section '.text.NAME' in file 'OBJECT'";
# lld: "removing unused section OBJECT:(.text.NAME)". Only the game's own
# objects (below src/ of the build) count; a function defined in a header
# and dropped from several objects is listed once.
LIST="$BUILD/unreached.txt"
sed -n -E \
  -e "s/.*removing unused section '\.text\.([^']+)' in file '([^']*)'.*/\2 \1/p" \
  -e 's/.*removing unused section (.*):\(\.text\.([^)]+)\).*/\1 \2/p' "$LOG" |
  awk '$1 ~ /(^|\/)src\// { print $2 }' |
  sed -E 's/^(unlikely|startup|hot|exit)\.//' |
  c++filt | LC_ALL=C sort -u >"$LIST"
cat "$LIST"
echo "$(wc -l <"$LIST") functions nothing reachable from CreateApp calls"
if [ -n "$CHECK" ]; then
  missing=$(grep -v -e '^#' -e '^[[:space:]]*$' "$CHECK" | LC_ALL=C sort -u | LC_ALL=C comm -12 - "$LIST")
  if [ -n "$missing" ]; then
    echo "unreached.sh: nothing reachable calls these functions of $CHECK:" >&2
    echo "$missing" >&2
    exit 1
  fi
fi
