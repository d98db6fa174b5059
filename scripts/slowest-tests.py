#!/usr/bin/env python3
# Prints the slowest test programs of the last CTest run in a build folder:
# each one's wall time as CTest measured it and the CPU time it reported at
# its end (tests/Support/TestMain.cpp; "-" for a test that is not a test
# program, or that ended before it could). Reads
# BUILD/Testing/Temporary/LastTest.log.
# Usage: slowest-tests.py BUILD [COUNT]   (COUNT defaults to 10)
import re
import sys


def tests(log_text):
    """(name, wall s, CPU s or None) of each test in the log."""
    found = []
    # One block per test: "N/M Testing: NAME" up to its "Test time = S sec".
    for m in re.finditer(r'^\d+/\d+ Testing: (\S+)\n(.*?)^Test time =\s*([0-9.]+) sec', log_text, re.S | re.M):
        name, body, wall = m.group(1), m.group(2), float(m.group(3))
        cpu = re.findall(r'^Test program CPU time: ([0-9.]+) s', body, re.M)
        found.append((name, wall, float(cpu[-1]) if cpu else None))
    return found


def main():
    if len(sys.argv) < 2:
        print('usage: slowest-tests.py BUILD [COUNT]', file=sys.stderr)
        return 2
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    path = sys.argv[1] + '/Testing/Temporary/LastTest.log'
    try:
        text = open(path, errors='replace').read()
    except OSError:
        print(f'slowest-tests.py: no test log at {path}', file=sys.stderr)
        return 1
    found = tests(text)
    found.sort(key=lambda t: t[1], reverse=True)
    print(f'== the {min(count, len(found))} slowest of {len(found)} test programs (wall s, CPU s)')
    for name, wall, cpu in found[:count]:
        cpu_text = f'{cpu:8.1f}' if cpu is not None else f'{"-":>8}'
        print(f'  {name:60} {wall:8.1f} {cpu_text}')
    total_cpu = sum(t[2] for t in found if t[2] is not None)
    print(f'  {"all " + str(len(found)) + " (CPU: those that reported it)":60} {sum(t[1] for t in found):8.1f} '
          f'{total_cpu:8.1f}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
