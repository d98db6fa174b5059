#!/usr/bin/env bash
# The stage table of the build scripts (scripts/stages.sh): a stage run
# beside the others is marked, counts its own CPU time only (and the stage
# beside it does not count its time), shows its output when joined, and
# fails the run with its status; a stage that fails in the foreground waits
# for the stages beside it, so that the table and the output hold them.
# Usage: StagesTest.sh STAGES_SCRIPT WORK
set -euo pipefail
stages=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# A script of stages: "burn N" spends about N times 100000 loop turns of CPU.
cat >"$work/run.sh" <<EOF
set -euo pipefail
source "$stages"
burn() { local i=0; while [ \$i -lt \$((\$1 * 100000)) ]; do i=\$((i + 1)); done; }
export -f burn
EOF
# Writes the script NAME from standard input after the common head, runs it
# (its output in NAME.log) and sets status to its exit status.
run_script() {
  cat "$work/run.sh" - >"$work/$1.sh"
  status=0
  bash "$work/$1.sh" >"$work/$1.log" 2>&1 || status=$?
}
# The CPU column of a stage's row in a table.
cpu_of() { awk -v n="$1" '$1 == n { print $3 }' "$2"; }

# A short foreground stage beside a long one. Each also waits a while, so
# that the stages overlap by at least a second of wall time however slowly
# a busy machine runs their loops.
run_script ok <<'EOF'
long() { stage slow bash -c 'burn 6; sleep 2; echo "the slow stage speaks"'; }
beside long
stage quick bash -c 'burn 1; sleep 1'
join_beside
stage after true
print_stages
EOF
[ "$status" = 0 ] || fail "the run failed: $(cat "$work/ok.log")"
grep -q '^  slow .*(beside the others)$' "$work/ok.log" || fail "the stage beside is not marked"
grep -q '^  quick .*[0-9]$' "$work/ok.log" || fail "the foreground stage is marked or missing"
grep -q 'the slow stage speaks' "$work/ok.log" || fail "the output of the stage beside was not shown"
quick=$(cpu_of quick "$work/ok.log")
slow=$(cpu_of slow "$work/ok.log")
total=$(cpu_of total "$work/ok.log")
awk -v q="$quick" -v s="$slow" 'BEGIN { exit !(s > 2 * q) }' ||
  fail "the foreground stage counted the CPU time of the stage beside it (quick $quick s, slow $slow s)"
awk -v q="$quick" -v s="$slow" -v t="$total" 'BEGIN { d = t - q - s; exit !(d < 0.15 && d > -0.15) }' ||
  fail "the total CPU time $total s is not the stages' sum ($quick + $slow)"
# The total wall time is the run's, not the sum of stages that overlapped
# (by a second at least).
awk '$1 == "slow" { s = $2 } $1 == "quick" { q = $2 } $1 == "total" { t = $2 }
  END { exit !(t < s + q - 0.5) }' "$work/ok.log" || fail "the total wall time adds up stages that ran at once"

# A stage beside that fails ends the run with its status when joined.
run_script bad <<'EOF'
broken() { stage broken bash -c 'echo "broken says why"; exit 7'; stage never true; }
beside broken
stage quick true
join_beside
stage after true
print_stages
EOF
[ "$status" = 7 ] || fail "a failing stage beside ended the run with status $status, not 7"
grep -q 'broken says why' "$work/bad.log" || fail "the failing stage's output was not shown"
grep -q '^  broken ' "$work/bad.log" || fail "the failing stage beside is not in the table"
if grep -q '^  never \|^  after ' "$work/bad.log"; then fail "stages after the failure ran"; fi
[ "$(grep -c '^== stage times' "$work/bad.log")" = 1 ] || fail "the table was not printed once"

# A foreground stage that fails waits for the stage beside it.
run_script fg <<'EOF'
long() { stage slow bash -c 'burn 3; echo "the slow stage ends"'; }
beside long
stage quick bash -c 'exit 4'
join_beside
print_stages
EOF
[ "$status" = 4 ] || fail "a failing stage ended the run with status $status, not 4"
grep -q '^  slow ' "$work/fg.log" || fail "the table lacks the stage that ran beside the failing one"
grep -q 'the slow stage ends' "$work/fg.log" || fail "the output of the stage beside the failing one was not shown"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "stage table: all checks passed"
