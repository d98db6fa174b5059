#!/usr/bin/env bash
# The sample title's sounds are a pure function of their commands, as the
# sound cache takes them to be: one spoken line, one tone and one tune of the
# title, each made twice by its own build rule with the cache off, come out
# byte for byte the same (sox draws its dither and the Ogg serial number at
# random unless told to repeat itself).
# Usage: SampleSoundRepeatTest.sh BUILD WORK (BUILD: the build holding the
# title's rules)
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
export QZK_SOUND_CACHE=
rules=$(ninja -C "$build" -t commands sample_title | grep 'sample-sound\.sh')
# The first rule whose command holds WORD.
pick() { grep -m1 -- "$1" <<<"$rules"; }
for kind in "espeak-ng" " synth " " remix "; do
  rule=$(pick "$kind")
  if [ -z "$rule" ]; then
    echo "FAILED: no sound rule with \"$kind\""
    failures=$((failures + 1))
    continue
  fi
  # The rule's output is its first argument after the script.
  out=$(sed -n 's/.*sample-sound\.sh \([^ ]*\) .*/\1/p' <<<"$rule")
  for n in 1 2; do
    made=$work/made$n.${out##*.}
    bash -c "${rule//$out/$made}" >/dev/null
  done
  if ! cmp -s "$work/made1.${out##*.}" "$work/made2.${out##*.}"; then
    echo "FAILED: ${out##*/} made twice differs ($kind)"
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "sample sounds: each made twice is the same"
