#!/usr/bin/env bash
# The sample title's sound cache (cmake/sample-sound.sh): a sound made once
# is copied the next time without running its command again, another key
# runs its command, a command that fails or writes no sound fails the rule
# and leaves nothing in the cache (nor takes an earlier build's output for
# its sound), and an empty QZK_SOUND_CACHE runs every command.
# Usage: SampleSoundTest.sh SCRIPT WORK
set -euo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
runs=$work/runs
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# The command counts its runs and writes its two arguments to $OUT.
count='echo run >> "$1"; printf "%s %s" "$2" "$3" > "$OUT"'
make_sound() { sh "$script" "$work/$1" "$2" "$count" "$runs" "$3" "$4"; }
runCount() { if [ -f "$runs" ]; then wc -l < "$runs" | tr -d ' '; else echo 0; fi; }

export QZK_SOUND_CACHE=$work/cache
make_sound a.ogg key1 hello there
[ "$(cat "$work/a.ogg")" = "hello there" ] || fail "the first make did not write the sound"
[ "$(runCount)" = 1 ] || fail "the first make ran $(runCount) times"
[ -s "$work/cache/key1.ogg" ] || fail "the sound was not kept"
make_sound b.ogg key1 hello there
[ "$(runCount)" = 1 ] || fail "a kept sound was made again"
cmp -s "$work/a.ogg" "$work/b.ogg" || fail "the copy differs from the sound made"
make_sound c.ogg key2 other words
[ "$(runCount)" = 2 ] || fail "another key did not run its command"
[ "$(cat "$work/c.ogg")" = "other words" ] || fail "another key's sound is wrong"
# A wav and an ogg of one key are two sounds.
make_sound d.wav key1 hello there
[ "$(runCount)" = 3 ] || fail "a .wav took the .ogg of its key"

if sh "$script" "$work/e.ogg" key3 'exit 3'; then fail "a failing command did not fail"; fi
[ ! -e "$work/cache/key3.ogg" ] || fail "a failing command left a sound in the cache"
if sh "$script" "$work/f.ogg" key4 ': > "$OUT"' 2>/dev/null; then fail "an empty sound did not fail"; fi
[ ! -e "$work/cache/key4.ogg" ] || fail "an empty sound was kept"
# A command that writes nothing fails, also where an earlier build left the
# output: that file is not taken for the sound.
echo "old sound" > "$work/g.ogg"
if sh "$script" "$work/g.ogg" key6 'n=$1' 2>/dev/null; then fail "a command that wrote nothing did not fail"; fi
[ ! -e "$work/cache/key6.ogg" ] || fail "an earlier build's output was kept as the sound"
[ ! -e "$work/g.ogg" ] || fail "an earlier build's output was left in place"
[ -z "$(find "$work/cache" -name '*.ogg.*')" ] || fail "a temporary file was left in the cache"

export QZK_SOUND_CACHE=
rm -f "$runs"
make_sound h.ogg key1 hello there
make_sound i.ogg key1 hello there
[ "$(runCount)" = 2 ] || fail "without a cache the command ran $(runCount) times, not twice"

# Without QZK_SOUND_CACHE the cache is the compiler cache's.
unset QZK_SOUND_CACHE
rm -f "$runs"
CCACHE_DIR=$work/ccache make_sound j.ogg key5 in ccache
[ -s "$work/ccache/qzk-sounds/key5.ogg" ] || fail "the sound was not kept in CCACHE_DIR/qzk-sounds"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "sample sound cache: all checks passed"
