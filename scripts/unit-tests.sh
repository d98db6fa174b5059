#!/usr/bin/env bash
# Runs the unit tests through CTest (arguments: the build folder, then CTest
# options), each test program once: a failing program fails the run.
set -euo pipefail
BUILD=$1
shift
ctest --test-dir "$BUILD" "$@"
