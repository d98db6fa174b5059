# Stage timing for the build scripts (sourced): `stage NAME COMMAND...` runs
# the command and records its wall time and the CPU time (user + system) of
# everything it ran. `beside FUNCTION` runs a function of stages in the
# background, beside the script's own stages (its output is kept and shown
# when it is joined), and `join_beside` waits for it. `print_stages` prints
# the table in the order the stages started, marks the stages that ran
# beside others, ends with the run's whole wall time and the stages' CPU
# time, then runs the command in QZK_STAGES_REPORT when a script set one
# (scripts/test.sh: the slowest test programs). A failing stage prints the
# table so far and ends the script with the stage's status.
QZK_STAGE_DIR=$(mktemp -d)
QZK_STAGE_START=$(date +%s.%N)
QZK_BESIDE_PID=
QZK_BESIDE_MARK=
trap 'rm -rf "$QZK_STAGE_DIR"' EXIT

print_stages() {
  local now start name wall cpu mark total_cpu=0
  now=$(date +%s.%N)
  echo "== stage times (wall s, CPU s) on $(nproc) core(s)"
  while read -r start name wall cpu mark; do
    printf '  %-14s %8.1f %8.1f%s\n' "$name" "$wall" "$cpu" "${mark:+  (beside the others)}"
    total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')
  done < <(sort -n "$QZK_STAGE_DIR/stages" 2>/dev/null)
  printf '  %-14s %8.1f %8.1f\n' total "$(awk -v a="$QZK_STAGE_START" -v b="$now" 'BEGIN { printf "%.1f", b - a }')" \
    "$total_cpu"
  if [ -n "${QZK_STAGES_REPORT:-}" ]; then
    eval "$QZK_STAGES_REPORT" || true
  fi
}

stage() {
  local name=$1
  shift
  local start status=0 wall cpu
  start=$(date +%s.%N)
  echo "== $name"
  # Run in a subshell of its own, whose `times` (second line: the user and
  # system time of its finished children) then counts this stage's programs
  # only, also while another stage runs beside it.
  (
    status=0
    "$@" || status=$?
    times >"$QZK_STAGE_DIR/$name.times"
    exit "$status"
  ) || status=$?
  wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  cpu=$(awk 'NR == 2 {
    n = split($0, f, " "); s = 0
    for (i = 1; i <= n; i++) { split(f[i], p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
    printf "%.1f", s }' "$QZK_STAGE_DIR/$name.times" 2>/dev/null)
  echo "$start $name $wall ${cpu:-0.0} $QZK_BESIDE_MARK" >>"$QZK_STAGE_DIR/stages"
  if [ "$status" -ne 0 ]; then
    echo "stage $name failed (status $status)"
    if [ -z "$QZK_BESIDE_MARK" ]; then
      # Stages running beside end first, so that the table and the output
      # hold them.
      wait_beside || true
      print_stages
    fi
    exit "$status"
  fi
}

# Runs FUNCTION (and its arguments), a list of stages, in the background.
beside() {
  (
    QZK_BESIDE_MARK=beside
    "$@"
  ) >"$QZK_STAGE_DIR/beside.log" 2>&1 &
  QZK_BESIDE_PID=$!
}

# Waits for the stages run beside and shows their output; their status.
wait_beside() {
  local status=0
  [ -n "$QZK_BESIDE_PID" ] || return 0
  wait "$QZK_BESIDE_PID" || status=$?
  QZK_BESIDE_PID=
  cat "$QZK_STAGE_DIR/beside.log"
  return "$status"
}

# Waits for the stages run beside, shows their output, and ends the script
# when one of them failed.
join_beside() {
  local status=0
  wait_beside || status=$?
  if [ "$status" -ne 0 ]; then
    print_stages
    exit "$status"
  fi
}
