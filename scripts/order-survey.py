#!/usr/bin/env python3
# Whether a test case's verdict depends on the cases run before it: runs every
# test program of a test build (as CTest lists it) in shuffled orders, and
# every one of its cases alone (--gtest_filter per case), with the
# environment scripts/test.sh and CTest give it, and prints each case whose
# verdicts differ, each run that ended without a verdict for all its cases
# (a crash, a failure after the last case such as the leak check) and what
# the survey cost.
# It lists the programs with `ctest --show-only`, which replaces the build's
# Testing/Temporary/LastTest.log (and a running CTest's log with it): not
# while CTest runs in that build.
# Usage: order-survey.py [options] BUILD
#   -j N          programs at once (default 3), each under nice -n 10
#   --seeds LIST  the shuffle seeds, comma-separated (default 1,2,87451)
#   -R REGEX      only the programs whose CTest name matches
#   -E REGEX      not those whose CTest name matches
#   --no-alone    only the shuffled runs
#   --fork        each program runs its cases alone in one run, each in a
#                 process forked before any case ran (QZK_TEST_ALONE=1, see
#                 tests/Support/TestMain.cpp) instead of one program start
#                 per case: the same verdicts at a fraction of the cost
#   --out DIR     keeps every run's output there (default: a temporary folder)
#   --ctest-log F adds the shuffled runs of a CTest log (a build's
#                 Testing/Temporary/LastTest.log) as one more order
#   --runs F,...  no runs: the report of earlier surveys' DIR/runs.jsonl
#   --slowest-first F  starts the programs in the order of their wall times
#                 in CTest's output F (the slowest first), so that the long
#                 ones do not end the survey alone
import argparse
import concurrent.futures
import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def environment(root, tmpdir):
    """The environment scripts/test.sh gives the unit tests."""
    env = dict(os.environ)
    tunables = env.get('GLIBC_TUNABLES', '')
    env['GLIBC_TUNABLES'] = (tunables + ':' if tunables else '') + (
        'glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432:glibc.malloc.hugetlb=1')
    env['TMPDIR'] = tmpdir
    env['ASAN_OPTIONS'] = ('detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:quarantine_size_mb=64:'
                           'allocator_release_to_os_interval_ms=-1')
    env['UBSAN_OPTIONS'] = 'print_stacktrace=1:halt_on_error=1'
    env['LSAN_OPTIONS'] = 'suppressions=' + os.path.join(root, 'tests/Support/mesa-lsan.supp')
    env['LP_NUM_THREADS'] = '0'
    env['MESA_SHADER_CACHE_DISABLE'] = 'true'
    env.pop('QZK_TEST_SEED', None)
    return env


def programs(build):
    """(name, command, environment additions, working folder) of each CTest test."""
    out = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'], check=True, capture_output=True,
                         text=True).stdout
    found = []
    for test in json.loads(out)['tests']:
        if 'command' not in test:
            continue  # not built
        props = {p['name']: p['value'] for p in test.get('properties', [])}
        extra = {}
        for item in props.get('ENVIRONMENT', []):
            key, _, value = item.partition('=')
            extra[key] = value
        found.append((test['name'], test['command'], extra, props.get('WORKING_DIRECTORY', build)))
    return found


def cases(command, env, cwd):
    """The full names of the program's cases, in its own order."""
    out = subprocess.run([command[0], '--gtest_list_tests'], env=env, cwd=cwd, capture_output=True, text=True).stdout
    names = []
    suite = None
    for line in out.splitlines():
        if not line.strip() or line.startswith(('Running main()', 'Test program CPU time')):
            continue
        text = line.split('#')[0].rstrip()
        if not line.startswith(' '):
            suite = text
        elif suite is not None:
            names.append(suite + text.strip())
    return names


def verdicts(output):
    """Each case's verdict in a run's output ("OK", "FAILED", "SKIPPED",
    "CRASHED" for a case started and never ended, or "STATUS n" for a case
    run alone that passed in a process that ended with status n)."""
    found = {}
    running = None
    for line in output.splitlines():
        m = re.match(r'^\[ ALONE +\] (\S+): status (\d+)$', line)
        if m:
            if running is not None:
                found[running] = 'CRASHED'
                running = None
            if m.group(2) != '0' and found.get(m.group(1)) in ('OK', 'SKIPPED', None):
                found[m.group(1)] = 'STATUS ' + m.group(2)
            continue
        # (Not at the start of the line alone: a case's output may end
        # without a line break.)
        m = re.search(r'\[ +(RUN|OK|FAILED|SKIPPED) +\] (\S+?)(?:, where .*?)?(?: \(\d+ ms\))?$', line)
        if not m:
            continue
        kind, name = m.group(1), m.group(2)
        if kind == 'RUN':
            if running is not None:
                found[running] = 'CRASHED'
            running = name
        elif name == running:
            found[name] = kind
            running = None
    if running is not None:
        found[running] = 'CRASHED'
    return found


# The process groups of the runs under way, ended with the survey.
RUNNING = set()


def stop(signum, frame):
    for pid in list(RUNNING):
        try:
            os.killpg(pid, signal.SIGKILL)
        except OSError:
            pass
    os._exit(128 + signum)


def run(job):
    """Runs one process of the survey; its verdicts, status, wall and CPU time."""
    label, argv, env, cwd, log = job
    start = time.monotonic()
    with open(log, 'w') as out:
        proc = subprocess.Popen(['nice', '-n', '10'] + argv, env=env, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                start_new_session=True)
        RUNNING.add(proc.pid)
        _, status, usage = os.wait4(proc.pid, 0)
        RUNNING.discard(proc.pid)
    wall = time.monotonic() - start
    text = open(log, errors='replace').read()
    code = os.waitstatus_to_exitcode(status)
    return label, verdicts(text), code, wall, usage.ru_utime + usage.ru_stime


def ctest_runs(path):
    """The runs of a CTest log: one record per test program, of kind "ctest"."""
    text = open(path, errors='replace').read()
    records = []
    for m in re.finditer(r'^\d+/\d+ Testing: (\S+)\n(.*?)^Test time =\s*([0-9.]+) sec\n(.*?)^Test (Passed|Failed)',
                         text, re.S | re.M):
        name, body, wall, verdict = m.group(1), m.group(2), float(m.group(3)), m.group(5)
        cpu = re.findall(r'^Test program CPU time: ([0-9.]+) s', body, re.M)
        records.append({'program': name, 'kind': 'ctest', 'verdicts': verdicts(body),
                        'status': 0 if verdict == 'Passed' else 1, 'wall': wall,
                        'cpu': float(cpu[-1]) if cpu else 0.0})
    return records


def report(records, listed, kinds):
    """Prints the cases whose verdicts differ between the runs, the runs whose
    status their verdicts do not explain, and the cost; 1 when either list is
    not empty."""
    results = {}  # (program, case) -> {run kind: verdict}
    broken = []
    cost = {}  # 'alone' or 'shuffled' -> [wall, CPU]
    for r in records:
        name, kind, found, code = r['program'], r['kind'], r['verdicts'], r['status']
        total = cost.setdefault('alone' if kind == 'alone' else 'shuffled', [0.0, 0.0])
        total[0] += r['wall']
        total[1] += r['cpu']
        for case, verdict in found.items():
            results.setdefault((name, case), {})[kind] = verdict
        failed = any(v not in ('OK', 'SKIPPED') for v in found.values())
        if (code != 0) != failed or not found:
            broken.append((name, kind, code, sorted(c for c, v in found.items() if v != 'OK')))
        missing = [c for c in listed.get(name, []) if c not in found]
        if (kind != 'alone' or len(found) > 1) and missing:
            broken.append((name, kind, code, ['%d cases never ran' % len(missing)]))
    print('== cases whose verdicts differ or that failed (%s)' % ', '.join(kinds))
    differ = 0
    for name in sorted(listed):
        for case in listed[name]:
            seen = results.get((name, case), {})
            row = [seen.get(k, '-') for k in kinds]
            if len(set(row)) > 1 or any(v not in ('OK', 'SKIPPED') for v in row):
                differ += 1
                print('  %s %s: %s' % (name, case, ', '.join('%s %s' % (k, v) for k, v in zip(kinds, row))))
    print('  (%d)' % differ)
    print('== runs whose exit status the case verdicts do not explain')
    for name, kind, code, failing in broken:
        print('  %s (%s): status %d; %s' % (name, kind, code, ' '.join(failing) or 'every case passed'))
    print('  (%d)' % len(broken))
    print('== cost: processes\' wall time summed, CPU time (s)')
    for kind, (wall, cpu) in sorted(cost.items()):
        print('  %-9s %9.0f %9.0f' % (kind, wall, cpu))
    return 1 if differ or broken else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('-j', type=int, default=3)
    parser.add_argument('--seeds', default='1,2,87451')
    parser.add_argument('-R', default='')
    parser.add_argument('-E', default='')
    parser.add_argument('--no-alone', action='store_true')
    parser.add_argument('--fork', action='store_true')
    parser.add_argument('--ctest-log', default='')
    parser.add_argument('--runs', default='')
    parser.add_argument('--slowest-first', default='')
    parser.add_argument('--out', default='')
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if args.runs:
        records = [json.loads(line) for f in args.runs.split(',') for line in open(f)]
        if args.ctest_log:
            records += ctest_runs(args.ctest_log)
        listed = {}
        for r in records:
            listed.setdefault(r['program'], set()).update(r['verdicts'])
        listed = {name: sorted(found) for name, found in listed.items()}
        kinds = []
        for r in records:
            if r['kind'] not in kinds:
                kinds.append(r['kind'])
        return report(records, listed, sorted(kinds, key=lambda k: (k != 'alone', k)))
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = args.out or tempfile.mkdtemp(prefix='order-survey-')
    os.makedirs(out, exist_ok=True)
    tmpdir = tempfile.mkdtemp(prefix='order-survey-tmp-', dir='/dev/shm' if os.access('/dev/shm', os.W_OK) else None)
    base = environment(root, tmpdir)
    seeds = [int(s) for s in args.seeds.split(',') if s]
    jobs = []
    listed = {}
    for name, command, extra, cwd in programs(args.build):
        if args.R and not re.search(args.R, name) or args.E and re.search(args.E, name):
            continue
        env = dict(base, **extra)
        found = cases(command, env, cwd)
        if not found:
            continue  # not a Google Test program
        listed[name] = found
        plain = [a for a in command if a != '--gtest_shuffle']
        for seed in seeds:
            jobs.append(((name, 'seed %d' % seed), plain + ['--gtest_shuffle', '--gtest_random_seed=%d' % seed],
                         env, cwd, os.path.join(out, '%s.seed%d.log' % (name, seed))))
        if not args.no_alone and args.fork:
            jobs.append(((name, 'alone'), plain, dict(env, QZK_TEST_ALONE='1'), cwd,
                         os.path.join(out, '%s.alone.log' % name)))
        elif not args.no_alone:
            for i, case in enumerate(listed[name]):
                jobs.append(((name, 'alone'), plain + ['--gtest_filter=' + case], env, cwd,
                             os.path.join(out, '%s.alone%04d.log' % (name, i))))
    if args.slowest_first:
        took = {m.group(1): float(m.group(2)) for m in re.finditer(
            r'Test +#\d+: (\S+) \.+ +\S+ +([0-9.]+) sec', open(args.slowest_first, errors='replace').read())}
        jobs.sort(key=lambda job: -took.get(job[0][0], 0.0))
    print('%d programs, %d cases, %d runs; logs in %s' % (len(listed), sum(map(len, listed.values())), len(jobs),
                                                          out), flush=True)
    records = []
    started = time.monotonic()
    with open(os.path.join(out, 'runs.jsonl'), 'w') as log, \
            concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for done in concurrent.futures.as_completed([pool.submit(run, job) for job in jobs]):
            (name, kind), found, code, wall, cpu = done.result()
            record = {'program': name, 'kind': kind, 'verdicts': found, 'status': code, 'wall': wall, 'cpu': cpu}
            records.append(record)
            log.write(json.dumps(record) + '\n')
            log.flush()
    kinds = ['alone'] * (not args.no_alone) + ['seed %d' % s for s in seeds]
    if args.ctest_log:
        records += [r for r in ctest_runs(args.ctest_log) if r['program'] in listed]
        kinds.append('ctest')
    status = report(records, listed, kinds)
    print('survey wall %.0f s with -j %d' % (time.monotonic() - started, args.j))
    shutil.rmtree(tmpdir, ignore_errors=True)
    return status


if __name__ == '__main__':
    sys.exit(main())
