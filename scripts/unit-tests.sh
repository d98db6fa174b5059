#!/usr/bin/env bash
# Runs the unit tests through CTest (arguments: the build folder, then CTest
# options). A test program whose only fault is LeakSanitizer's own crash at
# exit ("Tracer caught signal ... LeakSanitizer has encountered a fatal
# error": the checker could not stop the program's threads, so no leak check
# ran) with every case passed is run once more, for the leak check to run;
# any other failure fails at once.
set -euo pipefail
BUILD=$1
shift
if ctest --test-dir "$BUILD" "$@"; then exit 0; fi
failed="$BUILD/Testing/Temporary/LastTestsFailed.log"
log="$BUILD/Testing/Temporary/LastTest.log"
[ -f "$failed" ] && [ -f "$log" ] || exit 1
retry=$(python3 - "$failed" "$log" <<'PY'
import re, sys
failed = [l.split(':', 1)[1].strip() for l in open(sys.argv[1]) if ':' in l]
text = open(sys.argv[2], errors='replace').read()
# The log holds one block per test: "N/M Testing: NAME" up to its verdict.
blocks = dict(re.findall(r'\d+/\d+ Testing: (\S+)\n(.*?)\nTest (?:Passed|Failed)', text, re.S))
names = []
for name in failed:
    out = blocks.get(name)
    if out is None or 'LeakSanitizer has encountered a fatal error' not in out or 'Tracer caught signal' not in out:
        sys.exit(0)  # a real failure: nothing is retried
    if '[  FAILED  ]' in out or '[  PASSED  ]' not in out:
        sys.exit(0)
    names.append(name)
print('|'.join('^' + re.escape(n) + '$' for n in names))
PY
)
[ -n "$retry" ] || exit 1
echo "unit-tests: LeakSanitizer's tracer crashed at the exit of a passing program; running it again: $retry"
ctest --test-dir "$BUILD" --output-on-failure -R "$retry"
