#!/usr/bin/env bash
# The soak check, outside CI: seeded button-mash plays of the sample title on
# the desktop host, each a quick race on a chosen track (the walk of the race
# script, then random buttons and touches from the race's loading on, written
# by scripts/mash-input.py), run for many frames. Each play must run all its
# frames and end with status 0, with no assertion in its output, and its
# track preview must have announced the chosen track (the walk reached it).
# Tracks 0 to 3 are played by a new player; the others, locked for one, on a
# copy of the title holding the developer marker "tremlis", whose cheats
# unlock them first. Then, when scripts/standing-sweep.sh exists, it runs the
# standing and staying checks over its sweep. Every play's script, output and audio log
# stay in the work folder; a failed play's last output lines are shown.
#   soak.sh [-j JOBS] [-s "SEEDS"] [-t "TRACKS"] [-f FRAMES] [-b BUILD] [-w WORK]
# defaults: -j 1, seeds "1 2 3 4", tracks "0 1 2 5 12", 200000 frames, the
# Release build build/release (scripts/build-release.sh), work folder
# BUILD/soak (made anew).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS=1
SEEDS="1 2 3 4"
TRACKS="0 1 2 5 12"
FRAMES=200000
BUILD="$ROOT/build/release"
WORK=""
usage() {
  sed -n '13,16s/^# \{0,1\}//p' "$0" >&2
  exit 2
}
while getopts "j:s:t:f:b:w:h" opt; do
  case $opt in
    j) JOBS=$OPTARG ;;
    s) SEEDS=$OPTARG ;;
    t) TRACKS=$OPTARG ;;
    f) FRAMES=$OPTARG ;;
    b) BUILD=$(cd "$OPTARG" && pwd) ;;
    w) WORK=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 0 ] || usage
WORK=${WORK:-$BUILD/soak}
HOST="$BUILD/qzk_host"
TITLE="$BUILD/title"
[ -x "$HOST" ] && [ -d "$TITLE" ] || {
  echo "soak.sh: no host and title in $BUILD (bash scripts/build-release.sh $BUILD)" >&2
  exit 2
}
rm -rf "$WORK"
mkdir -p "$WORK"

# The title copy of the developer's cheats, for the tracks a new player
# cannot choose.
DEV_TITLE="$WORK/title-developer"
for t in $TRACKS; do
  if [ "$t" -gt 3 ] && [ ! -d "$DEV_TITLE" ]; then
    cp -a "$TITLE" "$DEV_TITLE"
    touch "$DEV_TITLE/tremlis"
  fi
done

# The preview's announcement of track T (data/sample/misc/TrackPreviewVoice:
# one block of cue names a track, an empty line between blocks), one line.
preview_block() {
  awk -v want="$1" '/^#/ { next } /^$/ { n++; next } n == want { printf "%s ", $0 }' \
    "$ROOT/data/sample/misc/TrackPreviewVoice"
}

# The cues that started within 4 seconds of the first track preview cue of
# an audio log, one line.
preview_heard() {
  awk '$2 == "Start" && $4 ~ /\/tp_/ {
         if (first == "") first = $1
         if ($1 - first > 4000000) exit
         n = $4; sub(/.*\//, "", n); sub(/\.[a-z]*$/, "", n); printf "%s ", n
       }' "$1"
}

# play SEED TRACK: one play; writes its verdict line to its folder's result.
play() {
  local seed=$1 track=$2 dir="$WORK/seed$1-track$2" title="$TITLE" dev=() status=0 verdict
  mkdir -p "$dir"
  if [ "$track" -gt 3 ]; then
    title="$DEV_TITLE"
    dev=(--developer)
  fi
  python3 "$ROOT/scripts/mash-input.py" --seed "$seed" --track "$track" --frames "$FRAMES" "${dev[@]}" \
    --out "$dir/script.txt"
  local start=$SECONDS
  "$HOST" --title "$title" --profile-dir "$dir/profile" --frames "$FRAMES" --input "$dir/script.txt" \
    --audio-log "$dir/audio.log" >"$dir/output.txt" 2>&1 || status=$?
  local ran
  ran=$(sed -n 's/^ran \([0-9]*\) frames$/\1/p' "$dir/output.txt" | tail -1)
  if [ "$status" -ne 0 ]; then
    verdict="FAILED: exit status $status"
  elif grep -q "Assertion .* failed" "$dir/output.txt"; then
    verdict="FAILED: an assertion"
  elif [ "$ran" != "$FRAMES" ]; then
    verdict="FAILED: ran ${ran:-no} frames"
  elif [ "$(preview_heard "$dir/audio.log")" != "$(preview_block "$track")" ]; then
    verdict="FAILED: the walk did not reach the track (heard: $(preview_heard "$dir/audio.log"))"
  else
    verdict="ok"
  fi
  printf '%5s | %5s | %7s | %5s s | %s\n' "$seed" "$track" "${ran:-0}" $((SECONDS - start)) "$verdict" \
    >"$dir/result"
  if [ "$verdict" != ok ]; then
    echo "soak.sh: seed $seed, track $track: $verdict; the last output lines ($dir/output.txt):" >&2
    tail -5 "$dir/output.txt" | sed 's/^/  /' >&2
  fi
}

echo "soak: $FRAMES frames a play, seeds $SEEDS, tracks $TRACKS, $JOBS at a time, in $WORK"
running=0
for seed in $SEEDS; do
  for track in $TRACKS; do
    if [ "$running" -ge "$JOBS" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    play "$seed" "$track" &
    running=$((running + 1))
  done
done
wait || true

STATUS=0
echo " seed | track |  frames |    time | result"
for seed in $SEEDS; do
  for track in $TRACKS; do
    result="$WORK/seed$seed-track$track/result"
    if [ -f "$result" ]; then
      cat "$result"
      grep -q '| ok$' "$result" || STATUS=1
    else
      printf '%5s | %5s | %7s | %7s | %s\n' "$seed" "$track" 0 - "FAILED: no result"
      STATUS=1
    fi
  done
done

if [ -f "$ROOT/scripts/standing-sweep.sh" ]; then
  echo "soak: the standing and staying checks' sweep (scripts/standing-sweep.sh)"
  bash "$ROOT/scripts/standing-sweep.sh" || STATUS=1
fi
exit "$STATUS"
