# Stage timing for the build scripts (sourced): `stage NAME COMMAND...` runs
# the command and records its wall time and the CPU time (user + system) of
# everything it ran; `print_stages` prints the table, then runs the command
# in QZK_STAGES_REPORT when a script set one (scripts/test.sh: the slowest
# test programs). A failing stage prints the table so far and ends the
# script with the stage's status.
QZK_STAGES=()
QZK_STAGE_CPU=$(mktemp)
trap 'rm -f "$QZK_STAGE_CPU"' EXIT

qzk_children_cpu() {
  # Second line of `times` (run in this shell, not a subshell, so that it
  # counts this shell's children): user and system time of finished children.
  local file
  file=$(mktemp)
  times >"$file"
  awk 'NR == 2 {
    n = split($0, f, " "); s = 0
    for (i = 1; i <= n; i++) { split(f[i], p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
    printf "%.1f", s }' "$file"
  rm -f "$file"
}

print_stages() {
  local total_wall=0 total_cpu=0 line name wall cpu
  echo "== stage times (wall s, CPU s) on $(nproc) core(s)"
  for line in "${QZK_STAGES[@]}"; do
    read -r name wall cpu <<<"$line"
    printf '  %-14s %8.1f %8.1f\n' "$name" "$wall" "$cpu"
    total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
    total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')
  done
  printf '  %-14s %8.1f %8.1f\n' total "$total_wall" "$total_cpu"
  if [ -n "${QZK_STAGES_REPORT:-}" ]; then
    eval "$QZK_STAGES_REPORT" || true
  fi
}

stage() {
  local name=$1
  shift
  local start cpu0 status=0
  start=$(date +%s.%N)
  qzk_children_cpu >"$QZK_STAGE_CPU"
  cpu0=$(cat "$QZK_STAGE_CPU")
  echo "== $name"
  "$@" || status=$?
  local wall cpu
  wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  qzk_children_cpu >"$QZK_STAGE_CPU"
  cpu=$(awk -v a="$cpu0" -v b="$(cat "$QZK_STAGE_CPU")" 'BEGIN { printf "%.1f", b - a }')
  QZK_STAGES+=("$name $wall $cpu")
  if [ "$status" -ne 0 ]; then
    echo "stage $name failed (status $status)"
    print_stages
    exit "$status"
  fi
}
